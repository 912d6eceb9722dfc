#include "Engine/render/TextureMemory.h"

#include <atomic>

namespace engine
{
namespace
{

// Textures are made and deleted on the main thread; the figures may be read from anywhere.
std::atomic<size_t> g_bytes{0};
std::atomic<int> g_count{0};

} // namespace

size_t textureMemoryBytes()
{
    return g_bytes.load();
}

int liveTextureCount()
{
    return g_count.load();
}

void countTextureUpload(size_t bytes)
{
    g_bytes += bytes;
    ++g_count;
}

void countTextureRelease(size_t bytes)
{
    g_bytes -= bytes;
    --g_count;
}

} // namespace engine
