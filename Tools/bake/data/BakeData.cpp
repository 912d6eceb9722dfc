/*
 * Runs the whole data bake: read and check the sources, create the folders, write the outputs,
 * then clean up. Nothing is written until the sources and their version have passed. The plain
 * configuration database is only an intermediate step on the way to the archive.
 */
#include "BakeData.h"

#include "DataSources.h"
#include "Digest.h"
#include "Files.h"
#include "Writers.h"

#include "BuildSettings.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace bakedata
{
namespace
{

const char* const kArchiveKey = "data/tamberwhisk_game.db";
const char* const kArchiveEntry = "tamberwhisk_game.sqlite";
const char* const kSaveFile = "data/tamberwhisk_save.sqlite";
const char* const kManifestFile = "manifest/manifest.json";

// Empty for a file that cannot be read.
std::string fileBytes(const fs::path& path)
{
    std::string bytes;
    readFile(path.string(), bytes);
    return bytes;
}

bool makeFolders(const fs::path& package, std::string& error)
{
    std::error_code ec;
    // An existing folder is no error for create_directories, so baking again into the same package
    // works.
    for (const char* folder : {"data", "manifest"})
        if (fs::create_directories(package / folder, ec); ec)
        {
            error = "cannot create " + (package / folder).string() + ": " + ec.message();
            return false;
        }
    return true;
}

} // namespace

bool bakeData(const std::string& resourcesDir, const std::string& packageDir, std::string& error)
{
    DataSources sources;
    if (!readSources(resourcesDir, sources, error) || !checkDataVersion(sources, error))
        return false;

    const fs::path package(packageDir);
    if (!makeFolders(package, error))
        return false;
    const fs::path database = package / "data" / kArchiveEntry;
    const fs::path archive = package / kArchiveKey;
    // The order matters: the archive is made from the finished database, and the manifest records
    // the MD5 of the finished archive. The first failure skips the remaining steps.
    const bool baked = writeConfigDatabase(sources, database.string(), error) &&
                       writeEncryptedZip(database.string(), kArchiveEntry, BuildSettings::kArchivePassword,
                                         archive.string(), error) &&
                       writeSaveDatabase(BuildSettings::kSaveKey, (package / kSaveFile).string(), error) &&
                       writeManifest(sources.dataVersion, kArchiveKey, md5Hex(fileBytes(archive)),
                                     (package / kManifestFile).string(), error);
    // The game unpacks its own copy; the package carries only the archive, and a failed bake
    // leaves no half-written file behind.
    std::error_code ignored;
    // Runs after success and failure alike. The database writers leave their temporary file behind
    // when they fail, and it is removed here; removing a file that does not exist is not an error.
    fs::remove(database, ignored);
    for (const fs::path& output : {database, archive, package / kSaveFile, package / kManifestFile})
        fs::remove(temporaryFor(output.string()), ignored);
    return baked;
}

} // namespace bakedata
