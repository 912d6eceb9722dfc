#include "DevelopmentKit/Network/SpriteEx.h"

#include "Engine/base/Data.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/UserDefault.h"
#include "Engine/net/HttpClient.h"
#include "Engine/render/Image.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <cctype>
#include <cstdio>

namespace
{

constexpr engine::Vec2 kShownPosition{200, 200};

bool isOk(const engine::HttpResponse& response)
{
    return response.succeeded && response.status >= 200 && response.status < 300;
}

engine::Image decodeBody(const engine::HttpResponse& response, const std::string& url)
{
    engine::Data bytes;
    bytes.copy(reinterpret_cast<const unsigned char*>(response.body.data()), response.body.size());
    return engine::Image::decode(bytes, url);
}

engine::Texture* textureOf(const engine::Image& image, const std::string& name)
{
    return image.isValid() ? engine::Texture::create(image, name) : nullptr;
}

} // namespace

SpriteEx* SpriteEx::createWithUrl(const std::string& url, engine::Size size, const std::string& placeholder)
{
    return engine::create<SpriteEx>(url, size, placeholder);
}

SpriteEx* SpriteEx::create()
{
    return createWithUrl("", engine::Size(kDefaultSide, kDefaultSide), "");
}

bool SpriteEx::init(const std::string& url, engine::Size size, const std::string& placeholder)
{
    if (!Sprite::init())
        return false;
    m_targetSize = size;
    m_placeholder = placeholder;
    if (_isIconInLocal(url) && _createWithLocal(url))
        return true;
    if (!m_placeholder.empty() && setFrame(m_placeholder))
        fitToTarget();
    updateWithUrl(url, size);
    return true;
}

void SpriteEx::fitToTarget()
{
    const engine::Size content = getContentSize();
    if (content.width > 0 && content.height > 0)
    {
        setScaleX(m_targetSize.width / content.width);
        setScaleY(m_targetSize.height / content.height);
    }
}

void SpriteEx::showTexture(engine::Texture* texture)
{
    setFrame(texture ? engine::SpriteFrame::create(texture) : nullptr);
    fitToTarget();
}

void SpriteEx::updateWithUrl(const std::string& url, engine::Size size)
{
    m_targetSize = size;
    retain(); // the sprite waits for its answer even when taken off the screen
    m_waiting = true;
    engine::HttpClient::getInstance()->get(url,
                                           [this, url](const engine::HttpResponse& response)
                                           {
                                               m_waiting = false;
                                               if (isOk(response))
                                               {
                                                   const engine::Image image = decodeBody(response, url);
                                                   if (image.isValid())
                                                   {
                                                       _saveInLocal(image, url);
                                                       showTexture(textureOf(image, url));
                                                   }
                                               }
                                               release();
                                           });
}

std::string SpriteEx::_genUrlKey(const std::string& url)
{
    const size_t slash = url.rfind('/');
    const size_t query = url.rfind('?');
    // Without both, the whole URL; its file name is escaped where it is saved.
    if (slash == std::string::npos || query == std::string::npos)
        return url;
    if (slash < query)
        return url.substr(slash + 1, query - slash - 1);
    return url.substr(slash + 1);
}

std::string SpriteEx::_fileNameOfKey(const std::string& key)
{
    std::string name;
    for (size_t i = 0; i < key.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && i > 0))
        {
            name += static_cast<char>(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        name += escaped;
    }
    return name;
}

bool SpriteEx::_isIconInLocal(const std::string& url)
{
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(_genUrlKey(url).c_str());
    if (stored.empty())
        return false;
    auto* files = engine::FileUtils::getInstance();
    return files->isFileExist(files->getWritablePath() + stored);
}

bool SpriteEx::_createWithLocal(const std::string& url)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(_genUrlKey(url).c_str());
    const engine::Image image = engine::Image::load(files->getWritablePath() + stored);
    // A copy that no longer decodes is fetched again.
    if (!image.isValid())
        return false;
    showTexture(textureOf(image, stored));
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool SpriteEx::_saveInLocal(const engine::Image& image, const std::string& url)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + kIconFolder;
    if (!files->isDirectoryExist(folder))
        files->createDirectory(folder);
    engine::Image opaque = image; // stored without its alpha channel
    for (size_t i = 3; i < opaque.pixels.size(); i += 4)
        opaque.pixels[i] = 255;
    const std::string key = _genUrlKey(url);
    const std::string relative = std::string(kIconFolder) + "/" + _fileNameOfKey(key);
    if (!opaque.save(files->getWritablePath() + relative))
        return false;
    engine::UserDefault::getInstance()->setStringForKey(key.c_str(), relative);
    return true;
}

ImageFromNetwork* ImageFromNetwork::getInstance()
{
    static ImageFromNetwork* instance = []
    {
        auto* images = new ImageFromNetwork();
        images->init();
        return images;
    }();
    return instance;
}

void ImageFromNetwork::addRequest(const std::string& id, const std::string& url)
{
    m_images.erase(id);
    m_images[id] = NetworkImageInfo{id, url, nullptr};
    doHttpRequest(url, id, &ImageFromNetwork::onHttpRequestImageCompleted);
}

engine::Texture* ImageFromNetwork::getFixedIdTexture(const std::string& id) const
{
    auto found = m_images.find(id);
    return found == m_images.end() ? nullptr : found->second.texture.get();
}

void ImageFromNetwork::doHttpRequest(const std::string& url, const std::string& tag, Completion callback)
{
    engine::HttpClient::getInstance()->get(url,
                                           [this, url, tag, callback](const engine::HttpResponse& response)
                                           { (this->*callback)(tag, url, response); });
}

void ImageFromNetwork::onHttpRequestImageCompleted(const std::string& tag, const std::string& url,
                                                   const engine::HttpResponse& response)
{
    if (!isOk(response))
    {
        engine::log("error buffer: %s", response.error.empty() ? "bad status" : response.error.c_str());
        doHttpRequest(url, tag, &ImageFromNetwork::onHttpRequestImageCompleted);
        engine::log("tag of %s request again !!!", tag.c_str());
        return;
    }
    engine::log("tag of %s picture completed !!!", tag.c_str());
    auto found = m_images.find(tag);
    if (found == m_images.end())
        return;
    found->second.texture = textureOf(decodeBody(response, url), url);
    engine::Sprite* sprite =
        found->second.texture ? engine::Sprite::createFromTexture(found->second.texture.get()) : nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!sprite || !scene)
        return;
    sprite->setScale(kShownScale);
    sprite->setPosition(kShownPosition);
    scene->addChild(sprite);
}
