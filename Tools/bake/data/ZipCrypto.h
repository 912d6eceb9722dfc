// The traditional ZIP entry encryption, done here because the system's minizip writes no
// encrypted entries. The cipher itself is the one the game decrypts with.
#pragma once

#include <cstdint>
#include <string>

namespace bakedata
{

// The 12-byte encryption header followed by the encrypted data. The header's ten free bytes are
// taken from seed (at least ten bytes), so that the same data and seed give the same archive.
std::string zipEncrypt(const std::string& password, uint32_t crc, const std::string& seed,
                       const std::string& data);

} // namespace bakedata
