/*
 * Mixes notes into two float channels and then measures and scales the result. render fixes the
 * buffer length and adds the voices one by one, each shaped by its envelope. Overlapping voices
 * add up without a limit, so the mix can pass 1.0 until levelTo brings it under the ceiling.
 * Nothing is kept between calls, and the same notes give the same samples, noise included.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bake::sound
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

// Gain at time t for a key released at length. The release starts from the level reached at that
// moment, so a note let go halfway through its attack fades from 0.5 and does not jump. The fall
// is quadratic: halfway through the release a quarter of that level is left.
double envelope(const Instrument& in, double t, double length)
{
    auto held = [&](double u)
    {
        // With an attack or decay of zero its test is never true, so the division by it is not
        // reached.
        if (u < in.attack)
            return u / in.attack;
        if (u < in.attack + in.decay)
            return 1.0 - (1.0 - in.sustain) * (u - in.attack) / in.decay;
        return in.sustain;
    };
    if (t < length)
        return held(t);
    const double level = held(length);
    const double r = (t - length) / std::max(1e-4, in.release);
    return r >= 1.0 ? 0.0 : level * (1.0 - r) * (1.0 - r);
}

double voiceSeconds(const Note& n)
{
    return n.length + n.instrument->release;
}

void addNote(const Note& n, std::vector<float>& left, std::vector<float>& right, bool wrap)
{
    const Instrument& in = *n.instrument;
    const size_t total = left.size();
    // A start before zero is moved to the first frame.
    const size_t first = size_t(std::max(0.0, n.start) * kSampleRate);
    const size_t count = size_t(voiceSeconds(n) * kSampleRate);
    // Constant-power panning: the squares of both gains add up to velocity squared. At pan 0 each
    // side gets 0.707, at pan 1 the left gets 0 and the right 1. The pan has to stay within -1..1
    // for the roots to exist.
    const double gainL = n.velocity * std::sqrt(0.5 * (1.0 - n.pan));
    const double gainR = n.velocity * std::sqrt(0.5 * (1.0 + n.pan));
    double norm = 0.0;
    for (double h : in.harmonics)
        norm += std::fabs(h);
    // Dividing by the sum of the amplitudes keeps the partials within -1..1; with no partials the
    // tone is silent.
    norm = norm > 0 ? 1.0 / norm : 0.0;
    double phaseA = 0.0, phaseB = 0.0, lowpass = 0.0;
    // Seeded from pitch and start, so the noise is the same in every bake but differs between
    // notes.
    uint32_t seed = uint32_t(n.frequency * 1000.0) + uint32_t(first) * 2654435761u + 1u;
    const double tone = std::clamp(in.noiseTone, 0.01, 1.0);
    const double detune = std::pow(2.0, in.detune / 1200.0);
    for (size_t i = 0; i < count; ++i)
    {
        size_t at = first + i;
        if (at >= total)
        {
            if (!wrap)
                break;
            at %= total;
        }
        const double t = double(i) / kSampleRate;
        const double env = envelope(in, t, n.length);
        double semis = n.glide * std::min(1.0, t / std::max(1e-4, n.length));
        if (in.pitchDrop != 0.0)
            semis -= in.pitchDrop * std::min(1.0, t / in.dropTime);
        if (in.vibratoDepth > 0.0)
            semis += in.vibratoDepth * std::sin(2 * kPi * in.vibratoRate * t) * std::min(1.0, t / 0.15);
        const double f = n.frequency * std::pow(2.0, semis / 12.0);
        // Phases are counted in turns and built up step by step, so a glide or vibrato bends the
        // pitch without a jump. Dropping whole turns changes nothing, since the partials are whole
        // multiples, and keeps the numbers small.
        phaseA += f / kSampleRate;
        phaseB += f * detune / kSampleRate;
        phaseA -= std::floor(phaseA);
        phaseB -= std::floor(phaseB);
        double v = 0.0;
        for (size_t k = 0; k < in.harmonics.size(); ++k)
        {
            // The limit is 19845 Hz, so a voice at 440 Hz keeps 45 partials (19800 Hz) and drops
            // the 46th.
            if ((k + 1) * f > kSampleRate * 0.45)
                break; // keep partials below the Nyquist limit
            v += in.harmonics[k] * (std::sin(2 * kPi * (k + 1) * phaseA) +
                                    (in.detune != 0.0 ? std::sin(2 * kPi * (k + 1) * phaseB) : 0.0));
        }
        v *= norm * (in.detune != 0.0 ? 0.5 : 1.0);
        if (in.noise > 0.0)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 2^24 - 1, are mapped to -1 up to just below 1.
            const double white = (seed >> 8) / double(1u << 23) - 1.0;
            // A one-pole low-pass: each sample moves by the share tone towards the new value, so a
            // small tone gives dark noise.
            lowpass += tone * (white - lowpass);
            const double shaped = tone >= 0.99 ? white - lowpass * 0.7 : lowpass;
            v = v * (1.0 - in.noise) + shaped * in.noise * 1.6;
        }
        v *= env;
        left[at] += float(v * gainL);
        right[at] += float(v * gainR);
    }
}

} // namespace

Stereo render(const std::vector<Note>& notes, double seconds, bool wrap)
{
    // With wrap the length stays exactly as asked, since tails go back to the start; otherwise the
    // latest release can extend it.
    double end = seconds;
    if (!wrap)
        for (const Note& n : notes)
            end = std::max(end, n.start + voiceSeconds(n));
    const size_t frames = size_t(std::ceil(end * kSampleRate));
    Stereo out{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    for (const Note& n : notes)
        if (n.instrument && n.frequency > 0.0)
            addNote(n, out.left, out.right, wrap);
    return out;
}

double peakOf(const Stereo& s)
{
    double peak = 0.0;
    for (size_t i = 0; i < s.frames(); ++i)
        peak = std::max({peak, double(std::fabs(s.left[i])), double(std::fabs(s.right[i]))});
    return peak;
}

double rmsOf(const Stereo& s)
{
    // Loudness of what sounds: frames quieter than -60 dB of the peak are not counted.
    const double floor = peakOf(s) * 0.001;
    double sum = 0.0;
    size_t counted = 0;
    for (size_t i = 0; i < s.frames(); ++i)
    {
        // The mean of both channels decides whether a frame counts, but the sum takes the mean of
        // their squares: 0.4 and 0 give m = 0.2 and add 0.08.
        const double m = 0.5 * (double(s.left[i]) + double(s.right[i]));
        if (std::fabs(m) < floor)
            continue;
        sum += 0.5 * (double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i]);
        ++counted;
    }
    return counted ? std::sqrt(sum / double(counted)) : 0.0;
}

void levelTo(Stereo& s, double rmsDb, double ceilingDb)
{
    const double rms = rmsOf(s), peak = peakOf(s);
    if (rms <= 0.0 || peak <= 0.0)
        return;
    double gain = std::pow(10.0, rmsDb / 20.0) / rms;
    // The smaller gain wins, so a peaky sound can stay quieter than its target. For RMS 0.05, peak
    // 0.5, -17 dB and a -1 dB ceiling, loudness asks for 2.83 but the peak allows 1.78.
    gain = std::min(gain, std::pow(10.0, ceilingDb / 20.0) / peak);
    for (size_t i = 0; i < s.frames(); ++i)
    {
        s.left[i] = float(s.left[i] * gain);
        s.right[i] = float(s.right[i] * gain);
    }
}

void fadeEdges(Stereo& s, double seconds)
{
    // Capped at half the buffer so that the two fades do not overlap; at zero the loop, and its
    // division by n, does not run.
    const size_t n = std::min(s.frames() / 2, size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i)
    {
        const float g = float(i) / float(n);
        s.left[i] *= g;
        s.right[i] *= g;
        s.left[s.frames() - 1 - i] *= g;
        s.right[s.frames() - 1 - i] *= g;
    }
}

double noteFrequency(const std::string& name)
{
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return 0.0;
    int semis = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semis, ++at;
    else if (name[at] == 'b')
        --semis, ++at;
    if (at >= name.size())
        return 0.0;
    const int octave = std::atoi(name.c_str() + at);
    // Octaves start at C: "A4" gives 5 * 12 + 9 = 69 and so 440 Hz, "Bb3" gives 4 * 12 + 10 = 58
    // and about 233 Hz.
    const int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace bake::sound
