// The sound service: the player's switches, the cool-downs of the frequent board sounds, combo
// sounds, and the music's states.
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "Engine/audio/Audio.h"
#include "Engine/io/UserDefault.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

namespace
{

// Tests compare with this value only where a device exists, since without one a refusal would say
// nothing about the rule under test.
constexpr unsigned kRefused = VoiceControl::kNothingPlayed;

class SoundTest : public toolkit::ToolkitFixture, public ::testing::Test
{
protected:
    // Runs before every test. A file is written for each effect id from 0 up to kEffectCount, so a
    // refused play cannot be put down to a missing sound.
    SoundTest()
    {
        for (int id = 0; id < VoiceControl::kEffectCount; ++id)
            writeSound(VoiceControl::effectFile(id));
        sound.setEffectEnable(true);
        sound.setMusicEnable(true);
        // The sound object comes from shared(), not from this fixture, so its switches and track
        // are put in a known state here: both switches on, no track chosen.
        sound.stopMusic();
        // Ten updates of one second each run down the cool-downs that an earlier test may have
        // left armed, such as the one of effect 30, which ends within 0.1 s.
        for (int i = 0; i < 10; ++i)
            sound.handleUpdate(1);
    }

    // The engine base class is constructed before this member, so shared() is first called here
    // with the engine already running.
    VoiceControl& sound = *VoiceControl::shared();
};

} // namespace

TEST_F(SoundTest, OnTheFirstStartBothSwitchesAreOnAndTheMusicVolumeIsSet)
{
    EXPECT_TRUE(sound.getMusicEnable());
    EXPECT_TRUE(sound.getEffectEnable());
    // The switches can be checked on any machine; the volume and real playback need a device, so
    // the skip comes after them.
    if (!engine::Audio::getInstance()->hasDevice())
        GTEST_SKIP() << "no sound device";
    EXPECT_NEAR(sound.getMusicVolume(), 0.8f, 0.01f);
    EXPECT_NE(sound.playEffect(7), kRefused);
}

TEST_F(SoundTest, FrequentBoardSoundsWaitForTheirCoolDown)
{
    if (!engine::Audio::getInstance()->hasDevice())
        GTEST_SKIP() << "no sound device";
    EXPECT_NE(sound.playEffect(30), kRefused);
    // After 0.05 s the sound is still refused, and after the second 0.05 s, 0.1 s in all, it
    // plays: the cool-down ends somewhere between the two.
    sound.handleUpdate(0.05f);
    EXPECT_EQ(sound.playEffect(30), kRefused);
    sound.handleUpdate(0.05f);
    EXPECT_NE(sound.playEffect(30), kRefused);
    EXPECT_EQ(sound.playEffect(30), kRefused); // re-armed

    // Effect 27 has a cool-down of its own, not blocked by the one just armed for 30. Effect 7 has
    // none and plays twice in a row.
    EXPECT_NE(sound.playEffect(27), kRefused);
    EXPECT_EQ(sound.playEffect(27), kRefused);
    EXPECT_NE(sound.playEffect(7), kRefused);
    EXPECT_NE(sound.playEffect(7), kRefused);

    // Switched off, nothing plays and no timer is armed.
    sound.setEffectEnable(false);
    EXPECT_EQ(sound.playEffect(8), kRefused);
    sound.setEffectEnable(true);
    // No update runs between the refused call and this one, so a timer armed while the switch was
    // off would show here as a refusal.
    EXPECT_NE(sound.playEffect(8), kRefused);
    EXPECT_EQ(sound.playEffect(50), kRefused);
    EXPECT_EQ(sound.playEffect(-1), kRefused);
}

TEST_F(SoundTest, ComboSoundsClimbToTheSeventh)
{
    if (!engine::Audio::getInstance()->hasDevice())
        GTEST_SKIP() << "no sound device";
    EXPECT_EQ(sound.playMatchEffectWithBouns(0), kRefused);
    // Effect 9 is combo1 and effect 15 is combo7, so the id is the combo number plus 8. A combo of
    // 12 would give 20 by that sum, past the seventh, yet it must still play something.
    EXPECT_NE(sound.playMatchEffectWithBouns(1), kRefused);
    EXPECT_NE(sound.playMatchEffectWithBouns(12), kRefused);
    EXPECT_STREQ(VoiceControl::effectFile(9), "combo1.mp3");
    EXPECT_STREQ(VoiceControl::effectFile(15), "combo7.mp3");
    EXPECT_STREQ(VoiceControl::effectFile(39), "fengmichansheng");
}

TEST_F(SoundTest, TheSwitchesAreStoredOnlyWhenTheyChange)
{
    auto* settings = engine::UserDefault::getInstance();
    sound.setEffectEnable(false);
    // The default passed is the opposite of the expected value, so a key that was not stored fails
    // the check instead of passing by default.
    EXPECT_FALSE(settings->getBoolForKey("Option_Effect", true));
    // The key is removed first, so that its presence afterwards can only come from the setter call
    // that follows.
    settings->deleteValueForKey("Option_Music");
    sound.setMusicEnable(true); // already on: nothing written
    EXPECT_FALSE(settings->hasKey("Option_Music"));
    sound.setMusicEnable(false);
    EXPECT_FALSE(settings->getBoolForKey("Option_Music", true));
    sound.setMusicEnable(true);
    sound.setEffectEnable(true);
    sound.loadSettingData();
    EXPECT_TRUE(sound.getEffectEnable());
}

TEST_F(SoundTest, TheMusicFollowsItsStates)
{
    sound.setMusicEnable(false);
    sound.playMusic(1);
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicStopped);
    // The index is remembered even though nothing starts, and that is what lets the switch start
    // track 1 later.
    EXPECT_EQ(sound.getMusicIndex(), 1);
    sound.setMusicEnable(true); // a track asked for while off starts now
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicPlaying);
    // Switching off a playing track pauses it instead of stopping it, so its index stays and
    // switching on can carry on with it.
    sound.setMusicEnable(false);
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicPaused);
    sound.pauseMusic();
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicPaused);
    sound.setMusicEnable(true);
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicPlaying);
    // Effects paused and resumed together leave the music's state alone.
    sound.pauseAllEffects();
    sound.resumeAllEffects();
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicPlaying);
    sound.stopMusic();
    EXPECT_EQ(sound.getMusicIndex(), -1);
    // Stopping cleared the index to -1, so there is nothing to resume and the state has to stay
    // stopped.
    sound.resumeMusic();
    EXPECT_EQ(sound.getMusicState(), VoiceControl::MusicStopped);
}

TEST_F(SoundTest, OneEffectPausesWhereItIsAndResumes)
{
    if (!engine::Audio::getInstance()->hasDevice())
        GTEST_SKIP() << "no sound device";
    auto* audio = engine::Audio::getInstance();
    const unsigned handle = sound.playEffect(7);
    ASSERT_NE(handle, kRefused);
    // A second effect runs beside the first, to show that a pause acts on one handle and not on
    // all effects.
    const unsigned other = sound.playEffect(3);
    sound.pauseEffect(handle);
    EXPECT_TRUE(audio->isEffectPaused(static_cast<int>(handle)));
    EXPECT_FALSE(audio->isEffectPaused(static_cast<int>(other))); // only that one
    sound.resumeEffect(handle);
    EXPECT_FALSE(audio->isEffectPaused(static_cast<int>(handle)));
    sound.stopEffect(other);
    sound.pauseEffect(other); // an effect that has gone is not found
    EXPECT_FALSE(audio->isEffectPaused(static_cast<int>(other)));
}
