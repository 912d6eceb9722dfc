// Pictures fetched over HTTP. SpriteEx shows the image at a URL scaled to a fixed size and keeps a
// copy of every downloaded image under "icons/" in the writable folder, found again through the
// settings store by the URL's key. ImageFromNetwork keeps one texture per caller-chosen id and
// sends a failed download again.
#pragma once

#include "Engine/render/Sprite.h"
#include "Engine/render/Texture.h"

#include <map>
#include <string>

namespace engine
{
struct HttpResponse;
struct Image;
} // namespace engine

class SpriteEx : public engine::Sprite
{
public:
    static constexpr float kDefaultSide = 100.0f;
    static constexpr const char* kIconFolder = "icons";

    static SpriteEx* createWithUrl(const std::string& url, engine::Size size, const std::string& placeholder);
    static SpriteEx* create();
    using Sprite::init;
    bool init(const std::string& url, engine::Size size, const std::string& placeholder);
    void updateWithUrl(const std::string& url, engine::Size size);

    static bool _isIconInLocal(const std::string& url);
    bool _createWithLocal(const std::string& url);
    static bool _saveInLocal(const engine::Image& image, const std::string& url);
    static std::string _genUrlKey(const std::string& url);
    // The key as a single file name: anything but letters, digits, '-', '_' and an inner '.' is
    // written as %XX, so that a key never leaves the icon folder.
    static std::string _fileNameOfKey(const std::string& key);

    engine::Size getTargetSize() const { return m_targetSize; }
    bool isWaiting() const { return m_waiting; }

private:
    void showTexture(engine::Texture* texture);
    void fitToTarget();

    engine::Size m_targetSize{kDefaultSide, kDefaultSide};
    std::string m_placeholder;
    bool m_waiting = false;
};

struct NetworkImageInfo
{
    std::string id;
    std::string url;
    engine::Ref<engine::Texture> texture;
};

class ImageFromNetwork : public engine::Object
{
public:
    static constexpr float kShownScale = 2.0f;

    static ImageFromNetwork* getInstance();
    bool init() { return true; }
    void addRequest(const std::string& id, const std::string& url);
    engine::Texture* getFixedIdTexture(const std::string& id) const;
    using Completion = void (ImageFromNetwork::*)(const std::string& tag, const std::string& url,
                                                  const engine::HttpResponse& response);
    void doHttpRequest(const std::string& url, const std::string& tag, Completion callback);
    void onHttpRequestImageCompleted(const std::string& tag, const std::string& url,
                                     const engine::HttpResponse& response);

private:
    std::map<std::string, NetworkImageInfo> m_images;
};
