#include "DevelopmentKit/Resource/AutoResourceLoader.h"

#include "Common/Log/Logger.h"
#include "DevelopmentKit/Resource/ResourceCache.h"
#include "Engine/io/FileUtils.h"

#include <algorithm>
#include <rapidjson/document.h>

namespace Common
{

namespace
{

constexpr const char* kCommonList = "json/common.json";
// The '%' is part of the file's name.
constexpr const char* kSceneList = "json/sceneTo%.json";
constexpr const char* kAutoCommonKey = "AutoCommon";
constexpr const char* kAutoCommonSheets = "AutoCommon.plist";

bool parseList(const char* file, rapidjson::Document& document)
{
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError())
    {
        Logger::log_error("get json data err! error code = %d", static_cast<int>(document.GetParseError()));
        return false;
    }
    return true;
}

void appendStrings(const rapidjson::Value& array, std::vector<std::string>& list)
{
    for (const auto& element : array.GetArray())
        if (element.IsString())
            list.emplace_back(element.GetString(), element.GetStringLength());
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

ResourceCache& cache()
{
    return *ResourceCache::GetInstance();
}

void raiseTotal(uint32_t by)
{
    cache().SetLoadTotalCount(cache().GetLoadTotalCount() + by);
}

} // namespace

AutoResourceLoader* AutoResourceLoader::GetInstance()
{
    static AutoResourceLoader* const m_Instance = new AutoResourceLoader();
    return m_Instance;
}

AutoResourceLoader::AutoResourceLoader()
{
    readLists();
}

void AutoResourceLoader::readLists()
{
    rapidjson::Document common;
    if (parseList(kCommonList, common) && common.IsArray())
        appendStrings(common, m_commonRes);
    rapidjson::Document scenes;
    if (parseList(kSceneList, scenes) && scenes.IsObject() && scenes.HasMember(kAutoCommonKey) &&
        scenes[kAutoCommonKey].IsArray())
        appendStrings(scenes[kAutoCommonKey], m_autoCommonRes);
}

int AutoResourceLoader::GetResourceCount(std::string name)
{
    int count = 0;
    while (engine::FileUtils::getInstance()->isFileExist(ResourceCache::GenPlistGroupPrefix(name, count)))
        ++count;
    return count;
}

bool AutoResourceLoader::requestCounted(const std::string& name, uint32_t counted, bool keep,
                                        const std::string& resName)
{
    if (cache().AddResource(name, resName, keep))
        return true;
    cache().SetLoadTotalCount(cache().GetLoadTotalCount() - std::min(counted, cache().GetLoadTotalCount()));
    return false;
}

void AutoResourceLoader::LoadResource(std::string resName)
{
    // The loading scene has already counted the scene's own numbered sheets.
    const std::string own = resName + ".plist";
    if (cache().AddResource(own, resName, false))
        m_loadedRes.push_back(own);
    else
        Logger::log_warn("loaded res failed:%s", own.c_str());

    if (!m_autoCommonLoaded)
    {
        const int sheets = GetResourceCount(kAutoCommonSheets);
        raiseTotal(static_cast<uint32_t>(sheets));
        if (requestCounted(kAutoCommonSheets, static_cast<uint32_t>(sheets), false, resName))
            m_autoCommonLoaded = true;
        else
            Logger::log_warn("loaded res failed:%s", kAutoCommonSheets);
        for (const auto* list : {&m_autoCommonRes, &m_permanentRes})
        {
            const bool keep = list == &m_permanentRes;
            raiseTotal(static_cast<uint32_t>(list->size()));
            for (const std::string& entry : *list)
            {
                const int n = GetResourceCount(entry);
                if (n > 1)
                    raiseTotal(static_cast<uint32_t>(n - 1));
                if (!requestCounted(entry, static_cast<uint32_t>(std::max(n, 1)), keep, resName))
                    Logger::log_warn("loaded res failed:%s", entry.c_str());
            }
        }
    }

    raiseTotal(static_cast<uint32_t>(m_customRes.size()));
    for (const std::string& entry : m_customRes)
    {
        const int n = GetResourceCount(entry);
        if (n != 0)
            raiseTotal(static_cast<uint32_t>(n - 1));
        if (requestCounted(entry, static_cast<uint32_t>(std::max(n, 1)), false, resName))
            m_loadedRes.push_back(entry);
        else
            Logger::log_info("loaded res failed:%s", entry.c_str());
    }
}

void AutoResourceLoader::UnloadResource()
{
    for (const std::string& name : m_loadedRes)
        cache().RemoveResource(name);
    cache().SetLoadTotalCount(0);
    m_loadedRes.clear();
}

void AutoResourceLoader::LoadCommonResource(std::string, std::string resName)
{
    for (const std::string& stem : m_commonRes)
    {
        if (!contains(stem, resName) ||
            std::find(m_loadedCommonRes.begin(), m_loadedCommonRes.end(), stem) != m_loadedCommonRes.end())
            continue;
        raiseTotal(1);
        if (requestCounted(stem + ".plist", 1, false, resName))
            m_loadedCommonRes.push_back(stem);
    }
}

void AutoResourceLoader::UnLoadCommonResource(std::string, std::string resName)
{
    for (auto stem = m_loadedCommonRes.begin(); stem != m_loadedCommonRes.end();)
    {
        if (contains(*stem, resName))
        {
            ++stem;
            continue;
        }
        cache().RemoveResource(*stem + ".plist");
        stem = m_loadedCommonRes.erase(stem);
    }
}

} // namespace Common
