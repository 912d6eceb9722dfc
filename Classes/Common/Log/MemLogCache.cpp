#include "Common/Log/MemLogCache.h"

#include "Common/File/FileOperation.h"
#include "Common/Log/LogTime.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

namespace Common
{
namespace
{

constexpr char kFileTimeSeparator = '-';
constexpr const char* kLogFolder = "log";
constexpr const char* kFileSuffix = "_log";

// Labels by level; any other level is "|null|".
const char* labelOf(Commmon::LogFilterType level)
{
    static const char* const labels[] = {"|null|", "|verbose|", "|debug|", "|info|",
                                         "|warn|", "|error|",   "|assert|"};
    return level > Commmon::LogFilterAll && level <= Commmon::LogAssert ? labels[level] : labels[0];
}

bool passes(Commmon::LogFilterType level, Commmon::LogFilterType filter)
{
    return filter == Commmon::LogFilterAll || level == filter;
}

} // namespace

void MemLogCache::logInfo(Commmon::s_loggerInfo& info)
{
    if (!s_writingOut)
    {
        if (m_index == kRecordsPerFile)
            dumpInfo();
        m_loggerInfo[m_index] = info;
        ++m_index;
    }
    engine::log("%s", info.message.c_str());
}

void MemLogCache::dumpInfo()
{
    s_writingOut = true;
    printToFile(getFileName(), m_filterType);
    clear();
    s_writingOut = false;
}

void MemLogCache::clear()
{
    m_index = 0;
}

std::string MemLogCache::getFileName()
{
    const std::string name = detail::logTimeText(kFileTimeSeparator) + kFileSuffix;
    auto* files = engine::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    if (!files->isDirectoryExist(writable + kLogFolder))
        files->createDirectory(writable + kLogFolder);
    return writable + kLogFolder + "/" + name;
}

void MemLogCache::printToFile(std::string path, Commmon::LogFilterType filter)
{
    std::string text;
    for (int i = 0; i < m_index; ++i)
    {
        const Commmon::s_loggerInfo& record = m_loggerInfo[i];
        if (passes(record.type, filter))
            text += std::string(labelOf(record.type)) + record.time + " " + record.message + " \n";
    }
    FileOperation::SaveFile(path, text);
    ++m_dumpIdx;
}

} // namespace Common
