// The base of readers of simple parameter files: one name and value per line, or a free run of
// tokens, with comments from the first "/" to the end of a line. Values come back as text for the
// subclass to convert; at the end of the file both ways of reading answer "".
#pragma once

#include <fstream>
#include <string>

namespace Common
{

// Cuts the line at its first "/".
void RemoveCommentingFromLine(std::string& line);

class iniFileLoaderBase
{
public:
    // The characters that separate tokens: blank, ";", "=", "," and carriage return.
    static constexpr const char* kDelimiters = " ;=,\r";

    virtual ~iniFileLoaderBase() = default;

    // The value token of the next line that holds a token after its comment is removed.
    std::string GetNextParameter();
    // Replaces the line with its second token ("" when it has none).
    void GetParameterValueAsString(std::string& line);
    // The next token of the file, line after line.
    std::string GetNextToken();

    bool IsFileOpen() const { return m_goodFile; }

protected:
    // Opens the parameter file; IsFileOpen tells whether that worked.
    explicit iniFileLoaderBase(const std::string& fileName);

    std::ifstream file;
    std::string CurrentLine; // the unread rest of the line that GetNextToken works on

private:
    // The next line with its comment removed, or false at the end of the file.
    bool readLine(std::string& line);

    bool m_goodFile;
};

} // namespace Common
