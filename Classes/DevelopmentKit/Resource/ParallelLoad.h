// Two loading helpers beside the scene loader. ParallelLoad preloads sprite sheets, at once or on
// the texture cache's worker, counts what it asked for and what arrived, and unloads them again,
// cancelling what is still pending. SpineCache keeps skeleton sheets loaded with a count per
// animation and announces "spine_" + key when a sheet has arrived.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{
class SkeletonNode;
class Texture;
} // namespace engine

class ParallelLoad
{
public:
    static std::vector<std::string> loadPlist(const char* name);
    static std::vector<std::string> parallelLoadPlist(const char* name);
    static void parallelLoadSingle(const char* name);
    static void parallelLoadCallBak(engine::Texture* texture, const std::string& name, const std::string& textureName);
    static bool isOK();
    static std::vector<std::string> unLoad();
    static std::vector<std::string> unloadSpeRes(const std::vector<std::string>& list);

    // The members of a sheet group: "%d" counts up from 0 until a file is missing; a name without
    // it stands for itself when it exists.
    static std::vector<std::string> walk(const std::string& name);

    static int RES_NUM_COUNT;
    static int RES_CUR_NUM;
    static int startTime;
    static int endTime;
    static bool isStopLoding;
    static std::deque<std::string> needLoadedVec;
    static std::deque<std::string> hasLoadedVec;
    static ParallelLoad* _shared;
};

class SpineCache
{
public:
    struct s_SpineCacheRef
    {
        int count = 1;
        bool loading = true;
    };
    static constexpr size_t kInitialBuckets = 10;

    static SpineCache* shared();
    bool init();
    void preload(const char* name1, const char* name2, const char* key, bool load);
    void loadCallback(engine::Texture* texture, const std::string& key, const std::string& name1,
                      const std::string& name2, const std::string& key2);
    engine::SkeletonNode* getSkeletonAnimation(const char* skeletonName, const char* atlasName);
    void clear(const char* key);
    void clearAll();
    const s_SpineCacheRef* find(const std::string& key) const;

    static SpineCache* _shared;

private:
    std::unordered_map<std::string, s_SpineCacheRef> m_cache;
};
