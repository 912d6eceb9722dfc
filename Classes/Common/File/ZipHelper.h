// Extracts every entry of a ZIP archive, with or without a password, into the folder that holds
// the archive.
#pragma once

#include <string>

namespace engine
{
class FileUtils;
}

namespace Common
{

// How the failure lines of one extraction are worded: who reports them, how an archive that
// cannot be opened is named, and whether an entry that would leave the folder is reported as one
// that cannot be extracted.
struct ZipReport
{
    const char* owner = "ZipHelper";
    const char* archiveKind = "zip file";
    bool refusedAsUnextractable = false;
};

class ZipHelper
{
public:
    static ZipHelper* getInstance();

    // True only when every entry was extracted and its checksum held. Entries whose name is
    // absolute or has a ".." part are refused, so nothing lands outside the folder. Parent
    // folders come from folder entries of the archive; files already extracted stay after a
    // failure.
    bool decompressZip(std::string& zipPath, std::string password, const ZipReport& report = {});
    // The text before the last "/" or "\", or the whole text when it has neither.
    std::string basename(const std::string& path) const;

private:
    explicit ZipHelper(engine::FileUtils& fileUtils);

    engine::FileUtils& m_fileUtils;
};

} // namespace Common
