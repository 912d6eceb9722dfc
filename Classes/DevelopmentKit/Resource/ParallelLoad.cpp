#include "DevelopmentKit/Resource/ParallelLoad.h"

#include "DevelopmentKit/Resource/ResourceCache.h"
#include "DevelopmentKit/Resource/SheetUnload.h"

#include "Common/Helper/Time.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureCache.h"

int ParallelLoad::RES_NUM_COUNT = 0;
int ParallelLoad::RES_CUR_NUM = 0;
int ParallelLoad::startTime = 0;
int ParallelLoad::endTime = 0;
bool ParallelLoad::isStopLoding = false;
std::deque<std::string> ParallelLoad::needLoadedVec;
std::deque<std::string> ParallelLoad::hasLoadedVec;
ParallelLoad* ParallelLoad::_shared = nullptr;

namespace
{

constexpr const char* kTextureExtension = ".webp";

std::string textureOfSheet(const std::string& sheet)
{
    const size_t dot = sheet.rfind('.');
    return (dot == std::string::npos ? sheet : sheet.substr(0, dot)) + kTextureExtension;
}

bool exists(const std::string& name)
{
    return engine::FileUtils::getInstance()->isFileExist(name);
}

} // namespace

std::vector<std::string> ParallelLoad::walk(const std::string& name)
{
    std::vector<std::string> members;
    if (name.find("%d") == std::string::npos)
    {
        if (exists(name))
            members.push_back(name);
        return members;
    }
    for (int n = 0;; ++n)
    {
        // Only "%d" is replaced: the name is the caller's text, never a format.
        const std::string member = Common::ResourceCache::GenPatternMember(name, n);
        if (!exists(member))
            break;
        members.push_back(member);
    }
    return members;
}

std::vector<std::string> ParallelLoad::loadPlist(const char* name)
{
    std::vector<std::string> loaded;
    for (const std::string& member : walk(name ? name : ""))
        if (engine::SpriteFrameCache::getInstance()->addSheet(member))
            loaded.push_back(member);
    return loaded;
}

std::vector<std::string> ParallelLoad::parallelLoadPlist(const char* name)
{
    isStopLoding = false;
    if (RES_CUR_NUM == 0)
        startTime = Common::Time::GetCurrentMS();
    for (const std::string& member : walk(name ? name : ""))
    {
        const std::string textureName = textureOfSheet(member);
        engine::TextureCache::getInstance()->addImageAsync(
            textureName, [member, textureName](engine::Texture* texture)
            { parallelLoadCallBak(texture, member, textureName); });
        needLoadedVec.push_back(member);
        ++RES_NUM_COUNT;
    }
    return {needLoadedVec.begin(), needLoadedVec.end()};
}

void ParallelLoad::parallelLoadSingle(const char* name)
{
    isStopLoding = false;
    const std::string file = name ? name : "";
    if (!exists(file))
        return;
    // A single image: the completion only logs it, whatever its extension.
    engine::TextureCache::getInstance()->addImageAsync(
        file, [file](engine::Texture*) { engine::log("load single res %s ok", file.c_str()); });
}

void ParallelLoad::parallelLoadCallBak(engine::Texture* texture, const std::string& name,
                                       const std::string& textureName)
{
    if (name.find(kTextureExtension) != std::string::npos)
    {
        engine::log("load single res %s ok", name.c_str());
        return;
    }
    if (isStopLoding)
    {
        engine::TextureCache::getInstance()->removeTexture(textureName);
        return;
    }
    ++RES_CUR_NUM;
    if (texture)
        engine::SpriteFrameCache::getInstance()->addSheet(name, texture);
    engine::log("RES LODING : %d/%d  is:%s", RES_CUR_NUM, RES_NUM_COUNT, name.c_str());
    if (RES_CUR_NUM == RES_NUM_COUNT)
        endTime = Common::Time::GetCurrentMS();
    hasLoadedVec.push_back(name);
}

bool ParallelLoad::isOK()
{
    return RES_CUR_NUM == RES_NUM_COUNT;
}

std::vector<std::string> ParallelLoad::unLoad()
{
    RES_CUR_NUM = RES_NUM_COUNT = 0;
    if (!isStopLoding)
    {
        isStopLoding = true;
        for (size_t i = hasLoadedVec.size(); i < needLoadedVec.size(); ++i)
            engine::TextureCache::getInstance()->unbindImageAsync(textureOfSheet(needLoadedVec[i]));
    }
    std::vector<std::string> removed;
    for (const std::string& name : hasLoadedVec)
    {
        if (!exists(name))
            continue;
        unloadSheet(name, textureOfSheet(name));
        removed.push_back(name);
    }
    needLoadedVec.clear();
    hasLoadedVec.clear();
    return removed;
}

std::vector<std::string> ParallelLoad::unloadSpeRes(const std::vector<std::string>& list)
{
    std::vector<std::string> removed;
    for (const std::string& name : list)
        for (const std::string& member : walk(name))
        {
            unloadSheet(member, textureOfSheet(member));
            removed.push_back(member);
        }
    return removed;
}
