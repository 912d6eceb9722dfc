/*
 * Turns the three JSON tables of the sound folder into jobs that each write one MP3. The tables
 * are parsed at once, but notes are read and rendered only when a job runs, so a bad note shows up
 * as that job's error. Each job builds its notes, renders them, sets the level and encodes the
 * result. The jobs share one Sources object, which they only read and which their closures keep
 * alive.
 */
#include "sound/Score.h"

#include "sound/Mp3.h"
#include "sound/Synth.h"

#include <map>
#include <memory>
#include <sstream>

namespace bake::sound
{
namespace
{

// The default for effects, which a recipe can override with "loudness"; the music has no such
// override.
constexpr double kEffectLoudness = -17.0; // dBFS RMS
constexpr double kMusicLoudness = -19.0;
constexpr double kCeiling = -1.0; // dBFS peak: nothing clips after decoding
constexpr int kEffectKbps = 112;
constexpr int kMusicKbps = 128;
// In seconds: 0.004 at 44100 Hz is 176 samples at each end.
constexpr double kEdgeFade = 0.004;

using Instruments = std::map<std::string, Instrument>;

std::vector<double> numbers(const rapidjson::Value& v)
{
    std::vector<double> out;
    if (v.IsArray())
        for (const auto& x : v.GetArray())
            out.push_back(x.GetDouble());
    return out;
}

// A key that is left out keeps the default of the Instrument struct. If a name occurs twice, the
// later entry replaces the earlier one.
Instruments readInstruments(const rapidjson::Value& root)
{
    Instruments out;
    for (const auto& m : root.GetObject())
    {
        const rapidjson::Value& v = m.value;
        Instrument in;
        // Without this key the voice keeps its single default partial. An empty list, or a value
        // that is no array, leaves no partials, and then only the noise share can sound.
        if (v.HasMember("harmonics"))
            in.harmonics = numbers(v["harmonics"]);
        in.attack = numberOf(v, "attack", in.attack);
        in.decay = numberOf(v, "decay", in.decay);
        in.sustain = numberOf(v, "sustain", in.sustain);
        in.release = numberOf(v, "release", in.release);
        in.noise = numberOf(v, "noise", in.noise);
        in.noiseTone = numberOf(v, "noiseTone", in.noiseTone);
        in.pitchDrop = numberOf(v, "pitchDrop", in.pitchDrop);
        in.dropTime = numberOf(v, "dropTime", in.dropTime);
        in.vibratoRate = numberOf(v, "vibratoRate", in.vibratoRate);
        in.vibratoDepth = numberOf(v, "vibratoDepth", in.vibratoDepth);
        in.detune = numberOf(v, "detune", in.detune);
        out[m.name.GetString()] = in;
    }
    return out;
}

// An effect is a list of [start s, note, length s, instrument, velocity, glide semitones, pan].
bool effectNotes(const rapidjson::Value& recipe, const Instruments& instruments, std::vector<Note>& notes,
                 std::string& error)
{
    for (const auto& e : recipe["notes"].GetArray())
    {
        Note n;
        n.start = e[0].GetDouble();
        // The frequency is 0 for a name that cannot be read, "r" included, so an effect has no
        // rests: silence comes from the start times.
        n.frequency = noteFrequency(e[1].GetString());
        n.length = e[2].GetDouble();
        const auto in = instruments.find(e[3].GetString());
        if (in == instruments.end() || n.frequency <= 0.0)
        {
            error = std::string("unknown instrument or note: ") + e[3].GetString() + " " + e[1].GetString();
            return false;
        }
        // The note points into the map. Map nodes do not move, but the map has to outlive the
        // notes, which the job ensures by holding src.
        n.instrument = &in->second;
        // The first four items are required; velocity, glide and pan may be left off from the end.
        n.velocity = e.Size() > 4 ? e[4].GetDouble() : 1.0;
        n.glide = e.Size() > 5 ? e[5].GetDouble() : 0.0;
        n.pan = e.Size() > 6 ? e[6].GetDouble() : 0.0;
        notes.push_back(n);
    }
    return true;
}

// Music: each track has sections of text ("C5:1 E5+G5:0.5 r:2", lengths in beats), played in the
// order of the piece's form.
bool musicNotes(const rapidjson::Value& music, const Instruments& instruments, std::vector<Note>& notes,
                double& seconds, std::string& error)
{
    // With the defaults a beat is 60 / 120 = 0.5 s and a section 4 * 4 = 16 beats, so a form of
    // three sections lasts 24 s.
    const double beat = 60.0 / numberOf(music, "tempo", 120);
    const double sectionBeats = numberOf(music, "sectionBars", 4) * numberOf(music, "beatsPerBar", 4);
    const auto& form = music["form"];
    // The length comes from the form and not from the notes, so a track that ends early does not
    // shorten the loop.
    seconds = form.Size() * sectionBeats * beat;
    for (const auto& track : music["tracks"].GetArray())
    {
        const auto in = instruments.find(stringOf(track, "instrument"));
        if (in == instruments.end())
        {
            error = "unknown instrument " + stringOf(track, "instrument");
            return false;
        }
        const double gate = numberOf(track, "gate", 0.9), velocity = numberOf(track, "velocity", 0.8);
        const double pan = numberOf(track, "pan", 0.0);
        for (rapidjson::SizeType s = 0; s < form.Size(); ++s)
        {
            const auto section = track["sections"].FindMember(form[s].GetString());
            if (section == track["sections"].MemberEnd())
                continue; // the track rests in this section
            std::istringstream tokens(section->value.GetString());
            std::string token;
            double at = 0.0;
            while (tokens >> token)
            {
                const size_t colon = token.find(':');
                // A token without a colon lasts one beat. "E5+G5:0.5" is a chord: both notes start
                // at the same beat and last half a beat.
                const double beats = colon == std::string::npos ? 1.0 : std::stod(token.substr(colon + 1));
                std::istringstream chord(token.substr(0, colon));
                std::string pitch;
                while (std::getline(chord, pitch, '+'))
                {
                    // A rest adds no note, but its beats are still added to the position after the
                    // chord.
                    if (pitch == "r")
                        continue;
                    Note n;
                    n.frequency = noteFrequency(pitch);
                    if (n.frequency <= 0.0)
                    {
                        error = "unknown note " + pitch;
                        return false;
                    }
                    // Counted from the start of the section, so a short section does not pull the
                    // next one forward. In the second section (s = 1) of 16 beats, beat 2 at 0.5 s
                    // per beat starts at (16 + 2) * 0.5 = 9 s.
                    n.start = (s * sectionBeats + at) * beat;
                    // The gate shortens only the sounding part: at 0.9 a beat of 0.5 s is held for
                    // 0.45 s, and the next note still starts a full beat later.
                    n.length = beats * beat * gate;
                    n.velocity = velocity;
                    n.pan = pan;
                    n.instrument = &in->second;
                    notes.push_back(n);
                }
                at += beats;
            }
            // An overlong section would sound into the next one, so it is refused. The small
            // margin absorbs rounding when fractional beats are added up; a shorter section is
            // accepted.
            if (at > sectionBeats + 1e-6)
            {
                error = stringOf(track, "instrument") + " section " + form[s].GetString() +
                        " is longer than a section";
                return false;
            }
        }
    }
    return true;
}

// What the jobs need after soundJobs has returned. The documents must not be changed once jobs
// exist, since each effect job keeps a pointer into effects.
struct Sources
{
    rapidjson::Document instrumentsDoc, effects, music;
    Instruments instruments;
    std::string instrumentsText;
};

} // namespace

bool soundJobs(const Context& ctx, std::vector<Job>& jobs, std::vector<std::string>& files,
               std::string& error)
{
    auto src = std::make_shared<Sources>();
    const std::string dir = ctx.resourcesDir + "/sound/";
    // If a table fails to parse, neither jobs nor files has been touched yet.
    if (!parseJsonFile(dir + "instruments.json", src->instrumentsDoc, error) ||
        !parseJsonFile(dir + "effects.json", src->effects, error) ||
        !parseJsonFile(dir + "music.json", src->music, error))
        return false;
    src->instruments = readInstruments(src->instrumentsDoc);
    src->instrumentsText = jsonText(src->instrumentsDoc);
    const std::string out = ctx.packageDir + "/music/";

    for (const auto& e : src->effects.GetObject())
    {
        const std::string name = e.name.GetString();
        // Points into src->effects and stays valid because the closure below also captures src.
        const rapidjson::Value* recipe = &e.value;
        Job job;
        job.key = "music/" + name;
        // The whole instrument table goes into the hash, so an edit to any instrument changes the
        // hash of every sound, while an edit to one recipe changes only its own.
        job.inputHash = hashText(jsonText(*recipe), hashText(src->instrumentsText));
        job.outputs = {out + name};
        job.run = [src, recipe, path = out + name](std::string& err)
        {
            std::vector<Note> notes;
            if (!effectNotes(*recipe, src->instruments, notes, err))
                return false;
            // Zero seconds without wrapping lets the buffer grow to the end of the last release.
            Stereo s = render(notes, 0.0, false);
            levelTo(s, numberOf(*recipe, "loudness", kEffectLoudness), kCeiling);
            // The fade comes after levelling; it only lowers samples, so the peak ceiling still
            // holds.
            fadeEdges(s, kEdgeFade);
            return writeMp3(path, s, kEffectKbps, err);
        };
        jobs.push_back(std::move(job));
        files.push_back("music/" + name);
    }

    const std::string musicName = stringOf(src->music, "file", "beijingyinyue.mp3");
    Job job;
    job.key = "music/" + musicName;
    job.inputHash = hashText(jsonText(src->music), hashText(src->instrumentsText));
    job.outputs = {out + musicName};
    job.run = [src, path = out + musicName](std::string& err)
    {
        std::vector<Note> notes;
        double seconds = 0.0;
        if (!musicNotes(src->music, src->instruments, notes, seconds, err))
            return false;
        Stereo s = render(notes, seconds, true); // tails wrap to the start: the loop has no seam
        // No edge fade here: it would cut a dip into the loop at each repeat.
        levelTo(s, kMusicLoudness, kCeiling);
        return writeMp3(path, s, kMusicKbps, err);
    };
    jobs.push_back(std::move(job));
    files.push_back("music/" + musicName);
    return true;
}

} // namespace bake::sound
