#include "Common/File/FileOperation.h"

#include "Common/File/CFile.h"
#include "Common/Log/Logger.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace Common
{
namespace
{

using detail::FilePtr;

bool isRegularEntry(const std::string& folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat st
    {
    };
    return ::lstat((folder + "/" + entry.d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void FileOperation::SaveFile(const std::string& fullPath, const std::string& content)
{
    FilePtr file(std::fopen(fullPath.c_str(), "w+"));
    if (!file)
    {
        Logger::log_error("FileOperation::SaveFile:fopen failed to open %s!", fullPath.c_str());
        return;
    }
    const size_t written = std::fwrite(content.data(), 1, content.size(), file.get());
    const bool closed = std::fclose(file.release()) == 0;
    if (written != content.size() || !closed)
        Logger::log_error("FileOperation::SaveFile:short write to %s, %zu of %zu bytes!", fullPath.c_str(),
                          written, content.size());
}

bool FileOperation::isFileExistInWRDir(const char* relativePath)
{
    if (!relativePath)
        return false;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + relativePath;
    return FilePtr(std::fopen(path.c_str(), "r")) != nullptr;
}

void FileOperation::copyData(const char* name, const char* folder)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string relative = std::string(folder) + "/" + name;
    const std::string source = files->fullPathForFilename(relative);
    const engine::Data bytes = source.empty() ? engine::Data() : files->getDataFromFile(source);
    // An empty buffer from a file that has bytes means the read failed.
    if (source.empty() || (bytes.isNull() && files->getFileSize(source) != 0))
    {
        engine::log("Copy %s to WRDir Failed!", name);
        return;
    }
    const std::string writableFolder = files->getWritablePath() + folder;
    if (!files->isDirectoryExist(writableFolder))
        files->createDirectory(writableFolder);
    if (files->writeDataToFile(bytes, files->getWritablePath() + relative))
        engine::log("Copy %s to WRDir Compeleted!", name);
    else
        engine::log("Copy %s to WRDir Failed!", name);
}

std::string FileOperation::GetStringFromFile(const std::string& fullPath)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error("Load File Error");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

engine::Data FileOperation::getData(const std::string& path, bool asText)
{
    engine::Data data;
    if (path.empty())
        return data;
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
    FilePtr file(full.empty() ? nullptr : std::fopen(full.c_str(), asText ? "rt" : "rb"));
    size_t read = 0;
    if (file)
    {
        std::fseek(file.get(), 0, SEEK_END);
        const long size = std::ftell(file.get());
        std::fseek(file.get(), 0, SEEK_SET);
        const size_t capacity = size > 0 ? static_cast<size_t>(size) : 0;
        auto* bytes = static_cast<unsigned char*>(std::malloc(capacity + (asText ? 1 : 0)));
        read = bytes && capacity > 0 ? std::fread(bytes, 1, capacity, file.get()) : 0;
        if (bytes && asText)
            bytes[read] = 0;
        if (read > 0)
            data.fastSet(bytes, read);
        else
            std::free(bytes);
    }
    if (read == 0)
        engine::log("%s", ("Get data from file(" + path + ") failed!").c_str());
    return data;
}

std::string FileOperation::getPathInWRDir(std::string relativePath)
{
    if (!relativePath.empty() && relativePath.front() == '/')
        relativePath.erase(0, 1);
    return engine::FileUtils::getInstance()->getWritablePath() + relativePath;
}

std::vector<std::string> FileOperation::getDirAllFiles(std::string folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir))
        if (isRegularEntry(folder, *entry))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

} // namespace Common
