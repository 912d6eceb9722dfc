/*
 * Times the program from its spawn until its first-frame message arrives through a pipe.
 * launchMilliseconds makes a temporary folder, has oneStart run the program several times in turn,
 * each with its own data folder, and returns the middle time, or -1 if a start fails.
 */
#include "LaunchBench.h"

#include "Percentiles.h"

#include <chrono>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench
{
namespace
{

// The first start also fills the disk cache; the middle of these is what a player sees.
constexpr int kStarts = 3;
constexpr const char* kFirstFrame = "first frame";

// Starts the program with a fresh data folder; the time until it says it showed its first frame.
double oneStart(const std::string& program, const std::string& dataFolder)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::vector<std::string> words = {program,   "--data-dir", dataFolder, "--size",
                                      "540x960", "--ads",      "off",      "--first-frame"};
    std::vector<char*> argv;
    // argv points into the strings of words, which must stay unchanged until the spawn.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end left open, read() would never report the end of
    // output if the child quit without the message.
    close(out[1]);
    if (spawned != 0)
    {
        close(out[0]);
        return -1;
    }
    std::string said;
    char buffer[256];
    double milliseconds = -1;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    {
        // Output is gathered because one read may end in the middle of the message.
        said.append(buffer, static_cast<size_t>(n));
        if (said.find(kFirstFrame) != std::string::npos)
        {
            milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    int status = 0;
    // Waiting for the exit reaps the child and keeps it from running into the next start.
    waitpid(child, &status, 0);
    return milliseconds;
}

} // namespace

double launchMilliseconds(const std::string& program)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()))
        return -1;
    const std::string folder = pattern;
    std::vector<double> starts;
    for (int i = 0; i < kStarts; ++i)
    {
        const double ms = oneStart(program, folder + "/data" + std::to_string(i));
        if (ms < 0)
            break;
        starts.push_back(ms);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // Needs every start to have succeeded: 900, 400 and 420 ms give 420.
    return starts.size() == kStarts ? percentile(starts, 0.5) : -1;
}

} // namespace bench
