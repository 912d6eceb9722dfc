// Every sound the game plays decodes through the audio library the game uses, at even levels and
// without clipping; the music is long enough and the combo sounds rise.
#include "PackageReader.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace packagetest;

namespace
{

// Used both to open the mixer and to turn frame counts into seconds, so the two must stay equal.
constexpr int kRate = 44100;
// About 32603 of 32767: a peak that comes this close to full scale is treated as clipped.
constexpr double kClip = 32767.0 * 0.995;
// 9 dB is a factor of roughly 2.8 in amplitude, up or down.
constexpr double kLevelSpreadDb = 9.0; // effects' loudness stays within this of their median
constexpr double kMinMusicSeconds = 60.0;

// Names are relative to music/ in the package. The order matters only in that levels are matched
// back to names by index.
const char* const kEffects[] = {
    "anniu.mp3",         "chumo.mp3",         "kuang.mp3",     "xingxing.mp3",
    "xingxing1.mp3",     "xingxing2.mp3",     "xingxing3.mp3", "baozha.mp3",
    "hengshu.mp3",       "combo1.mp3",        "combo2.mp3",    "combo3.mp3",
    "combo4.mp3",        "combo5.mp3",        "combo6.mp3",    "combo7.mp3",
    "jiaohuan.mp3",      "bingchui.mp3",      "shuaxin.mp3",   "qiangzhijiaohuan.mp3",
    "xinguanka.mp3",     "quanxiao.mp3",      "good.mp3",      "great.mp3",
    "awesonme.mp3",      "monumental.mp3",    "diaoluo.mp3",   "steptoline.mp3",
    "showtime.mp3",      "bing1.mp3",         "bing2.mp3",     "dan1.mp3",
    "dan2.mp3",          "suo.mp3",           "gancao.mp3",    "hechenghengshu.mp3",
    "hechengbaozha.mp3", "color_created.mp3", "tishi.mp3",     "shengli.mp3",
    "shibai.mp3",        "chuxian.mp3",       "xiaoshi.mp3",   "quanxiaojiaohuan.mp3",
    "bear01.mp3",        "bear02.mp3",        "chocolate.mp3"};

// Opens the audio device once for the whole suite, because Mix_LoadWAV converts to the format of
// the opened device. Each test asserts opened before it decodes.
class PackageSound : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SDL_Init(SDL_INIT_AUDIO);
        opened = Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite()
    {
        // The mixer is closed before SDL_Quit shuts down the audio system under it.
        if (opened)
            Mix_CloseAudio();
        SDL_Quit();
    }

    // Decoded stereo samples of a packaged sound, as the mixer plays them.
    static std::vector<int16_t> decode(const std::string& name)
    {
        Mix_Chunk* chunk = Mix_LoadWAV((packageDir() + "/music/" + name).c_str());
        if (!chunk)
            return {};
        // abuf holds interleaved left and right samples and alen counts bytes, hence the division
        // by 2. The samples are copied out because freeing the chunk frees abuf; a failed load
        // gives an empty vector.
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<int16_t> out(s, s + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return out;
    }

    // Covers both channels. Values are widened to int because the magnitude of -32768 does not fit
    // in int16_t.
    static double peakOf(const std::vector<int16_t>& s)
    {
        int peak = 0;
        for (int16_t v : s)
            peak = std::max(peak, std::abs(int(v)));
        return peak;
    }

    // RMS level relative to full scale: an RMS of 16384 gives about -6 dB. Samples below a
    // thousandth of the peak are left out, so with a peak of 20000 anything under 20 is ignored
    // and silent padding does not lower the result. Empty input gives -120.
    static double loudnessDb(const std::vector<int16_t>& s)
    {
        const double floor = peakOf(s) * 0.001;
        double sum = 0.0;
        size_t n = 0;
        for (int16_t v : s)
            if (std::abs(v) >= floor)
            {
                sum += double(v) * v;
                ++n;
            }
        return n ? 20.0 * std::log10(std::sqrt(sum / double(n)) / 32768.0) : -120.0;
    }

    // Zero crossings per second of the first 80 ms: a plain measure of pitch for tonal sounds.
    static double brightness(const std::vector<int16_t>& s)
    {
        // About 3528 frames, or fewer for a shorter sound, which is still divided by the full 0.08
        // s and so reads lower.
        const size_t frames = std::min(s.size() / 2, size_t(kRate * 0.08));
        int crossings = 0;
        // Looks at the left channel only, at even indices. A steady tone crosses zero twice per
        // cycle, so 80 crossings give 1000 per second, a tone near 500 Hz.
        for (size_t i = 1; i < frames; ++i)
            if ((s[2 * i - 2] < 0) != (s[2 * i] < 0))
                ++crossings;
        return crossings / 0.08;
    }

    // Written in SetUpTestSuite and read by every test as well as the teardown, so it has to be
    // static.
    static bool opened;
};

bool PackageSound::opened = false;

} // namespace

