#include "Common/Encryp/Base64.h"

#include <gtest/gtest.h>

namespace
{

std::string encode(const std::string& bytes)
{
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

} // namespace

TEST(Base64, PublishedVectorsBothWays)
{
    // RFC 4648, section 10.
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(encode(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, EveryByteValueSurvives)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    const std::string text = encode(bytes);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(base64_decode(text), bytes);
    EXPECT_EQ(base64_decode("AAA="), std::string(2, '\0'));
}

TEST(Base64, DecodingStopsQuietlyAtTheFirstForeignCharacter)
{
    const struct
    {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"Zm9v YmFy", "foo"},  // a blank ends the text
        {"Zm9v\nYmFy", "foo"}, // so does a line break
        {"Zm9vYg", "foob"},    // the pad may be missing
        {"Zm9vY", "foo"},      // a lone last character gives nothing
        {"Zm=9v", "f"},        // nothing after a pad is read
        {"Zm9\xff"
         "v",
         "fo"}, // a byte outside ASCII stops it
        {"=", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
}
