/*
 * Plays one music track and up to 32 effects at once through SDL_mixer. The device is opened
 * lazily by the first call that plays, preloads or asks for it, and the other calls do nothing to
 * the mixer while it is closed. Effects are loaded once, kept by filename and addressed by handles
 * that are looked up in a table of channels. Sounds are mixed at reduced volume, and a limiter
 * hooked in after the mix raises the sum again. Shutdown undoes all this in an order that keeps
 * the mixer from using freed data.
 */
#include "Engine/audio/Audio.h"

#include "Engine/audio/PeakLimiter.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

namespace engine
{
namespace
{

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Mix_OpenAudio counts this in sample frames: 2048 at 44100 Hz is about 46 ms of sound per buffer.
constexpr int kChunkBytes = 2048;
constexpr int kMixingChannels = 32;
// Every sound enters the mix at an eighth of its level, so that eight at their peaks together
// still fit the mixer's 16 bits; the limiter after the mix gives a lone sound its level back.
constexpr float kHeadroom = 8.0f;
constexpr float kCeiling = 0.89f; // -1 dBFS

// MIX_MAX_VOLUME is 128, so full volume becomes 128 / 8 = 16 and 0.5 becomes 8. Only 17 levels
// remain, and a volume below 1/32 rounds to silence.
int toMixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME / kHeadroom));
}

void limitMix(void* limiter, Uint8* stream, int bytes)
{
    static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                                static_cast<size_t>(bytes) / sizeof(int16_t));
}

// Without a sound device nothing is loaded, but a file that is not there is still reported.
void reportIfMissing(const char* kind, const std::string& filename)
{
    if (FileUtils::getInstance()->fullPathForFilename(filename).empty())
        log("error: %s %s is missing", kind, filename.c_str());
}

// The sound system's own libraries write their complaints about a missing device straight to
// standard error, many lines of them; the game says what matters in one line of its log instead.
class QuietStandardError
{
public:
    QuietStandardError()
    {
        // Flushing first sends text already buffered to the real standard error, not to the null
        // device. The redirection holds for the whole process, so output of other threads is
        // dropped too while it lasts.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardError()
    {
        // Anything still buffered must go out before the descriptor is restored, or the muted text
        // would appear after all.
        std::fflush(stderr);
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_saved = -1;
};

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
    // Used by the mixer's thread from the opening of the device to its closing.
    std::optional<PeakLimiter> limiter;

    // The channel still playing the effect of a handle, or -1.
    int channelOf(int handle) const;

    bool ensureOpen()
    {
        // The device is tried once: after a failure, later calls return false at once without
        // another attempt or log line.
        if (tried)
            return open;
        tried = true;
        // Kept outside the muted block, so that the message is logged after standard error is
        // back.
        std::string failure;
        {
            QuietStandardError quiet;
            if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
                failure = SDL_GetError();
            else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0)
                failure = Mix_GetError();
        }
        if (!failure.empty())
        {
            log("audio: no sound device (%s); playing silently", failure.c_str());
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        Mix_AllocateChannels(kMixingChannels);
        int rate = kFrequency, outputChannels = kChannels;
        Uint16 format = MIX_DEFAULT_FORMAT;
        // The limiter needs the values the device really runs at: the rate sets its release time
        // and the channel count its frame size.
        Mix_QuerySpec(&rate, &format, &outputChannels);
        // The device keeps the 16-bit format asked for; only rate and channels may differ.
        if (format == AUDIO_S16SYS)
        {
            limiter.emplace(kHeadroom, kCeiling, rate, outputChannels);
            Mix_SetPostMix(limitMix, &*limiter);
        }
        open = true;
        return true;
    }

    // Needs an open device, since Mix_LoadWAV converts the sound to the device's format. The map
    // owns the chunks until shutdown, and callers only borrow them. A failed load is not stored,
    // so the next call tries and logs again.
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
    // Never deleted, so it stays usable during static destruction; the device is closed by
    // shutdown alone.
    static Audio* audio = new Audio();
    return audio;
}

Audio::Audio() : m_backend(std::make_unique<Backend>())
{
}

// Defined here because the unique_ptr needs the complete Backend type to delete it.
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
    // The old track goes first, so a new file that fails to load leaves silence.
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
    // Music counts plays, so 1 means once; Mix_PlayChannel counts repeats, so there 0 means once.
    // In both, -1 repeats without end.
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
    // Mix_PlayingMusic stays true for paused music, hence the separate check.
    return m_backend->open && m_backend->music && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void Audio::setMusicVolume(float volume)
{
    // The volume is kept even while the device is closed, and playMusic applies it later.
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
    // Channel -1 asks for the first free one; when all are busy the call fails and the new effect
    // is not played.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kMixingChannels)
        return kNoSound;
    Mix_Volume(channel, toMixerVolume(b.effectsVolume));
    const int handle = b.nextHandle++;
    b.channelHandles[static_cast<size_t>(channel)] = handle;
    return handle;
}

// A handle is found only until its channel is reused. If handle 5 ended on channel 2 and handle 9
// now plays there, looking up 5 gives -1 and the newer sound is left alone.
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
    // Channel -1 sets every channel, so effects already playing change too; later ones get the
    // stored volume in playEffect.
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
    // Playback is halted before anything is freed, and stopMusic must run while open is still
    // true, or it would return early and keep the track.
    stopMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : b.effects)
        Mix_FreeChunk(chunk);
    b.effects.clear();
    // The limiter is unhooked and the device closed before it is destroyed, because the mixer's
    // thread calls into it until then.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    b.limiter.reset();
    b.open = false;
    // Lets the next call that needs the device open it again.
    b.tried = false;
}

} // namespace engine
