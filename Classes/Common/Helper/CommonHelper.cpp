#include "Common/Helper/CommonHelper.h"

#include "Common/Helper/Split.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <regex.h>

namespace Common
{
namespace
{

constexpr size_t kNumberBufferSize = 50;
constexpr const char* kDigitCharacters = "-.0123456789";
constexpr const char* kHexDigits = "0123456789ABCDEF";
// The wide conversion reads the text in this locale; where the system lacks it, in UTF-8.
constexpr const char* kWideLocale = "chs";
constexpr const char* kWideFallbackLocale = "C.UTF-8";

template <typename... Args>
std::string formatNumber(const char* format, Args... args)
{
    char text[kNumberBufferSize] = {};
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string CommonHelper::Int2String(int value)
{
    return formatNumber("%d", value);
}

std::string CommonHelper::Long2String(long value)
{
    return formatNumber("%ld", value);
}

std::string CommonHelper::Double2String(double value)
{
    return formatNumber("%f", value);
}

std::string CommonHelper::Float2String(float value)
{
    return Double2String(static_cast<double>(value));
}

std::string CommonHelper::Bool2String(bool value)
{
    return value ? "1" : "0";
}

int CommonHelper::String2Int(std::string text)
{
    return std::atoi(text.c_str());
}

long CommonHelper::String2Long(std::string text)
{
    return std::atol(text.c_str());
}

double CommonHelper::String2Double(std::string text)
{
    return std::strtod(text.c_str(), nullptr);
}

float CommonHelper::String2Float(std::string text)
{
    return static_cast<float>(String2Double(std::move(text)));
}

bool CommonHelper::String2Bool(std::string text)
{
    // The whole text must match [0-9]+.
    const bool allDigits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    return allDigits && String2Int(text) > 0;
}

bool CommonHelper::IsDigit(std::string text)
{
    return text.find_first_not_of(kDigitCharacters) == std::string::npos;
}

std::string CommonHelper::ClipFloatString(const std::string& text, int digits)
{
    if (!IsDigit(text))
        return {};
    std::string clipped = text;
    size_t point = clipped.rfind('.');
    if (point == std::string::npos)
    {
        point = clipped.size();
        clipped += '.';
    }
    if (digits <= 0)
        return clipped.substr(0, point);
    const size_t wanted = point + 1 + static_cast<size_t>(digits);
    if (clipped.size() < wanted)
        clipped.append(wanted - clipped.size(), '0');
    return clipped.substr(0, wanted);
}

std::string CommonHelper::ClipIntString(const std::string& text, int width)
{
    if (!IsDigit(text))
        return {};
    const size_t wanted = width > 0 ? static_cast<size_t>(width) : 0;
    if (text.size() >= wanted)
        return text;
    std::string padded = text + ".";
    if (padded.size() < wanted)
        padded.append(wanted - padded.size(), '0');
    return padded;
}

unsigned int CommonHelper::GenBufferSize(unsigned int size, unsigned int block)
{
    if (block == 0)
        return size; // no block to round to
    if (block >= size)
        return block;
    return (size + block - 1) / block * block;
}

std::string CommonHelper::String2Hex(const std::string& bytes)
{
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes)
    {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0F];
    }
    return hex;
}

std::string CommonHelper::String2Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool CommonHelper::MD5StringVerify(std::string first, std::string second)
{
    return String2Upper(std::move(first)) == String2Upper(std::move(second));
}

std::string CommonHelper::StringReplace(const std::string& text, const std::string& pattern,
                                        const std::string& replacement)
{
    if (pattern.empty())
        return text;
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, from))
    {
        result.append(text, from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

std::vector<std::string> CommonHelper::StringSplit(std::string text, std::string separator)
{
    std::vector<std::string> pieces;
    qj::split(std::move(text), pieces, std::move(separator));
    return pieces;
}

std::wstring CommonHelper::String2WString(const std::string& text)
{
    // The conversion changes the process locale; whatever was in force is put back afterwards.
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string previous = current ? current : "C";
    if (!std::setlocale(LC_ALL, kWideLocale))
        std::setlocale(LC_ALL, kWideFallbackLocale);
    std::wstring buffer(text.size() + 1, L'\0');
    std::mbstowcs(buffer.data(), text.c_str(), text.size() + 1);
    std::setlocale(LC_ALL, previous.c_str());
    return std::wstring(buffer.c_str());
}

bool CommonHelper::match(const char* text, const char* pattern)
{
    regex_t expression;
    if (regcomp(&expression, pattern, REG_EXTENDED | REG_NOSUB) != 0)
        return false;
    const bool found = regexec(&expression, text, 0, nullptr, 0) == 0;
    regfree(&expression);
    return found;
}

} // namespace Common
