// Number and text conversions used all over the game. Texts are byte strings; case and character
// classes follow the C locale.
#pragma once

#include <string>
#include <vector>

namespace Common
{

class CommonHelper
{
public:
    static std::string Int2String(int value);
    static std::string Long2String(long value);
    // Six decimals, never an exponent.
    static std::string Double2String(double value);
    static std::string Float2String(float value);
    static std::string Bool2String(bool value);

    // The leading number of the text, 0 when there is none.
    static int String2Int(std::string text);
    static long String2Long(std::string text);
    static double String2Double(std::string text);
    static float String2Float(std::string text);
    // True only for a text of digits whose value is above 0.
    static bool String2Bool(std::string text);

    // Every character one of "-.0123456789"; the empty text passes.
    static bool IsDigit(std::string text);
    // A decimal text cut or padded to the given number of decimals, without rounding.
    static std::string ClipFloatString(const std::string& text, int digits);
    // A number text padded with "." and zeros to the given width.
    static std::string ClipIntString(const std::string& text, int width);
    // The smallest multiple of the block that holds the size, and at least one block.
    static unsigned int GenBufferSize(unsigned int size, unsigned int block);

    // Two upper-case hexadecimal characters per byte.
    static std::string String2Hex(const std::string& bytes);
    static std::string String2Upper(std::string text);
    static bool MD5StringVerify(std::string first, std::string second);

    // Every occurrence of the pattern, left to right and without overlap; an empty pattern
    // leaves the text as it is.
    static std::string StringReplace(const std::string& text, const std::string& pattern,
                                     const std::string& replacement);
    // The pieces between separators; a final separator adds no empty piece.
    static std::vector<std::string> StringSplit(std::string text, std::string separator);
    static std::wstring String2WString(const std::string& text);
    // Whether the POSIX extended expression matches somewhere in the text.
    static bool match(const char* text, const char* pattern);
};

} // namespace Common
