// The game's only way to sound: music by track index, effects by id, the player's two switches
// and a cool-down on four effects that the board may ask for many times in one frame.
#pragma once

#include <cstdint>
#include <map>

class VoiceControl
{
public:
    static constexpr unsigned kNothingPlayed = 0xFFFFFFFFu;
    static constexpr int kTrackCount = 3;
    static constexpr int kEffectCount = 50;
    static constexpr int kButtonEffect = 0;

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
