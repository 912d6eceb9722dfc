// Reads the content of an archive's current entry. Plain entries go through the ZIP library;
// entries under the traditional ZIP password encryption are read raw and decrypted here, since
// the system's ZIP library may be built without decryption.
#pragma once

#include "Common/File/ZipCrypto.h"

#include <cstdint>
#include <string>
#include <unzip.h>
#include <zlib.h>

namespace Common::detail
{

class ZipEntryReader
{
public:
    explicit ZipEntryReader(unzFile archive) : m_archive(archive) {}
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // Opens the current entry; false when it cannot be read, for example with a wrong password.
    bool open(const unz_file_info& info, const std::string& password);
    // Up to size bytes of the entry's content: 0 at its end, negative on an error.
    int read(char* buffer, unsigned size);
    // UNZ_OK, or UNZ_CRCERROR when the content does not match its checksum.
    int close();

private:
    bool _openEncrypted(const unz_file_info& info, const std::string& password);
    bool _startDecrypting(const unz_file_info& info, const std::string& password, int method);
    int _readRaw(char* buffer, unsigned size);
    int _inflate(char* buffer, unsigned size);

    unzFile m_archive;
    bool m_open = false;
    bool m_encrypted = false;
    bool m_deflated = false;
    bool m_streamEnded = false;
    bool m_inputEnded = false;
    uint32_t m_expectedCrc = 0;
    uLong m_crc = 0;
    ZipCrypto m_cipher{""};
    z_stream m_stream{};
    unsigned char m_input[8192];
};

} // namespace Common::detail
