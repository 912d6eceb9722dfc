/*
 * Turns encoded picture bytes into tightly packed rows of four bytes a pixel, and writes such
 * pixels back to disk. Loading reads the whole file and hands it to decoding, which picks WebP or
 * SDL_image by the leading bytes, not the file name. Saving goes the other way and picks by the
 * path's ending. Decoding failures give a default-made image.
 */
#include "Engine/render/Image.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <SDL2/SDL_image.h>
#include <cstring>
#include <webp/decode.h>
#include <webp/encode.h>

namespace engine
{
namespace
{

bool isWebp(const Data& bytes)
{
    // The size test comes first, so that neither comparison reads past the end: the second covers
    // bytes 8 to 11.
    return bytes.getSize() >= 12 && std::memcmp(bytes.getBytes(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.getBytes() + 8, "WEBP", 4) == 0;
}

// Straight into the image's own pixels, so that the rows travel on to the texture without a copy.
Image decodeWebp(const Data& bytes, const std::string& name)
{
    Image image;
    if (WebPGetInfo(bytes.getBytes(), bytes.getSize(), &image.width, &image.height))
    {
        const size_t stride = static_cast<size_t>(image.width) * 4;
        image.pixels.resize(stride * static_cast<size_t>(image.height));
        if (WebPDecodeRGBAInto(bytes.getBytes(), bytes.getSize(), image.pixels.data(), image.pixels.size(),
                               static_cast<int>(stride)))
            return image;
    }
    log("error: picture %s is damaged (WebP)", name.c_str());
    return {};
}

Image decodeOther(const Data& bytes, const std::string& name)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
    // The 1 makes SDL_image close the stream, whether or not loading succeeds.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded)
    {
        log("error: picture %s is damaged or of an unknown kind", name.c_str());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return {};
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    // Row by row, since a surface's pitch may exceed its width times 4, while the image's rows
    // have no padding.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * image.width * 4,
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(image.width) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

Image Image::decode(const Data& bytes, const std::string& name)
{
    if (bytes.isNull())
    {
        log("error: picture %s is missing or empty", name.c_str());
        return {};
    }
    return isWebp(bytes) ? decodeWebp(bytes, name) : decodeOther(bytes, name);
}

Image Image::load(const std::string& filename)
{
    return decode(FileUtils::getInstance()->getDataFromFile(filename), filename);
}

bool Image::save(const std::string& path) const
{
    if (!isValid())
        return false;
    // Case counts: "a.PNG" is written as WebP, and so is a bare ".png", which has no more than
    // four characters.
    const bool png = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    if (png)
    {
        // The surface borrows the pixels, so freeing it leaves them to the image.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
        if (!surface)
            return false;
        const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return ok;
    }
    uint8_t* encoded = nullptr;
    // Lossless for what shows: by default the encoder may alter the colour under fully transparent
    // pixels.
    const size_t size = WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &encoded);
    if (size == 0)
        return false;
    const bool ok = FileUtils::getInstance()->writeBytesAtomically(encoded, size, path);
    WebPFree(encoded);
    return ok;
}

} // namespace engine
