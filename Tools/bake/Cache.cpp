#include "Cache.h"

#include "Bake.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace bake
{

bool writeText(const std::string& path, const std::string& text)
{
    makeDirs(parentOf(path));
    return bakedata::writeFile(path, text);
}

bool makeDirs(const std::string& path)
{
    if (path.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

uint64_t hashText(const std::string& text, uint64_t seed)
{
    uint64_t h = seed;
    for (unsigned char c : text)
    {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string jsonText(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

bool parseJsonFile(const std::string& path, rapidjson::Document& doc, std::string& error)
{
    std::string text;
    if (!readFile(path, text))
    {
        error = "cannot read " + path;
        return false;
    }
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str());
    if (doc.HasParseError())
    {
        error = path + ": JSON error at offset " + std::to_string(doc.GetErrorOffset());
        return false;
    }
    return true;
}

std::string stringOf(const rapidjson::Value& v, const char* key, const std::string& fallback)
{
    if (!v.IsObject())
        return fallback;
    const auto it = v.FindMember(key);
    if (it == v.MemberEnd())
        return fallback;
    if (it->value.IsString())
        return it->value.GetString();
    if (it->value.IsNumber())
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", it->value.GetDouble());
        return buf;
    }
    return fallback;
}

double numberOf(const rapidjson::Value& v, const char* key, double fallback)
{
    if (!v.IsObject())
        return fallback;
    const auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

// The tool itself is an input of everything it makes: a changed bake redoes the package.
uint64_t toolHash()
{
    std::string self;
    readFile("/proc/self/exe", self);
    return hashText(self);
}

bool runJobs(std::vector<Job>& jobs, Cache& cache, int threads, std::vector<std::string>& errors)
{
    const uint64_t tool = toolHash();
    std::vector<Job*> pending;
    for (Job& job : jobs)
    {
        job.inputHash ^= tool;
        const bool present = std::all_of(job.outputs.begin(), job.outputs.end(), fileExists);
        if (!present || !cache.upToDate(job.key, job.inputHash))
            pending.push_back(&job);
    }
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    auto worker = [&] {
        for (size_t i = next++; i < pending.size(); i = next++)
        {
            std::string error;
            if (pending[i]->run(error))
                cache.record(pending[i]->key, pending[i]->inputHash);
            else
            {
                std::lock_guard<std::mutex> lock(errorMutex);
                errors.push_back(pending[i]->key + ": " + error);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    std::printf("quillmere-bake: %zu of %zu outputs were out of date\n", pending.size(), jobs.size());
    return errors.empty();
}

Cache::Cache(std::string path) : m_path(std::move(path)) {}

void Cache::load()
{
    std::ifstream in(m_path);
    std::string key;
    uint64_t hash = 0;
    while (in >> std::quoted(key) >> hash)
        m_entries[key] = hash;
}

bool Cache::save() const
{
    std::ostringstream out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [key, hash] : m_entries)
        out << std::quoted(key) << ' ' << hash << '\n';
    return writeText(m_path, out.str());
}

bool Cache::upToDate(const std::string& key, uint64_t hash) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(key);
    return it != m_entries.end() && it->second == hash;
}

void Cache::record(const std::string& key, uint64_t hash)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries[key] = hash;
}

} // namespace bake
