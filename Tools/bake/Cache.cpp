/*
 * Holds a map from job key to input hash, which load fills from a text file and save writes back;
 * lookups and updates in between share one mutex.
 */
#include "Cache.h"

#include "Bake.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace bake
{

Cache::Cache(std::string path) : m_path(std::move(path))
{
}

void Cache::load()
{
    std::ifstream in(m_path);
    std::string key;
    uint64_t hash = 0;
    // Quoting keeps keys with spaces whole. A missing file or malformed entry ends the loop,
    // keeping what was read.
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
