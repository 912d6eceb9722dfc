/*
 * Packs one file into a ZIP archive with a single encrypted entry. The bytes are deflated and
 * encrypted in memory, then handed to minizip as finished data, so the size and checksum that
 * minizip would otherwise work out are supplied by hand. The archive is built under a temporary
 * name and moved to its path only once it has been closed without error.
 */
#include "Writers.h"

#include "Digest.h"
#include "Files.h"
#include "ZipCrypto.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>

namespace bakedata
{
namespace
{

// A fixed time stamp keeps the archive the same from one bake to the next.
constexpr int kStampYear = 2024;
constexpr int kFlagEncrypted = 1;
constexpr int kZipVersionMadeBy = 0;

// A raw deflate stream, as a ZIP entry holds it.
bool deflateRaw(const std::string& in, std::string& out)
{
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and trailer, which a ZIP entry must
    // not contain.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // With room for the worst case, a single deflate call with Z_FINISH can complete the stream;
    // the buffer is cut to the real length afterwards.
    out.resize(deflateBound(&stream, static_cast<uLong>(in.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done;
}

} // namespace

bool writeEncryptedZip(const std::string& source, const std::string& entry, const std::string& password,
                       const std::string& path, std::string& error)
{
    std::string bytes, deflated;
    if (!readFile(source, bytes) || !deflateRaw(bytes, deflated))
    {
        error = "cannot read and compress " + source;
        return false;
    }
    // ZIP records the checksum of the uncompressed bytes, so it is taken before compression.
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    const std::string sealed = zipEncrypt(password, static_cast<uint32_t>(crc), sha256Hex(bytes), deflated);

    const std::string tmp = temporaryFor(path);
    zipFile zip = zipOpen64(tmp.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
    {
        error = "cannot create " + tmp;
        return false;
    }
    zip_fileinfo info{};
    info.tmz_date.tm_year = kStampYear;
    // Days count from 1, so the zeroed field would not be valid; the month counts from 0 and may
    // stay.
    info.tmz_date.tm_mday = 1;
    // The entry is written raw: compressed and encrypted above, marked encrypted in its flags.
    bool ok = zipOpenNewFileInZip4(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_BEST_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                   nullptr, 0, kZipVersionMadeBy, kFlagEncrypted) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, sealed.data(), static_cast<unsigned>(sealed.size())) == ZIP_OK;
    // The close calls stand before "&& ok" so that they run even after an earlier step failed, and
    // zipClose releases the handle.
    ok = zipCloseFileInZipRaw(zip, static_cast<uLong>(bytes.size()), crc) == ZIP_OK && ok;
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok)
    {
        std::remove(tmp.c_str());
        error = "cannot write the archive " + path;
        return false;
    }
    return moveIntoPlace(tmp, path, error);
}

} // namespace bakedata
