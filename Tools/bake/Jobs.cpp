/*
 * Decides which jobs are out of date and runs those on a pool of threads. runJobs filters the jobs
 * on the calling thread, then the workers take indices from a shared counter until none are left.
 * Jobs run side by side in no fixed order, so one must not rely on another's output.
 */
#include "Bake.h"
#include "Cache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace bake
{

// FNV-1a over the bytes; passing an earlier result as `seed` chains several texts into one hash.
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
        // Changes the caller's jobs in place; a second pass over the same vector would cancel the
        // tool's hash again.
        job.inputHash ^= tool;
        const bool present = std::all_of(job.outputs.begin(), job.outputs.end(), fileExists);
        if (!present || !cache.upToDate(job.key, job.inputHash))
            pending.push_back(&job);
    }
    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    auto worker = [&]
    {
        for (size_t i = next++; i < pending.size(); i = next++)
        {
            std::string error;
            // Only a success is recorded, so a failed job is not taken for up to date.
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
    // One worker starts even when `threads` is zero or negative.
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    std::printf("quillmere-bake: %zu of %zu outputs were out of date\n", pending.size(), jobs.size());
    return errors.empty();
}

} // namespace bake
