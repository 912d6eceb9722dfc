// Remembers the input hash each output was made from, so that an unchanged source is not baked again.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace bake
{

class Cache
{
public:
    explicit Cache(std::string path);
    void load();
    bool save() const;

    bool upToDate(const std::string& key, uint64_t hash) const;
    void record(const std::string& key, uint64_t hash);

private:
    std::string m_path;
    mutable std::mutex m_mutex;
    std::map<std::string, uint64_t> m_entries;
};

} // namespace bake
