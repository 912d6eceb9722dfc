// A small synthesiser: additive voices with envelopes, pitch glides, vibrato and filtered noise,
// mixed into a stereo buffer. Everything is described by data (Score.h reads it from JSON).
#pragma once

#include <string>
#include <vector>

namespace bake::sound
{

constexpr int kSampleRate = 44100;

struct Instrument
{
    std::vector<double> harmonics{1.0};                               // amplitude of partial 1, 2, 3, ...
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1; // seconds, level 0..1
    double noise = 0.0;                                               // share of noise in the voice
    double noiseTone = 0.5;                                           // 0 dark .. 1 bright
    double pitchDrop = 0.0; // semitones the pitch falls over `dropTime` (drums)
    double dropTime = 0.05;
    double vibratoRate = 0.0, vibratoDepth = 0.0; // Hz, semitones
    double detune = 0.0;                          // cents between the two copies of the voice (chorus)
};

struct Note
{
    double start = 0.0;     // seconds
    double length = 0.1;    // seconds until release
    double frequency = 440; // Hz
    double velocity = 1.0;
    double glide = 0.0; // semitones reached at the end of `length`
    double pan = 0.0;   // -1 left .. 1 right
    const Instrument* instrument = nullptr;
};

struct Stereo
{
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
};

// Renders the notes into `seconds` of sound. With `wrap`, what rings past the end is added to the
// start, so that the buffer repeats without a seam.
Stereo render(const std::vector<Note>& notes, double seconds, bool wrap);

double peakOf(const Stereo& s);
double rmsOf(const Stereo& s);
// Scales to the target loudness (RMS, dBFS) but never above the peak ceiling (dBFS).
void levelTo(Stereo& s, double rmsDb, double ceilingDb);
// Short fades at both ends so that the first and last sample are silent.
void fadeEdges(Stereo& s, double seconds);

double noteFrequency(const std::string& name); // "A4" = 440, "C#5", "Bb3"; 0 for a rest or an unknown name

} // namespace bake::sound
