// The game's only way to sound: music by track index, effects by id, the player's two switches
// and a cool-down on four effects that the board may ask for many times in one frame.
#pragma once

#include <cstdint>
#include <map>

namespace Sound
{
// The sound effects by id, the index into the effect table.
enum Effect : int
{
    Button = 0,
    Touch = 1,
    Frame = 2,
    Star = 3,
    StarOne = 4,
    StarTwo = 5,
    StarThree = 6,
    Explosion = 7,
    Line = 8,
    Combo1 = 9,
    Combo2 = 10,
    Combo3 = 11,
    Combo4 = 12,
    Combo5 = 13,
    Combo6 = 14,
    Combo7 = 15,
    Swap = 16,
    Hammer = 17,
    Shuffle = 18,
    ForcedSwap = 19,
    NewLevel = 20,
    ColourBlast = 21,
    Good = 22,
    Great = 23,
    Awesome = 24,
    Monumental = 25,
    MonumentalToo = 26,
    Drop = 27,
    StepsToLines = 28,
    Showtime = 29,
    IceOne = 30,
    IceTwo = 31,
    EggOne = 32,
    EggTwo = 33,
    Lock = 34,
    Liquorice = 35,
    LineMade = 36,
    BombMade = 37,
    ColourMade = 38,
    Honey = 39,
    Hint = 40,
    Win = 41,
    WinToo = 42,
    Lose = 43,
    Appear = 44,
    Leave = 45,
    ColourSwapBlast = 46,
    BearHit = 47,
    BearFly = 48,
    Chocolate = 49,
};
} // namespace Sound

class VoiceControl
{
public:
    static constexpr unsigned kNothingPlayed = 0xFFFFFFFFu;
    static constexpr int kTrackCount = 3;
    static constexpr int kEffectCount = Sound::Chocolate + 1;

    enum MusicState : int32_t
    {
        MusicStopped = 0,
        MusicPlaying = 1,
        MusicPaused = 2,
    };

    static VoiceControl* shared();

    bool init();
    void loadSettingData();
    void handleUpdate(float dt);

    bool getMusicEnable() const { return m_bMusicEnable; }
    bool getEffectEnable() const { return m_bEffectEnable; }
    void setMusicEnable(bool on);
    void setEffectEnable(bool on);

    unsigned playEffect(int id);
    unsigned playMatchEffectWithBouns(int combo);
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void stopEffect(unsigned handle);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffect();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    void playMusic(int index);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    void setMusicVolume(float volume);
    float getMusicVolume() const;

    void pauseTempEffect() { m_bTempEffectEnable = false; }
    void resumeTempEffect() { m_bTempEffectEnable = true; }

    int32_t getMusicState() const { return m_nMusicState; }
    int32_t getMusicIndex() const { return m_nMusicIndex; }
    // The file names of the two tables.
    static const char* musicFile(int index);
    static const char* effectFile(int id);

private:
    VoiceControl() = default;

    int32_t m_nMusicState = MusicStopped;
    int32_t m_nMusicIndex = -1;
    bool m_bMusicEnable = true;
    bool m_bEffectEnable = true;
    bool m_bTempEffectEnable = true;
    std::map<int, float> m_effectCoolTime;
    std::map<int, float> m_effectCoolRemain;
};
