/*
 * Encodes the whole buffer with LAME in one call, flushes the encoder and writes the bytes to
 * path, making the parent folder if needed. The file is opened only after encoding has succeeded.
 * The encoder has to stay open until the tag is rewritten, because the gapless values come from
 * its state.
 */
#include "sound/Mp3.h"

#include "Bake.h"

#include <lame/lame.h>

#include <cstdio>
#include <vector>

namespace bake::sound
{

bool writeMp3(const std::string& path, const Stereo& sound, int kbps, std::string& error)
{
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1); // carries the encoder delay and padding, for gapless players
    if (lame_init_params(lame) < 0)
    {
        lame_close(lame);
        error = "the MP3 encoder refused its settings";
        return false;
    }
    const int frames = int(sound.frames());
    // Holds the encoded sound and the flushed tail, which goes into the space left over: 44100
    // frames give 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> out(size_t(1.25 * frames) + 7200 + 16384);
    int size = lame_encode_buffer_ieee_float(lame, sound.left.data(), sound.right.data(), frames, out.data(),
                                             int(out.size()));
    int total = size >= 0 ? size : 0;
    if (size >= 0)
    {
        const int tail = lame_encode_flush(lame, out.data() + total, int(out.size()) - total);
        total += tail > 0 ? tail : 0;
    }
    bool ok = size >= 0;
    makeDirs(parentOf(path));
    // The plus sign opens the file for reading as well, which the tag rewrite needs.
    FILE* f = ok ? std::fopen(path.c_str(), "wb+") : nullptr;
    if (f)
    {
        ok = std::fwrite(out.data(), 1, size_t(total), f) == size_t(total);
        lame_mp3_tags_fid(lame, f); // rewrites the first frame with the gapless information
        // fclose stands first so that the file is closed even after a short write.
        ok = std::fclose(f) == 0 && ok;
    }
    else
        ok = false;
    lame_close(lame);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

} // namespace bake::sound
