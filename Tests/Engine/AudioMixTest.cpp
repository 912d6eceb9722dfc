// What the player hears, as the mixer writes it out: the disk driver records the mixed stream.
#include "Engine/audio/Audio.h"
#include "Engine/io/FileUtils.h"
#include "support/TempDir.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using engine::Audio;

namespace
{

constexpr int kFullScale = 32767;
constexpr int kMixingChannels = 32;
constexpr const char* kLevelMusic = "music/beijingyinyue.mp3";
// The final bonus phase: its opening fanfare, every special piece left on the board fired in one
// frame (bombs have no cool-down, so a board of them asks for more sounds than the mixer has
// channels), then a moving piece turned into a line piece every 0.2 s. At its loudest every
// mixing channel plays at once, under the level's music.
const char* const kBonusEffects[] = {
    "music/showtime.mp3", "music/baozha.mp3",     "music/hengshu.mp3", "music/quanxiao.mp3",
    "music/combo7.mp3",   "music/steptoline.mp3", "music/combo1.mp3",
};

struct Mix
{
    std::vector<int16_t> samples;
    int peak() const
    {
        int peak = 0;
        for (const int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    size_t atFullScale() const
    {
        return static_cast<size_t>(std::count_if(
            samples.begin(), samples.end(), [](int16_t s) { return s >= kFullScale || s <= -kFullScale; }));
    }
};

class AudioMixTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* package = std::getenv("QUILLMERE_PACKAGE_DIR");
        ASSERT_TRUE(package) << "QUILLMERE_PACKAGE_DIR names the baked package";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(package) + "/");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_dir.file("mix.raw").c_str(), 1);
    }

    // Plays for the given time and answers what the device was given.
    Mix record(const std::function<void(Audio&)>& play, double seconds)
    {
        Audio& audio = *Audio::getInstance();
        EXPECT_TRUE(audio.hasDevice());
        play(audio);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        audio.shutdown();
        const std::string bytes = testsupport::readFile(m_dir.file("mix.raw"));
        Mix mix;
        mix.samples.resize(bytes.size() / sizeof(int16_t));
        std::memcpy(mix.samples.data(), bytes.data(), mix.samples.size() * sizeof(int16_t));
        return mix;
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(AudioMixTest, EveryChannelOfTheBonusPhaseAtOnceStaysBelowFullScale)
{
    const Mix mix = record(
        [](Audio& audio)
        {
            audio.playMusic(kLevelMusic);
            int playing = 0;
            for (int i = 0; i < kMixingChannels; ++i)
                playing += audio.playEffect(kBonusEffects[i % std::size(kBonusEffects)]) != Audio::kNoSound;
            EXPECT_EQ(playing, kMixingChannels);
        },
        1.0);
    ASSERT_GT(mix.samples.size(), 44100u) << "less than half a second was mixed";
    EXPECT_EQ(mix.atFullScale(), 0u) << "peak " << mix.peak();
    EXPECT_GT(mix.peak(), kFullScale / 2) << "the mix is not that quiet";
}

TEST_F(AudioMixTest, ALoneEffectKeepsItsLevel)
{
    constexpr const char* kEffect = "music/steptoline.mp3";
    int ownPeak = 0;
    const Mix mix = record(
        [&ownPeak](Audio& audio)
        {
            audio.playEffect(kEffect);
            // The effect's own samples, decoded as the device takes them.
            Mix_Chunk* chunk =
                Mix_LoadWAV(engine::FileUtils::getInstance()->fullPathForFilename(kEffect).c_str());
            ASSERT_TRUE(chunk);
            const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
            for (size_t i = 0; i < chunk->alen / sizeof(int16_t); ++i)
                ownPeak = std::max(ownPeak, std::abs(static_cast<int>(samples[i])));
            Mix_FreeChunk(chunk);
        },
        0.6);
    ASSERT_GT(ownPeak, kFullScale / 4);
    EXPECT_NEAR(mix.peak(), ownPeak, ownPeak / 10);
}
