#include "Common/Config/iniFileLoaderBase.h"

namespace Common
{

namespace
{

constexpr char kCommentStart = '/';

struct TokenSpan
{
    size_t begin = std::string::npos; // npos: no token
    size_t end = std::string::npos;   // the delimiter after it, or npos at the end of the line
};

TokenSpan findToken(const std::string& text, size_t from)
{
    TokenSpan span;
    span.begin = text.find_first_not_of(iniFileLoaderBase::kDelimiters, from);
    if (span.begin != std::string::npos)
        span.end = text.find_first_of(iniFileLoaderBase::kDelimiters, span.begin);
    return span;
}

std::string tokenText(const std::string& text, const TokenSpan& span)
{
    if (span.begin == std::string::npos)
        return "";
    return span.end == std::string::npos ? text.substr(span.begin)
                                         : text.substr(span.begin, span.end - span.begin);
}

bool holdsToken(const std::string& line)
{
    return findToken(line, 0).begin != std::string::npos;
}

} // namespace

void RemoveCommentingFromLine(std::string& line)
{
    const size_t comment = line.find(kCommentStart);
    if (comment != std::string::npos)
        line.erase(comment);
}

iniFileLoaderBase::iniFileLoaderBase(const std::string& fileName) : file(fileName), m_goodFile(file.is_open())
{
}

bool iniFileLoaderBase::readLine(std::string& line)
{
    if (!std::getline(file, line))
        return false;
    RemoveCommentingFromLine(line);
    return true;
}

std::string iniFileLoaderBase::GetNextParameter()
{
    std::string line;
    // Lines that hold nothing but delimiters, like the "\r" of an empty line of a CR LF file,
    // count as empty.
    do
    {
        if (!readLine(line))
            return "";
    } while (!holdsToken(line));
    GetParameterValueAsString(line);
    return line;
}

void iniFileLoaderBase::GetParameterValueAsString(std::string& line)
{
    const TokenSpan name = findToken(line, 0);
    if (name.end == std::string::npos)
    {
        line.clear();
        return;
    }
    line = tokenText(line, findToken(line, name.end));
}

std::string iniFileLoaderBase::GetNextToken()
{
    while (!holdsToken(CurrentLine))
    {
        if (!readLine(CurrentLine))
        {
            CurrentLine.clear();
            return "";
        }
    }
    const TokenSpan span = findToken(CurrentLine, 0);
    const std::string token = tokenText(CurrentLine, span);
    // Only the one delimiter that ends the token is dropped; the next call skips any others.
    CurrentLine = span.end == std::string::npos ? std::string() : CurrentLine.substr(span.end + 1);
    return token;
}

} // namespace Common
