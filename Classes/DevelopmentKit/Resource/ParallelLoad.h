// A loading helper beside the scene loader: preloads sprite sheets, at once or on the texture
// cache's worker, counts what it asked for and what arrived, and unloads them again, cancelling
// what is still pending.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace engine
{
class Texture;
} // namespace engine

class ParallelLoad
{
public:
    static std::vector<std::string> loadPlist(const char* name);
    static std::vector<std::string> parallelLoadPlist(const char* name);
    static void parallelLoadSingle(const char* name);
    static void parallelLoadCallBak(engine::Texture* texture, const std::string& name,
                                    const std::string& textureName);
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
