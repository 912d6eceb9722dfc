// Decides which sprite sheets are loaded and unloaded at each scene change: the scene's own
// numbered sheets, the common stems whose names contain the scene's name, the once-per-process
// sheets and the custom list the scene switch sets. It raises the cache's load total by what it
// requests, so that the loading scene can wait until the two counts meet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Common
{

class AutoResourceLoader
{
public:
    static AutoResourceLoader* GetInstance();

    void LoadResource(std::string resName);
    void UnloadResource();
    void LoadCommonResource(std::string sceneName, std::string resName);
    void UnLoadCommonResource(std::string sceneName, std::string resName);
    void SetCustomRes(std::vector<std::string> list) { m_customRes = std::move(list); }
    void SetPermanentRes(std::vector<std::string> list) { m_permanentRes = std::move(list); }
    // The number of consecutive numbered sheets of a name, from member 0.
    static int GetResourceCount(std::string name);

    const std::vector<std::string>& loadedCommonStems() const { return m_loadedCommonRes; }
    const std::vector<std::string>& commonStems() const { return m_commonRes; }
    const std::vector<std::string>& autoCommonList() const { return m_autoCommonRes; }

private:
    AutoResourceLoader();
    void readLists();
    // Requests a counted entry; a failure takes its count back off the total, so that the
    // loading scene never waits for what will not come.
    bool requestCounted(const std::string& name, uint32_t counted, bool keep, const std::string& resName);

    std::vector<std::string> m_loadedRes;
    std::vector<std::string> m_loadedCommonRes;
    std::vector<std::string> m_commonRes;
    std::vector<std::string> m_customRes;
    std::vector<std::string> m_autoCommonRes;
    std::vector<std::string> m_permanentRes;
    bool m_autoCommonLoaded = false;
};

} // namespace Common
