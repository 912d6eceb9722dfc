// Unpacking the archives that an update downloaded.
#include "Common/File/ZipHelper.h"
#include "Common/Update/AssetsUpdator.h"
#include "Engine/io/FileUtils.h"

namespace Common
{

bool AssetsUpdator::decompressDownloadedZip()
{
    bool allUnpacked = true;
    for (const std::string& zip : m_compressedFiles)
    {
        if (!decompress(zip))
        {
            allUnpacked = false;
            sendEvent("ERROR_DECOMPRESS");
        }
        m_fileUtils->removeFile(zip);
    }
    m_compressedFiles.clear();
    return allUnpacked;
}

// The same extraction as the shipped configuration's, without a password, with this updater's
// own failure lines: entries that would leave the archive's folder are refused there.
bool AssetsUpdator::decompress(const std::string& zip)
{
    static const ZipReport kReport{"AssetsUpdator", "downloaded zip file", true};
    std::string path = zip;
    return ZipHelper::getInstance()->decompressZip(path, "", kReport);
}

std::string AssetsUpdator::basename(const std::string& path)
{
    const size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(0, at);
}

} // namespace Common
