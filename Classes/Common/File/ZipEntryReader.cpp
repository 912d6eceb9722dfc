#include "Common/File/ZipEntryReader.h"

namespace Common::detail
{
namespace
{

constexpr int kHeaderSize = 12;
constexpr uLong kFlagEncrypted = 0x1;
constexpr uLong kFlagDataDescriptor = 0x8;
constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = Z_DEFLATED;

// The last header byte repeats the checksum's top byte, or the time's when the sizes follow the
// data: a wrong password shows there, most of the time.
unsigned char headerCheckByte(const unz_file_info& info)
{
    return static_cast<unsigned char>((info.flag & kFlagDataDescriptor) ? (info.dosDate >> 8)
                                                                        : (info.crc >> 24));
}

} // namespace

ZipEntryReader::~ZipEntryReader()
{
    if (m_open)
        close();
}

bool ZipEntryReader::open(const unz_file_info& info, const std::string& password)
{
    m_encrypted = (info.flag & kFlagEncrypted) != 0;
    if (!m_encrypted)
        m_open = unzOpenCurrentFile(m_archive) == UNZ_OK;
    else
        m_open = !password.empty() && _openEncrypted(info, password);
    return m_open;
}

bool ZipEntryReader::_openEncrypted(const unz_file_info& info, const std::string& password)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(m_archive, &method, &level, 1) != UNZ_OK)
        return false;
    if (!_startDecrypting(info, password, method))
    {
        unzCloseCurrentFile(m_archive);
        return false;
    }
    return true;
}

bool ZipEntryReader::_startDecrypting(const unz_file_info& info, const std::string& password, int method)
{
    if (method != kMethodStored && method != kMethodDeflated)
        return false;
    m_expectedCrc = static_cast<uint32_t>(info.crc);
    m_crc = crc32(0L, Z_NULL, 0);
    m_cipher = ZipCrypto(password);

    unsigned char header[kHeaderSize];
    if (unzReadCurrentFile(m_archive, header, kHeaderSize) != kHeaderSize)
        return false;
    for (unsigned char& byte : header)
        byte = m_cipher.decrypt(byte);
    if (header[kHeaderSize - 1] != headerCheckByte(info))
        return false;
    m_deflated = method == kMethodDeflated && inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
    return method == kMethodStored || m_deflated;
}

int ZipEntryReader::read(char* buffer, unsigned size)
{
    if (!m_encrypted)
        return unzReadCurrentFile(m_archive, buffer, size);
    const int produced = m_deflated ? _inflate(buffer, size) : _readRaw(buffer, size);
    if (produced > 0)
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(produced));
    return produced;
}

int ZipEntryReader::_readRaw(char* buffer, unsigned size)
{
    const int read = unzReadCurrentFile(m_archive, buffer, size);
    for (int i = 0; i < read; ++i)
        buffer[i] = static_cast<char>(m_cipher.decrypt(static_cast<unsigned char>(buffer[i])));
    if (read == 0)
        m_streamEnded = true;
    return read;
}

int ZipEntryReader::_inflate(char* buffer, unsigned size)
{
    m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
    m_stream.avail_out = size;
    while (!m_streamEnded)
    {
        if (m_stream.avail_in == 0 && !m_inputEnded)
        {
            const int read = unzReadCurrentFile(m_archive, m_input, sizeof m_input);
            if (read < 0)
                return read;
            m_inputEnded = read == 0;
            for (int i = 0; i < read; ++i)
                m_input[i] = m_cipher.decrypt(m_input[i]);
            m_stream.next_in = m_input;
            m_stream.avail_in = static_cast<uInt>(read);
        }
        const int result = inflate(&m_stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            m_streamEnded = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            return UNZ_BADZIPFILE;
        const unsigned produced = size - m_stream.avail_out;
        if (produced > 0)
            return static_cast<int>(produced);
        // No input left and no end of stream: the entry is cut short.
        if (m_inputEnded && m_stream.avail_in == 0 && !m_streamEnded)
            return UNZ_BADZIPFILE;
    }
    return 0;
}

int ZipEntryReader::close()
{
    m_open = false;
    const int closed = unzCloseCurrentFile(m_archive);
    if (!m_encrypted)
        return closed;
    if (m_deflated)
        inflateEnd(&m_stream);
    const bool whole = m_streamEnded && static_cast<uint32_t>(m_crc) == m_expectedCrc;
    return closed == UNZ_OK && whole ? UNZ_OK : UNZ_CRCERROR;
}

} // namespace Common::detail
