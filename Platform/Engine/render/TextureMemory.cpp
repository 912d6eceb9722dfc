#include "Engine/render/TextureMemory.h"

#include <atomic>

namespace engine
{
namespace
{

// Textures are made and deleted on the main thread; the figure may be read from anywhere.
std::atomic<size_t> g_bytes{0};

} // namespace

size_t textureMemoryBytes()
{
    return g_bytes.load();
}

void countTextureUpload(size_t bytes)
{
    g_bytes += bytes;
}

void countTextureRelease(size_t bytes)
{
    g_bytes -= bytes;
}

} // namespace engine
