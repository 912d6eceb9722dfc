// Sound: one music track and overlapping effects with handles. A missing file, a damaged one or
// a machine without a sound device is harmless: calls then do nothing and log a line.
#pragma once

#include <memory>
#include <string>

namespace engine
{

class Audio
{
public:
    static constexpr int kNoSound = -1;

    static Audio* getInstance();

    // Replaces the music; loop repeats it without a gap.
    void playMusic(const std::string& filename, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    // 0..1.
    void setMusicVolume(float volume);
    float getMusicVolume() const;

    // Answers a handle for stopEffect, or kNoSound when nothing plays.
    int playEffect(const std::string& filename, bool loop = false);
    void stopEffect(int handle);
    // One effect holds where it is until it is resumed; a handle whose effect has ended does nothing.
    void pauseEffect(int handle);
    void resumeEffect(int handle);
    bool isEffectPaused(int handle) const;
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    void preloadEffect(const std::string& filename);

    // Going to the background and back.
    void pauseAll();
    void resumeAll();

    bool hasDevice() const;
    // Closes the device and frees every sound.
    void shutdown();

    struct Backend;

private:
    Audio();
    ~Audio();
    std::unique_ptr<Backend> m_backend;
};

} // namespace engine
