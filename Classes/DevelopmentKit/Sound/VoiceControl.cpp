/*
 * Plays the game's music and sound effects through the engine's audio layer, following the
 * player's two saved switches. Effects are chosen by id, and some are held back by a cool-down
 * that runs off only while handleUpdate is being called. Music follows a small state machine of
 * stopped, playing and paused, together with the last requested track. That pair lets resumeMusic
 * either continue a paused track or start one that was requested while music was off.
 */
#include "DevelopmentKit/Sound/VoiceControl.h"

#include "Common/Log/Logger.h"
#include "Engine/audio/Audio.h"
#include "Engine/io/UserDefault.h"

namespace
{

constexpr const char* kMusicKey = "Option_Music";
constexpr const char* kEffectKey = "Option_Effect";
constexpr float kMusicVolume = 0.8f;
// Works out to 7 as long as the combo ids are consecutive, which playMatchEffectWithBouns relies
// on as well.
constexpr int kMaxCombo = Sound::Combo7 - Sound::Combo1 + 1;

const char* const bgMusic[VoiceControl::kTrackCount] = {
    "music/beijingyinyue.mp3",
    "music/beijingyinyue.mp3",
    "music/beijingyinyue.mp3",
};

// The effect id is the index, so the order must follow the Sound ids; an entry inserted in the
// middle shifts each later sound.
const char* const gameEffectMusic[VoiceControl::kEffectCount] = {
    "anniu.mp3",
    "chumo.mp3",
    "kuang.mp3",
    "xingxing.mp3",
    "xingxing1.mp3",
    "xingxing2.mp3",
    "xingxing3.mp3",
    "baozha.mp3",
    "hengshu.mp3",
    "combo1.mp3",
    "combo2.mp3",
    "combo3.mp3",
    "combo4.mp3",
    "combo5.mp3",
    "combo6.mp3",
    "combo7.mp3",
    "jiaohuan.mp3",
    "bingchui.mp3",
    "shuaxin.mp3",
    "qiangzhijiaohuan.mp3",
    "xinguanka.mp3",
    "quanxiao.mp3",
    "good.mp3",
    "great.mp3",
    "awesonme.mp3",
    "monumental.mp3",
    "monumental.mp3",
    "diaoluo.mp3",
    "steptoline.mp3",
    "showtime.mp3",
    "bing1.mp3",
    "bing2.mp3",
    "dan1.mp3",
    "dan2.mp3",
    "suo.mp3",
    "gancao.mp3",
    "hechenghengshu.mp3",
    "hechengbaozha.mp3",
    "color_created.mp3",
    "fengmichansheng",
    "tishi.mp3",
    "shengli.mp3",
    "shengli.mp3",
    "shibai.mp3",
    "chuxian.mp3",
    "xiaoshi.mp3",
    "quanxiaojiaohuan.mp3",
    "bear01.mp3",
    "bear02.mp3",
    "chocolate.mp3",
};

// Board sounds that may be asked for by many pieces in one frame.
const struct
{
    int id;
    // Same unit as the dt given to handleUpdate, which is subtracted from it.
    float seconds;
} kCoolDowns[] = {{Sound::Drop, 0.06f}, {Sound::Line, 0.06f}, {Sound::IceOne, 0.1f}, {Sound::IceTwo, 0.1f}};

engine::Audio& audio()
{
    return *engine::Audio::getInstance();
}

} // namespace

const char* VoiceControl::musicFile(int index)
{
    return index >= 0 && index < kTrackCount ? bgMusic[index] : nullptr;
}

// Null for an id outside the table; playEffect turns that into a warning and plays nothing.
const char* VoiceControl::effectFile(int id)
{
    return id >= 0 && id < kEffectCount ? gameEffectMusic[id] : nullptr;
}

VoiceControl* VoiceControl::shared()
{
    // init runs inside the static's initialisation, so it must not call shared() itself.
    static VoiceControl* instance = []
    {
        auto* service = new VoiceControl();
        service->init();
        return service;
    }();
    return instance;
}

bool VoiceControl::init()
{
    for (const auto& coolDown : kCoolDowns)
        m_effectCoolTime[coolDown.id] = coolDown.seconds;
    // Needs the map filled just above. Starting at 0 lets each of these sounds play at once the
    // first time.
    for (const auto& [id, seconds] : m_effectCoolTime)
        m_effectCoolRemain[id] = 0;
    loadSettingData();
    setMusicVolume(kMusicVolume);
    return true;
}

void VoiceControl::loadSettingData()
{
    auto* settings = engine::UserDefault::getInstance();
    // The second argument is the default, so both switches are on until a choice has been saved.
    m_bMusicEnable = settings->getBoolForKey(kMusicKey, true);
    m_bEffectEnable = settings->getBoolForKey(kEffectKey, true);
}

