// The three files of the package that the bake makes from the checked sources. Each is written
// under a temporary name and renamed into place, so that a failed bake never leaves a torn file.
#pragma once

#include "DataSources.h"

#include <string>

namespace bakedata
{

// The configuration database (not page-encrypted) at path.
bool writeConfigDatabase(const DataSources& sources, const std::string& path, std::string& error);

// The first save, page-encrypted with key: player 0 with the tutorial at its start, full energy,
// level 1 open and both sound options on.
bool writeSaveDatabase(const std::string& key, const std::string& path, std::string& error);

// A ZIP archive at path holding the file at source as entry, encrypted with password.
bool writeEncryptedZip(const std::string& source, const std::string& entry, const std::string& password,
                       const std::string& path, std::string& error);

// The package manifest: the data version and the configuration archive's digest.
bool writeManifest(int dataVersion, const std::string& archiveKey, const std::string& archiveMd5,
                   const std::string& path, std::string& error);

} // namespace bakedata
