#include "Common/Encryp/CipherFrame.h"

#include "Common/Helper/CommonHelper.h"

#include <iostream>

namespace Common::cipherframe
{

std::string seal(const std::string& plain, const BlockRun& encrypt)
{
    const unsigned int padded =
        CommonHelper::GenBufferSize(static_cast<unsigned int>(plain.size()), kPaddedBlock);
    std::string blocks = plain;
    blocks.resize(padded, '\0');
    std::string body = encrypt(blocks);
    body += kTrailer;
    // The trace shows cipher bytes and counts only, never the key or the plain text.
    std::cout << "encode str = " << body << std::endl;
    std::cout << "encode length = " << body.size() << std::endl;

    const std::string lengthField = CommonHelper::ClipIntString(
        CommonHelper::Int2String(static_cast<int>(plain.size())), kLengthFieldSize);
    return lengthField + body;
}

std::string open(const std::string& framed, size_t blockSize, const BlockRun& decrypt)
{
    if (framed.size() < kLengthFieldSize)
        return "";
    const int length = CommonHelper::String2Int(framed.substr(0, kLengthFieldSize));
    std::cout << "decode length = " << length << std::endl;

    const size_t carried = (framed.size() - kLengthFieldSize) / blockSize * blockSize;
    if (length < 0 || static_cast<size_t>(length) > carried)
        return "";
    if (length == 0 && carried == 0)
        return "";
    std::string plain = decrypt(framed.substr(kLengthFieldSize, carried));
    plain.resize(static_cast<size_t>(length));
    return plain;
}

} // namespace Common::cipherframe
