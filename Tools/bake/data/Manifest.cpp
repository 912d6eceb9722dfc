#include "Writers.h"

#include "Files.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace bakedata
{

bool writeManifest(int dataVersion, const std::string& archiveKey, const std::string& archiveMd5,
                   const std::string& path, std::string& error)
{
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("url");
    out.String(""); // the update server names its own download address
    out.Key("dataversion");
    out.Int(dataVersion);
    out.Key("assets");
    out.StartObject();
    out.Key(archiveKey.c_str());
    out.StartObject();
    out.Key("md5");
    out.String(archiveMd5.c_str());
    out.Key("path");
    out.String(archiveKey.c_str());
    // The game unpacks the archive itself at every start; the updater only stores it.
    out.Key("compressed");
    out.Bool(false);
    out.EndObject();
    out.EndObject();
    out.EndObject();

    if (!writeFile(path, std::string(text.GetString()) + '\n'))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace bakedata
