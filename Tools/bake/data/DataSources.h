// The configuration's sources in Resources/: level files, check-in tables, the common row and the
// recorded data version, read and checked before anything is written.
#pragma once

#include <string>
#include <vector>

namespace bakedata
{

struct LevelSource
{
    int level = 0;
    std::string text; // stored as it stands: the game reads the same bytes
    int starScores[3] = {0, 0, 0};
};

struct DataSources
{
    std::vector<LevelSource> levels;               // levels 1..N in order
    std::vector<std::vector<std::string>> checkIn; // award table t (from 1) is checkIn[t - 1], seven days
    int commonId = 0;
    int checkInUpdateTime = 0;
    int dataVersion = 0;
    std::string recordedDigest; // digest recorded beside the version
    std::string digest;         // digest of the sources as they are now
};

// The seven award strings that the check-in dialog has pictures for.
const std::vector<std::string>& knownAwards();

bool readSources(const std::string& resourcesDir, DataSources& out, std::string& error);

// The rule that keeps players from silently keeping old data: the writable copy of the configuration
// is replaced only by a higher packaged data version, so changed sources need a raised version.
bool checkDataVersion(const DataSources& sources, std::string& error);

} // namespace bakedata
