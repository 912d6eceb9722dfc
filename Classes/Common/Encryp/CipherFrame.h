// The framing shared by the string ciphers: a ten-character decimal length of the plain text,
// the cipher blocks of the plain text extended with zeros to whole 16-byte blocks, and one 0xFF.
#pragma once

#include <functional>
#include <string>

namespace Common::cipherframe
{

inline constexpr size_t kLengthFieldSize = 10;
inline constexpr unsigned int kPaddedBlock = 16;
inline constexpr char kTrailer = static_cast<char>(0xFF);

// Bytes in, the same number of cipher bytes out.
using BlockRun = std::function<std::string(const std::string& bytes)>;

std::string seal(const std::string& plain, const BlockRun& encrypt);

// Decrypts the whole blocks after the length field and answers the first "length" bytes. A text
// too short for its field, or whose field claims more bytes than it carries, gives "".
std::string open(const std::string& framed, size_t blockSize, const BlockRun& decrypt);

} // namespace Common::cipherframe