TEST_F(PackageSound, EffectsDecodeEvenlyWithoutClipping)
{
    ASSERT_TRUE(opened) << Mix_GetError();
    std::vector<double> levels;
    for (const char* name : kEffects)
    {
        const std::vector<int16_t> s = decode(name);
        // Stops the test rather than skipping the sound, since a gap in levels would shift the
        // later ones against kEffects.
        ASSERT_FALSE(s.empty()) << name << ": " << Mix_GetError();
        EXPECT_LT(peakOf(s), kClip) << name << " clips";
        EXPECT_GT(peakOf(s), 3000.0) << name << " is nearly silent";
        levels.push_back(loudnessDb(s));
    }
    // Sorting a copy keeps levels in kEffects order for the messages below. With 47 names the
    // median is element 23, with 23 on either side.
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], median, kLevelSpreadDb) << kEffects[i];
}

TEST_F(PackageSound, ComboSoundsRiseInPitch)
{
    ASSERT_TRUE(opened) << Mix_GetError();
    double previous = 0.0;
    for (int n = 1; n <= 7; ++n)
    {
        const double b = brightness(decode("combo" + std::to_string(n) + ".mp3"));
        // Strictly greater, so equal neighbours fail. A sound that does not decode measures 0 and
        // fails too, even for combo1, as previous starts at 0.
        EXPECT_GT(b, previous) << "combo" << n;
        previous = b;
    }
}

TEST_F(PackageSound, MusicIsLongAndEndsWhereItStarts)
{
    ASSERT_TRUE(opened) << Mix_GetError();
    const std::vector<int16_t> s = decode("beijingyinyue.mp3");
    ASSERT_FALSE(s.empty());
    // Two samples make one frame, so 60 seconds at 44100 needs 2646000 frames.
    EXPECT_GE(double(s.size()) / 2.0 / kRate, kMinMusicSeconds);
    EXPECT_LT(peakOf(s), kClip);
    // A seamless loop: no silence at either end, and the step from the last sample back to the first
    // is no bigger than the steps inside the music.
    const size_t frames = s.size() / 2;
    // A frame is quiet only when both channels are under 30, so sound on one side is enough to end
    // a gap.
    auto quiet = [&](size_t frame) { return std::abs(s[2 * frame]) < 30 && std::abs(s[2 * frame + 1]) < 30; };
    size_t lead = 0, trail = 0;
    while (lead < frames && quiet(lead))
        ++lead;
    while (trail < frames && quiet(frames - 1 - trail))
        ++trail;
    // The two gaps play back to back when the track loops, so their sum is limited: under 441
    // frames, or 10 ms.
    EXPECT_LT(lead + trail, size_t(kRate / 100)) << "a gap at the loop point";
    // Largest jump between neighbouring left samples, used as the limit for the jump across the
    // loop. If the music never moves more than 4000 at once, a wrap from 3000 to -2000 is 5000 and
    // fails.
    double step = 0.0;
    for (size_t i = 1; i < frames; ++i)
        step = std::max(step, double(std::abs(s[2 * i] - s[2 * i - 2])));
    EXPECT_LE(std::abs(s[0] - s[2 * (frames - 1)]), step) << "a click at the loop point";
}
