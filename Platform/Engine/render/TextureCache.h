// Textures by file name, kept once per picture whichever name reaches it. Decoding may run on a worker
// thread; completions always arrive on the main thread during a frame, also when the file is missing or
// damaged (with a null texture).
#pragma once

#include "Engine/base/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine
{

class Texture;

class TextureCache
{
public:
    static TextureCache* getInstance();

    // Loads now; null, with a logged error naming the file, when it cannot.
    Texture* addImage(const std::string& filename);
    // Loads on a worker thread; the callback runs on the main thread with the texture or null.
    void addImageAsync(const std::string& filename, std::function<void(Texture*)> callback);
    // Drops the callbacks still waiting for that file: they are not called (the decode finishes
    // and the texture is cached all the same).
    void unbindImageAsync(const std::string& filename);
    Texture* getTexture(const std::string& filename) const;
    void removeTexture(const std::string& filename);
    void removeTexture(Texture* texture);
    void removeAll();

    // Hands finished decodes to their callbacks; the director calls it every frame.
    void pollCompletions();
    // Waits for every decode in flight (tests, shutdown).
    void waitForWorkers();
    size_t pendingCount() const;
    // One line on what the cache holds: textures, their memory and the decodes in flight.
    std::string getDescription() const;

private:
    TextureCache();
    ~TextureCache();
    static std::string keyOf(const std::string& filename);
    Texture* find(const std::string& key) const;
    struct Worker;
    // By resolved path.
    std::unordered_map<std::string, Ref<Texture>> m_textures;
    std::unique_ptr<Worker> m_worker;
};

} // namespace engine
