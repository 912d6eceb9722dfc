// Small fixtures shared by the core library's tests: a console-log recorder, a package folder of
// the test's own and a pinned clock.
#pragma once

#include "support/TempDir.h"

#include "Engine/base/Clock.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace coretest
{

// Records every console-log line while it lives.
class ConsoleRecorder
{
public:
    ConsoleRecorder() : m_id(engine::addLogSink([this](const std::string& line) { m_lines.push_back(line); }))
    {
    }
    ~ConsoleRecorder() { engine::removeLogSink(m_id); }
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool saw(const std::string& part) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

private:
    std::vector<std::string> m_lines;
    int m_id;
};

// Points the package root at a fresh folder with no search paths, and puts the old ones back.
class ScopedPackage
{
public:
    ScopedPackage()
        : m_previousRoot(engine::FileUtils::getInstance()->getDefaultResourceRootPath()),
          m_previousPaths(engine::FileUtils::getInstance()->getSearchPaths())
    {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(m_dir.path());
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    ~ScopedPackage()
    {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(m_previousRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_previousPaths);
    }
    const std::string& path() const { return m_dir.path(); }
    // Writes a packaged file, making its folders.
    void add(const std::string& relative, const std::string& content) const
    {
        const std::string full = m_dir.file(relative);
        engine::FileUtils::getInstance()->createDirectory(full.substr(0, full.rfind('/')));
        testsupport::writeFile(full, content);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

private:
    testsupport::TempDir m_dir;
    std::string m_previousRoot;
    std::vector<std::string> m_previousPaths;
};

class ScopedClock
{
public:
    explicit ScopedClock(int64_t millisecondsSinceEpoch) { engine::Clock::pin(millisecondsSinceEpoch); }
    ~ScopedClock() { engine::Clock::unpin(); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

// 2026-07-04 09:05:03.882 UTC; its 32-bit millisecond clock reads 744476042.
inline constexpr int64_t kFourthOfJulyMs = 1'783'155'903'882;

} // namespace coretest
