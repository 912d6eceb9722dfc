// Byte strings written as hexadecimal in the tests, and back.
#pragma once

#include <string>

inline std::string fromHex(const std::string& hex)
{
    std::string bytes;
    // The bound i + 1 < size leaves out an odd last digit, so "abc" gives the single byte ab.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

inline std::string toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Reading each byte as unsigned keeps c >> 4 between 0 and 15 for bytes from 0x80 up.
    for (unsigned char c : bytes)
    {
        hex += digits[c >> 4];
        hex += digits[c & 0x0f];
    }
    return hex;
}
