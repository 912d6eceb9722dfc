#include "Common/Encryp/Base64.h"

#include <cctype>

namespace
{

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr unsigned int kGroupBytes = 3;
constexpr unsigned int kGroupChars = 4;

bool isBase64Char(unsigned char c)
{
    return std::isalnum(c) || c == '+' || c == '/';
}

// Splits three bytes into four 6-bit values.
void spreadGroup(const unsigned char in[kGroupBytes], unsigned char out[kGroupChars])
{
    out[0] = in[0] >> 2;
    out[1] = static_cast<unsigned char>(((in[0] & 0x03) << 4) | (in[1] >> 4));
    out[2] = static_cast<unsigned char>(((in[1] & 0x0f) << 2) | (in[2] >> 6));
    out[3] = in[2] & 0x3f;
}

// Joins four 6-bit values into three bytes.
void joinGroup(const unsigned char in[kGroupChars], unsigned char out[kGroupBytes])
{
    out[0] = static_cast<unsigned char>((in[0] << 2) | (in[1] >> 4));
    out[1] = static_cast<unsigned char>((in[1] << 4) | (in[2] >> 2));
    out[2] = static_cast<unsigned char>((in[2] << 6) | in[3]);
}

} // namespace

std::string base64_encode(const unsigned char* bytes, unsigned int length)
{
    std::string text;
    text.reserve((length + kGroupBytes - 1) / kGroupBytes * kGroupChars);
    for (unsigned int at = 0; at < length; at += kGroupBytes)
    {
        const unsigned int taken = length - at < kGroupBytes ? length - at : kGroupBytes;
        unsigned char group[kGroupBytes] = {};
        for (unsigned int i = 0; i < taken; ++i)
            group[i] = bytes[at + i];
        unsigned char values[kGroupChars];
        spreadGroup(group, values);
        for (unsigned int i = 0; i < kGroupChars; ++i)
            text += i <= taken ? kAlphabet[values[i]] : kPad;
    }
    return text;
}

std::string base64_decode(const std::string& text)
{
    std::string bytes;
    unsigned char values[kGroupChars];
    unsigned int held = 0;
    for (unsigned char c : text)
    {
        if (c == kPad || !isBase64Char(c))
            break;
        values[held++] = static_cast<unsigned char>(kAlphabet.find(static_cast<char>(c)));
        if (held == kGroupChars)
        {
            unsigned char group[kGroupBytes];
            joinGroup(values, group);
            bytes.append(reinterpret_cast<const char*>(group), kGroupBytes);
            held = 0;
        }
    }
    if (held > 1)
    {
        for (unsigned int i = held; i < kGroupChars; ++i)
            values[i] = 0;
        unsigned char group[kGroupBytes];
        joinGroup(values, group);
        bytes.append(reinterpret_cast<const char*>(group), held - 1);
    }
    return bytes;
}
