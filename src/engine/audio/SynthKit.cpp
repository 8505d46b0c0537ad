/*
 * Turns note and noise descriptions into samples and packs them as an audio clip. Each Add
 * computes one sound sample by sample, as an oscillator or filtered noise times an envelope, and
 * Write sums it into a buffer that starts silent, so sounds may be added in any order. Normalise
 * belongs after the last Add and before ToClip. A per-thread flag, read once when a buffer is
 * made, decides whether that buffer holds samples or only its shape.
 */
#include "engine/audio/SynthKit.h"

#include "engine/audio/AudioFormat.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ink::Synth {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Per thread, so measuring on one thread does not affect buffers made on another.
thread_local bool t_measureOnly = false;

float Oscillator(Wave wave, double phase) {
    const double x = TWO_PI * phase;
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(x));
        case Wave::Triangle: {
            const double p = phase - std::floor(phase);
            // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back; phase 0.25 gives 0.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        }
        case Wave::Soft:
            return static_cast<float>((std::sin(x) + std::sin(3.0 * x) * 0.2 + std::sin(5.0 * x) * 0.07) / 1.15);
    }
    return 0.f;
}

// The release multiplies whatever level the attack or decay has left, so the end fades smoothly
// from any level. With attack 0.001, decay 0.05 and sustain 0, the level at 0.051 s is 1/e, about
// 0.37. A zero attack or release never reaches its division.
float Envelope(double t, double duration, float attack, float decay, float sustain, float release) {
    float level = 1.f;
    if (t < attack) level = static_cast<float>(t / attack);
    if (decay > 0.f && t >= attack)
        level = sustain + (1.f - sustain) * static_cast<float>(std::exp(-(t - attack) / decay));
    const double untilEnd = duration - t;
    if (untilEnd < release) level *= static_cast<float>(std::max(0.0, untilEnd / release));
    return level;
}

void PanGains(float pan, float& left, float& right) {
    // Equal-power panning: the squares of the two gains sum to 1. Pan 0 gives about 0.707 on both
    // sides, and -1 gives left 1 and right 0.
    const double angle = (std::clamp(pan, -1.f, 1.f) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

}  // namespace

// Keeping the earlier value lets guards nest: when an inner one ends, the outer one still
// measures.
MeasureOnly::MeasureOnly() : m_previous(t_measureOnly) { t_measureOnly = true; }
MeasureOnly::~MeasureOnly() { t_measureOnly = m_previous; }

float MidiToHz(float note) { return static_cast<float>(440.0 * std::pow(2.0, (note - 69.0) / 12.0)); }

// At least one frame is kept even for a zero length, so the modulo in Write never divides by zero.
// The flag is copied, so a buffer keeps its mode after the guard is gone.
SynthBuffer::SynthBuffer(double seconds, int channels, bool circular)
    : m_frames(std::max<int64_t>(1, std::llround(seconds * AUDIO_SAMPLE_RATE))),
      m_channels(channels),
      m_circular(circular),
      m_measureOnly(t_measureOnly) {
    if (!m_measureOnly) m_samples.assign(static_cast<size_t>(m_frames * channels), 0.f);
}

double SynthBuffer::LengthSeconds() const { return static_cast<double>(m_frames) / AUDIO_SAMPLE_RATE; }

// Requires a frame of zero or more, as only the far end is handled. In a buffer of 100 frames,
// frame 103 lands on 3 when circular and is dropped otherwise.
void SynthBuffer::Write(int64_t frame, float value, float left, float right) {
    if (m_circular)
        frame %= m_frames;
    else if (frame >= m_frames)
        return;
    if (m_channels == 1) {
        m_samples[static_cast<size_t>(frame)] += value;
    } else {
        m_samples[static_cast<size_t>(2 * frame)] += value * left;
        m_samples[static_cast<size_t>(2 * frame + 1)] += value * right;
    }
}

void SynthBuffer::Add(const Note& note) {
    if (m_measureOnly) return;
    const int64_t first = std::llround(note.start * AUDIO_SAMPLE_RATE);
    const int64_t count = std::llround(note.duration * AUDIO_SAMPLE_RATE);
    const double glide = note.endFrequency > 0.f ? std::log(note.endFrequency / note.frequency) : 0.0;
    float left, right;
    PanGains(note.pan, left, right);
    double phase = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / AUDIO_SAMPLE_RATE;
        double hz = note.frequency * std::exp(glide * t / note.duration);
        if (note.vibratoSemitones > 0.f)
            hz *= std::pow(2.0, note.vibratoSemitones * std::sin(TWO_PI * note.vibratoHz * t) / 12.0);
        const float env = Envelope(t, note.duration, note.attack, note.decay, note.sustain, note.release);
        Write(first + i, Oscillator(note.wave, phase) * env * note.gain, left, right);
        // Phase is accumulated instead of taken from hz * t, because hz changes during a glide or
        // vibrato and the product would give a wrong pitch. Keeping only the fraction preserves
        // precision.
        phase += hz / AUDIO_SAMPLE_RATE;
        phase -= std::floor(phase);
    }
}

void SynthBuffer::Add(const Noise& noise) {
    if (m_measureOnly) return;
    const int64_t first = std::llround(noise.start * AUDIO_SAMPLE_RATE);
    const int64_t count = std::llround(noise.duration * AUDIO_SAMPLE_RATE);
    float left, right;
    PanGains(noise.pan, left, right);
    Random::Generator random(noise.seed);
    float smooth = 0.f, slow = 0.f;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / AUDIO_SAMPLE_RATE;
        // Moves part of the way to a new random value: 1 jumps straight to it, 0.25 goes a quarter
        // of the way, which dulls the noise.
        smooth += noise.smoothing * (random.Range(-1.f, 1.f) - smooth);
        // This slower follower holds mostly the low end, so subtracting it leaves the highs.
        slow += 0.05f * (smooth - slow);
        const float value = noise.highPass ? smooth - slow : smooth;
        const float env = Envelope(t, noise.duration, noise.attack, noise.decay, 0.f, noise.release);
        Write(first + i, value * env * noise.gain, left, right);
    }
}

void SynthBuffer::Normalise(float peak) {
    float loudest = 0.f;
    for (float s : m_samples) loudest = std::max(loudest, std::fabs(s));
    // Avoids dividing by zero, and is also the exit for a measuring buffer, which has no samples.
    if (loudest <= 0.f) return;
    const float k = peak / loudest;
    for (float& s : m_samples) s *= k;
}

AudioClipPtr SynthBuffer::ToClip(std::string name) const {
    if (m_measureOnly)
        return AudioClip::CreateDeferred(std::move(name), m_channels, AUDIO_SAMPLE_RATE, static_cast<uint32_t>(m_frames), nullptr);
    return AudioClip::Create(std::move(name), m_samples, m_channels, AUDIO_SAMPLE_RATE);
}

}  // namespace Ink::Synth
