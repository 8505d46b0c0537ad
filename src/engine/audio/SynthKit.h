#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ink::Synth {

enum class Wave { Sine, Triangle, Soft };  // Soft: a few odd harmonics, a rounded square

/// One enveloped oscillator note. Times in seconds, frequencies in Hz.
struct Note {
    double start = 0.0;
    double duration = 0.1;   // the release ends here
    float frequency = 440.f;
    float endFrequency = 0.f;  // exponential glide to this; 0 keeps the frequency
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float pan = 0.f;         // -1 left .. 1 right (stereo buffers)
    float attack = 0.004f;   // linear rise from silence
    float decay = 0.f;       // exponential time constant towards `sustain`; 0 holds full level
    float sustain = 0.f;
    float release = 0.02f;   // linear fall to silence at the end
    float vibratoHz = 0.f;
    float vibratoSemitones = 0.f;
};

/// An enveloped noise burst.
struct Noise {
    double start = 0.0;
    double duration = 0.05;
    float gain = 0.2f;
    float pan = 0.f;
    float attack = 0.001f;
    float decay = 0.02f;
    float release = 0.01f;
    float smoothing = 1.f;   // one-pole low-pass coefficient in (0, 1]; 1 keeps white noise
    bool highPass = false;   // removes the low end (hats, clicks)
    uint32_t seed = 1;
};

/// Hz of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float note);

/// While one lives on a thread, the SynthBuffers made there only measure: they hold no samples,
/// mixing into them does nothing, and ToClip gives a deferred clip of the right shape with no
/// samples. Running a recipe this way tells its clip's shape at almost no cost.
class MeasureOnly {
public:
    MeasureOnly();
    ~MeasureOnly();
    MeasureOnly(const MeasureOnly&) = delete;
    MeasureOnly& operator=(const MeasureOnly&) = delete;

private:
    bool m_previous;
};

/// A float sound being built at AUDIO_SAMPLE_RATE. A circular buffer wraps sounds that run past
/// its end to its start, so a music loop plays seamlessly.
class SynthBuffer {
public:
    /// Silence of the given length, mono (1) or stereo (2).
    SynthBuffer(double seconds, int channels, bool circular);

    /// Mixes a note in; the parts past the end are dropped, or wrapped when circular.
    void Add(const Note& note);
    /// Mixes a noise burst in, like Add(Note).
    void Add(const Noise& noise);
    /// Scales so the loudest sample reaches `peak` (a silent buffer stays silent).
    void Normalise(float peak);
    /// Length in seconds at AUDIO_SAMPLE_RATE.
    double LengthSeconds() const;
    /// A clip holding a copy of the samples.
    AudioClipPtr ToClip(std::string name) const;

private:
    void Write(int64_t frame, float value, float left, float right);

    std::vector<float> m_samples;
    int64_t m_frames;
    int m_channels;
    bool m_circular;
    bool m_measureOnly;
};

}  // namespace Ink::Synth
