// What every step of the bake shares: file helpers (FileHelpers.cpp), JSON helpers (Json.cpp), and
// the job list that runs in parallel (Jobs.cpp) against the record of which outputs are up to date
// (Cache.h).
#pragma once

#include "Files.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace bake
{

using bakedata::readFile;
// Writes text to path whole, making its folder first.
bool writeText(const std::string& path, const std::string& text);
bool makeDirs(const std::string& path);
bool fileExists(const std::string& path);
std::string parentOf(const std::string& path);

// FNV-1a, enough to notice that a source changed.
uint64_t hashText(const std::string& text, uint64_t seed = 1469598103934665603ull);
std::string jsonText(const rapidjson::Value& value);
bool parseJsonFile(const std::string& path, rapidjson::Document& doc, std::string& error);

// A member that must be there; empty text or 0 when it is not.
std::string stringOf(const rapidjson::Value& v, const char* key, const std::string& fallback = "");
double numberOf(const rapidjson::Value& v, const char* key, double fallback = 0.0);

class SvgLibrary;
class Cache;

// One unit of work: it writes its outputs itself and reports an error text when it fails.
struct Job
{
    std::string key;                  // the cache key: what it makes
    uint64_t inputHash = 0;           // hash of everything it reads
    std::vector<std::string> outputs; // files that must exist for the job to count as done
    std::function<bool(std::string& error)> run;
};

struct Context
{
    std::string resourcesDir;
    std::string packageDir;
    std::string contactDir; // empty: no contact sheets
    const SvgLibrary* svg = nullptr;
};

// Runs the jobs whose inputs changed on `threads` threads; false when any failed (all are tried).
bool runJobs(std::vector<Job>& jobs, Cache& cache, int threads, std::vector<std::string>& errors);

} // namespace bake
