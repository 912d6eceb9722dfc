#include "Engine/audio/Audio.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <map>
#include <vector>

namespace engine
{
namespace
{

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 2048;
constexpr int kMixingChannels = 32;

int toMixerVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

// Without a sound device nothing is loaded, but a file that is not there is still reported.
void reportIfMissing(const char* kind, const std::string& filename)
{
    if (FileUtils::getInstance()->fullPathForFilename(filename).empty())
        log("error: %s %s is missing", kind, filename.c_str());
}

} // namespace

struct Audio::Backend
{
    bool open = false;
    bool tried = false;
    Mix_Music* music = nullptr;
    std::string musicFile;
    std::map<std::string, Mix_Chunk*> effects;
    // Handle of the effect each channel plays, so a stale handle never stops a newer sound.
    std::vector<int> channelHandles = std::vector<int>(kMixingChannels, kNoSound);
    int nextHandle = 1;
    float musicVolume = 1;
    float effectsVolume = 1;

    // The channel still playing the effect of a handle, or -1.
    int channelOf(int handle) const;

    bool ensureOpen()
    {
        if (tried)
            return open;
        tried = true;
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            log("audio: no sound device (%s); playing silently", SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0)
        {
            log("audio: no sound device (%s); playing silently", Mix_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        Mix_AllocateChannels(kMixingChannels);
        open = true;
        return true;
    }

    Mix_Chunk* effect(const std::string& filename)
    {
        if (const auto it = effects.find(filename); it != effects.end())
            return it->second;
        const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
        Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!chunk)
        {
            log("error: sound %s is missing or damaged", filename.c_str());
            return nullptr;
        }
        effects[filename] = chunk;
        return chunk;
    }
};

Audio* Audio::getInstance()
{
    static Audio* audio = new Audio();
    return audio;
}

Audio::Audio() : m_backend(std::make_unique<Backend>())
{
}

Audio::~Audio() = default;

bool Audio::hasDevice() const
{
    return m_backend->ensureOpen();
}

void Audio::playMusic(const std::string& filename, bool loop)
{
    Backend& b = *m_backend;
    if (!b.ensureOpen())
    {
        reportIfMissing("music", filename);
        return;
    }
    stopMusic();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    b.music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!b.music)
    {
        log("error: music %s is missing or damaged", filename.c_str());
        return;
    }
    b.musicFile = filename;
    Mix_VolumeMusic(toMixerVolume(b.musicVolume));
    Mix_PlayMusic(b.music, loop ? -1 : 1);
}

void Audio::stopMusic()
{
    Backend& b = *m_backend;
    if (!b.open || !b.music)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(b.music);
    b.music = nullptr;
    b.musicFile.clear();
}

void Audio::pauseMusic()
{
    if (m_backend->open)
        Mix_PauseMusic();
}

void Audio::resumeMusic()
{
    if (m_backend->open)
        Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const
{
    return m_backend->open && m_backend->music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void Audio::setMusicVolume(float volume)
{
    m_backend->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_backend->open)
        Mix_VolumeMusic(toMixerVolume(volume));
}

float Audio::getMusicVolume() const
{
    return m_backend->musicVolume;
}

int Audio::playEffect(const std::string& filename, bool loop)
{
    Backend& b = *m_backend;
    if (!b.ensureOpen())
    {
        reportIfMissing("sound", filename);
        return kNoSound;
    }
    Mix_Chunk* chunk = b.effect(filename);
    if (!chunk)
        return kNoSound;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kMixingChannels)
        return kNoSound;
    Mix_Volume(channel, toMixerVolume(b.effectsVolume));
    const int handle = b.nextHandle++;
    b.channelHandles[static_cast<size_t>(channel)] = handle;
    return handle;
}

int Audio::Backend::channelOf(int handle) const
{
    if (!open || handle == kNoSound)
        return -1;
    const auto it = std::find(channelHandles.begin(), channelHandles.end(), handle);
    return it == channelHandles.end() ? -1 : static_cast<int>(it - channelHandles.begin());
}

void Audio::stopEffect(int handle)
{
    const int channel = m_backend->channelOf(handle);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    m_backend->channelHandles[static_cast<size_t>(channel)] = kNoSound;
}

void Audio::pauseEffect(int handle)
{
    const int channel = m_backend->channelOf(handle);
    if (channel >= 0)
        Mix_Pause(channel);
}

void Audio::resumeEffect(int handle)
{
    const int channel = m_backend->channelOf(handle);
    if (channel >= 0)
        Mix_Resume(channel);
}

bool Audio::isEffectPaused(int handle) const
{
    const int channel = m_backend->channelOf(handle);
    return channel >= 0 && Mix_Paused(channel) != 0;
}

void Audio::stopAllEffects()
{
    if (!m_backend->open)
        return;
    Mix_HaltChannel(-1);
    std::fill(m_backend->channelHandles.begin(), m_backend->channelHandles.end(), kNoSound);
}

void Audio::setEffectsVolume(float volume)
{
    m_backend->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_backend->open)
        Mix_Volume(-1, toMixerVolume(volume));
}

float Audio::getEffectsVolume() const
{
    return m_backend->effectsVolume;
}

void Audio::preloadEffect(const std::string& filename)
{
    if (m_backend->ensureOpen())
        m_backend->effect(filename);
}

void Audio::unloadEffect(const std::string& filename)
{
    Backend& b = *m_backend;
    const auto it = b.effects.find(filename);
    if (it == b.effects.end())
        return;
    for (int channel = 0; channel < kMixingChannels; ++channel)
        if (Mix_GetChunk(channel) == it->second)
            Mix_HaltChannel(channel);
    Mix_FreeChunk(it->second);
    b.effects.erase(it);
}

void Audio::pauseAll()
{
    if (!m_backend->open)
        return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void Audio::resumeAll()
{
    if (!m_backend->open)
        return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void Audio::shutdown()
{
    Backend& b = *m_backend;
    if (!b.open)
        return;
    stopMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : b.effects)
        Mix_FreeChunk(chunk);
    b.effects.clear();
    Mix_CloseAudio();
    b.open = false;
    b.tried = false;
}

} // namespace engine
