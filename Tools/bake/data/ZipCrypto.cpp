#include "ZipCrypto.h"

#include "Common/File/ZipCrypto.h"

namespace bakedata
{
namespace
{

constexpr size_t kHeaderFreeBytes = 10;

} // namespace

std::string zipEncrypt(const std::string& password, uint32_t crc, const std::string& seed,
                       const std::string& data)
{
    Common::detail::ZipCrypto keys(password);
    auto encrypt = [&keys](uint8_t plain) { return static_cast<char>(keys.encrypt(plain)); };
    std::string out;
    out.reserve(kHeaderFreeBytes + 2 + data.size());
    for (size_t i = 0; i < kHeaderFreeBytes; ++i)
        out += encrypt(static_cast<uint8_t>(seed[i % seed.size()]));
    // The last two header bytes are the checksum's high word, which readers test the password with.
    out += encrypt(static_cast<uint8_t>(crc >> 16));
    out += encrypt(static_cast<uint8_t>(crc >> 24));
    for (char c : data)
        out += encrypt(static_cast<uint8_t>(c));
    return out;
}

} // namespace bakedata
