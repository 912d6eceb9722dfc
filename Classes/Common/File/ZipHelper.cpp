#include "Common/File/ZipHelper.h"

#include "Common/File/CFile.h"
#include "Common/File/RelativePath.h"
#include "Common/File/ZipEntryReader.h"
#include "Common/Log/Logger.h"

#include "Engine/io/FileUtils.h"

#include <unzip.h>

namespace Common
{
namespace
{

constexpr size_t kMaxEntryName = 512; // bytes, terminating zero included
constexpr size_t kReadChunk = 8192;

// The archive, closed whatever way the extraction ends.
class Archive
{
public:
    explicit Archive(const std::string& path) : m_file(unzOpen(path.c_str())) {}
    ~Archive()
    {
        if (m_file)
            unzClose(m_file);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    unzFile get() const { return m_file; }

private:
    unzFile m_file;
};

// Streams the open entry into the destination; the entry stays open for the caller to close.
bool writeEntry(detail::ZipEntryReader& entry, const std::string& name, const std::string& destination,
                const ZipReport& report)
{
    detail::FilePtr out(std::fopen(destination.c_str(), "wb"));
    if (!out)
    {
        Logger::log_error("%s : can not create decompress destination file %s", report.owner,
                          destination.c_str());
        return false;
    }
    char buffer[kReadChunk];
    for (;;)
    {
        const int read = entry.read(buffer, sizeof buffer);
        if (read < 0)
        {
            Logger::log_error("%s : can not read zip file %s, error code is %d", report.owner, name.c_str(),
                              read);
            return false;
        }
        if (read == 0)
            break;
        if (std::fwrite(buffer, 1, static_cast<size_t>(read), out.get()) != static_cast<size_t>(read))
        {
            Logger::log_error("%s : can not write decompress destination file %s", report.owner,
                              destination.c_str());
            return false;
        }
    }
    if (std::fclose(out.release()) != 0)
    {
        Logger::log_error("%s : can not write decompress destination file %s", report.owner,
                          destination.c_str());
        return false;
    }
    return true;
}

// Creates a folder entry's folder or writes a file entry, below the root only.
bool extractCurrentEntry(unzFile archive, const std::string& root, const std::string& password,
                         engine::FileUtils& files, const ZipReport& report)
{
    char nameBuffer[kMaxEntryName] = {};
    unz_file_info info{};
    if (unzGetCurrentFileInfo(archive, &info, nameBuffer, sizeof nameBuffer, nullptr, 0, nullptr, 0) !=
        UNZ_OK)
    {
        Logger::log_error("%s : can not read compressed file info", report.owner);
        return false;
    }
    const std::string name = nameBuffer;
    if (info.size_filename >= kMaxEntryName)
    {
        Logger::log_error("%s : entry name longer than %zu bytes in %s", report.owner, kMaxEntryName - 1,
                          root.c_str());
        return false;
    }
    if (!staysInsideFolder(name))
    {
        if (report.refusedAsUnextractable)
            Logger::log_error("%s : can not extract file %s", report.owner, name.c_str());
        else
            Logger::log_error("%s : refused entry %s that leaves the destination folder", report.owner,
                              name.c_str());
        return false;
    }
    const std::string destination = root + name;

    if (name.back() == '/')
    {
        if (files.createDirectory(destination.substr(0, destination.size() - 1)))
            return true;
        Logger::log_error("%s : can not create directory %s", report.owner, destination.c_str());
        return false;
    }

    detail::ZipEntryReader entry(archive);
    if (!entry.open(info, password))
    {
        Logger::log_error("%s : can not extract file %s", report.owner, name.c_str());
        return false;
    }
    const bool written = writeEntry(entry, name, destination, report);
    // Closing the entry is where a checksum mismatch (a wrong password, a damaged archive) shows.
    const int closed = entry.close();
    if (!written)
        return false;
    if (closed != UNZ_OK)
    {
        Logger::log_error("%s : checksum mismatch in %s, error code is %d", report.owner, name.c_str(),
                          closed);
        return false;
    }
    return true;
}

} // namespace

ZipHelper* ZipHelper::getInstance()
{
    static ZipHelper* const _instance = new ZipHelper(*engine::FileUtils::getInstance());
    return _instance;
}

ZipHelper::ZipHelper(engine::FileUtils& fileUtils) : m_fileUtils(fileUtils)
{
}

std::string ZipHelper::basename(const std::string& path) const
{
    const size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(0, at);
}

bool ZipHelper::decompressZip(std::string& zipPath, std::string password, const ZipReport& report)
{
    const size_t lastSeparator = zipPath.find_last_of("/\\");
    if (lastSeparator == std::string::npos)
    {
        Logger::log_error("%s : no root path specified for zip file %s", report.owner, zipPath.c_str());
        return false;
    }
    const std::string root = zipPath.substr(0, lastSeparator + 1);

    Archive archive(zipPath);
    if (!archive.get())
    {
        Logger::log_error("%s : can not open %s %s", report.owner, report.archiveKind, zipPath.c_str());
        return false;
    }
    unz_global_info global{};
    if (unzGetGlobalInfo(archive.get(), &global) != UNZ_OK)
    {
        Logger::log_error("%s : can not read file global info of %s", report.owner, zipPath.c_str());
        return false;
    }

    for (uLong i = 0; i < global.number_entry; ++i)
    {
        if (!extractCurrentEntry(archive.get(), root, password, m_fileUtils, report))
            return false;
        if (i + 1 < global.number_entry && unzGoToNextFile(archive.get()) != UNZ_OK)
        {
            Logger::log_error("%s : can not read next file for decompressing", report.owner);
            return false;
        }
    }
    return true;
}

} // namespace Common