// With 0.06 left and a dt of 0.0167, the fourth call takes the rest below zero and the sound may
// play again.
void VoiceControl::handleUpdate(float dt)
{
    for (auto& [id, remain] : m_effectCoolRemain)
        if (remain > 0)
            remain -= dt;
}

void VoiceControl::setMusicEnable(bool on)
{
    if (on == m_bMusicEnable)
        return;
    // Set before resumeMusic, which returns at once while the flag is still off.
    m_bMusicEnable = on;
    engine::UserDefault::getInstance()->setBoolForKey(kMusicKey, on);
    if (on)
        resumeMusic();
    else
        pauseMusic();
}

void VoiceControl::setEffectEnable(bool on)
{
    if (on == m_bEffectEnable)
        return;
    m_bEffectEnable = on;
    engine::UserDefault::getInstance()->setBoolForKey(kEffectKey, on);
    if (!on)
        stopAllEffect();
}

unsigned VoiceControl::playEffect(int id)
{
    // Comes before the cool-down, so a muted request does not use it up.
    if (!m_bEffectEnable || !m_bTempEffectEnable)
        return kNothingPlayed;
    const char* file = effectFile(id);
    if (!file)
    {
        Common::Logger::log_warn("no sound effect %d", id);
        return kNothingPlayed;
    }
    auto coolDown = m_effectCoolTime.find(id);
    // Ids without an entry here may overlap freely.
    if (coolDown != m_effectCoolTime.end())
    {
        float& remain = m_effectCoolRemain[id];
        if (remain > 0)
            return kNothingPlayed;
        remain = coolDown->second;
    }
    return static_cast<unsigned>(audio().playEffect(file, false));
}

unsigned VoiceControl::playMatchEffectWithBouns(int combo)
{
    if (combo < 1)
        return kNothingPlayed;
    // Combo 1 gives Combo1 and combo 3 gives Combo1 + 2; combo 12 is capped at 7 and gives Combo7.
    return playEffect(std::min(combo, kMaxCombo) + Sound::Combo1 - 1);
}

// The audio layer pauses and resumes effects all together only with the music; the music is put
// back as this service had it.
void VoiceControl::pauseEffect(unsigned handle)
{
    // The handle is the audio layer's int kept as unsigned, and the cast turns it back.
    audio().pauseEffect(static_cast<int>(handle));
}

void VoiceControl::resumeEffect(unsigned handle)
{
    if (m_bEffectEnable)
        audio().resumeEffect(static_cast<int>(handle));
}

void VoiceControl::stopEffect(unsigned handle)
{
    audio().stopEffect(static_cast<int>(handle));
}

void VoiceControl::pauseAllEffects()
{
    audio().pauseAll();
    if (m_nMusicState == MusicPlaying)
        audio().resumeMusic();
}

void VoiceControl::resumeAllEffects()
{
    if (!m_bEffectEnable)
        return;
    audio().resumeAll();
    // resumeAll also wakes music that was paused here, so it is paused again.
    if (m_nMusicState != MusicPlaying)
        audio().pauseMusic();
}

void VoiceControl::stopAllEffect()
{
    audio().stopAllEffects();
}
void VoiceControl::setEffectsVolume(float volume)
{
    audio().setEffectsVolume(volume);
}
float VoiceControl::getEffectsVolume() const
{
    return audio().getEffectsVolume();
}

void VoiceControl::playMusic(int index)
{
    // State and index are set before the checks. With music off, playMusic(1) leaves the state
    // stopped and the index 1, and switching music on later starts track 1 through resumeMusic.
    m_nMusicState = MusicStopped;
    m_nMusicIndex = index;
    const char* file = musicFile(index);
    if (!file)
    {
        Common::Logger::log_warn("no music track %d", index);
        return;
    }
    if (!m_bMusicEnable)
        return;
    audio().playMusic(file, true);
    m_nMusicState = MusicPlaying;
}

void VoiceControl::pauseMusic()
{
    // Stopped music must not become paused, or resumeMusic would resume it instead of starting the
    // stored track.
    if (m_nMusicState != MusicPlaying)
        return;
    audio().pauseMusic();
    m_nMusicState = MusicPaused;
}

void VoiceControl::resumeMusic()
{
    if (!m_bMusicEnable)
        return;
    if (m_nMusicState == MusicPaused)
    {
        audio().resumeMusic();
        m_nMusicState = MusicPlaying;
    }
    else if (m_nMusicState == MusicStopped && m_nMusicIndex >= 0)
    {
        playMusic(m_nMusicIndex);
    }
}

void VoiceControl::stopMusic()
{
    audio().stopMusic();
    // Without the -1, resumeMusic would start the stopped track again.
    m_nMusicIndex = -1;
    m_nMusicState = MusicStopped;
}

void VoiceControl::setMusicVolume(float volume)
{
    audio().setMusicVolume(volume);
}
float VoiceControl::getMusicVolume() const
{
    return audio().getMusicVolume();
}
