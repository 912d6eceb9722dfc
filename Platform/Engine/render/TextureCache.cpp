/*
 * Loads each picture file once and shares its texture under the resolved path. addImage does all
 * the work at once; addImageAsync leaves the decoding to a background queue, and pollCompletions
 * later creates the GL texture and runs the callbacks. The worker's mutex guards the results,
 * callbacks and busy count that both threads touch, while m_textures is used without it and so
 * belongs to the main thread alone.
 */
#include "Engine/render/TextureCache.h"

#include "Engine/base/BackgroundQueue.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Image.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureLevels.h"

#include <mutex>
#include <vector>

namespace engine
{

// Decodes on a background thread and makes the pictures ready for GL there, mipmaps and all;
// results wait here for the main thread.
struct TextureCache::Worker
{
    struct Result
    {
        std::string key;
        std::string filename;
        TextureLevels levels;
    };

    mutable std::mutex mutex;
    std::vector<Result> results;
    // Keyed by resolved path; an entry exists from the first request until pollCompletions
    // collects the result.
    std::unordered_map<std::string, std::vector<std::function<void(Texture*)>>> callbacks;
    size_t busy = 0;
    // Declared last and so destroyed first, while the mutex and results its jobs write to still
    // exist.
    BackgroundQueue queue;
};

TextureCache* TextureCache::getInstance()
{
    static TextureCache* cache = new TextureCache();
    return cache;
}

TextureCache::TextureCache() : m_worker(std::make_unique<Worker>())
{
}

TextureCache::~TextureCache() = default;

// One picture reached by a short name and by its full path is one texture: the resolved path is the
// key. A name that resolves to nothing keeps its own (and fails to load).
std::string TextureCache::keyOf(const std::string& filename)
{
    std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    return path.empty() ? filename : path;
}

Texture* TextureCache::addImage(const std::string& filename)
{
    const std::string key = keyOf(filename);
    if (Texture* known = find(key))
        return known;
    // A failed load is not remembered, so the next call reads the file again.
    TextureLevels levels = TextureLevels::prepare(Image::load(key), Texture::mipmapsAnySize());
    Texture* texture = levels.isValid() ? Texture::createFromFile(std::move(levels), filename, key) : nullptr;
    if (!texture)
        return nullptr;
    m_textures[key] = texture;
    return texture;
}

// The callback runs from pollCompletions, never inside this call, and gets null when the picture
// cannot be loaded.
void TextureCache::addImageAsync(const std::string& filename, std::function<void(Texture*)> callback)
{
    Worker& w = *m_worker;
    const std::string key = keyOf(filename);
    {
        std::lock_guard lock(w.mutex);
        auto& waiting = w.callbacks[key];
        waiting.push_back(std::move(callback));
        // A second request for the same picture joins the job already under way, so busy counts
        // pictures, not callbacks.
        if (waiting.size() > 1)
            return;
        ++w.busy;
    }
    // What the context takes is asked here, on the thread that owns it.
    const bool anySize = Texture::mipmapsAnySize();
    w.queue.post(
        [&w, key, filename, anySize]
        {
            // Decoding happens before the lock is taken, so the main thread is not held up by it.
            TextureLevels levels = TextureLevels::prepare(Image::load(key), anySize);
            std::lock_guard lock(w.mutex);
            w.results.push_back({key, filename, std::move(levels)});
        });
}

void TextureCache::unbindImageAsync(const std::string& filename)
{
    std::lock_guard lock(m_worker->mutex);
    auto found = m_worker->callbacks.find(keyOf(filename));
    // Silences every caller waiting for this picture. The callbacks are emptied, not erased, so
    // the list keeps its length and a later request still joins the running job.
    if (found != m_worker->callbacks.end())
        for (auto& callback : found->second)
            callback = nullptr;
}

Texture* TextureCache::getTexture(const std::string& filename) const
{
    return find(keyOf(filename));
}

Texture* TextureCache::find(const std::string& key) const
{
    const auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(const std::string& filename)
{
    m_textures.erase(keyOf(filename));
}

void TextureCache::removeTexture(Texture* texture)
{
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeAll()
{
    m_textures.clear();
}

// Must run on the thread that owns the GL context, since it creates textures.
void TextureCache::pollCompletions()
{
    std::vector<Worker::Result> results;
    std::unordered_map<std::string, std::vector<std::function<void(Texture*)>>> callbacks;
    {
        std::lock_guard lock(m_worker->mutex);
        results.swap(m_worker->results);
        // Result and callbacks leave the worker under one lock, so a request made after this
        // starts a new job instead of joining a finished one.
        for (const auto& result : results)
        {
            callbacks[result.key] = std::move(m_worker->callbacks[result.key]);
            m_worker->callbacks.erase(result.key);
            --m_worker->busy;
        }
    }
    // The lock is released by now, because a callback may call addImageAsync, which takes the same
    // non-recursive mutex.
    for (auto& result : results)
    {
        // addImage may have loaded the picture in the meantime; its texture is then used and the
        // decoded levels are dropped.
        Texture* texture = find(result.key);
        if (!texture && result.levels.isValid())
        {
            texture = Texture::createFromFile(std::move(result.levels), result.filename, result.key);
            if (texture)
                m_textures[result.key] = texture;
        }
        // Holds the texture while the callbacks run, even if one of them removes it from the
        // cache.
        Ref<Texture> keep(texture);
        for (auto& callback : callbacks[result.key])
            if (callback)
                callback(texture);
    }
}

// Only the decoding is finished after this; textures and callbacks still wait for pollCompletions.
void TextureCache::waitForWorkers()
{
    m_worker->queue.waitIdle();
}

// Includes pictures that are decoded but not yet collected.
size_t TextureCache::pendingCount() const
{
    std::lock_guard lock(m_worker->mutex);
    return m_worker->busy;
}

std::string TextureCache::getDescription() const
{
    size_t bytes = 0;
    // Counts four bytes a pixel for the full-size level only, without mipmaps: 512 x 512 pixels
    // give 1024 KB.
    for (const auto& [key, texture] : m_textures)
        bytes +=
            static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4;
    return "textures cached: " + std::to_string(m_textures.size()) + ", " + std::to_string(bytes / 1024) +
           " KB, loading: " + std::to_string(pendingCount());
}

} // namespace engine
