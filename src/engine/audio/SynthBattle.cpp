/*
 * Mixes each battle effect from a few enveloped tones and noise bursts into a mono clip. Every
 * recipe takes the same path: make a non-circular SynthBuffer as long as the effect, add layers at
 * absolute times in any order, then let Done scale and export the result. The recipes share no
 * state, and their fixed noise seeds make a repeated call mix the same sound. Whatever runs past
 * the buffer's length is cut, so a layer's start plus duration has to fit the seconds given to the
 * constructor.
 */
#include "engine/audio/SynthBattle.h"

#include <array>

#include "engine/audio/SynthKit.h"

namespace Ink::Synth {
namespace {

// The loudest sample of every clip here. Since Done scales to it, a recipe's gains only set the
// balance between its layers.
constexpr float PEAK = 0.6f;

AudioClipPtr Done(SynthBuffer& b, std::string name) {
    b.Normalise(PEAK);
    return b.ToClip(std::move(name));
}

// A tone with a quieter octave above: the stings' voice.
void Horn(SynthBuffer& b, double start, double duration, float midi, float gain) {
    b.Add(Note{.start = start, .duration = duration, .frequency = MidiToHz(midi), .wave = Wave::Soft, .gain = gain,
               .attack = 0.01f, .decay = 0.25f, .sustain = 0.45f, .release = 0.06f});
    // Twelve semitones double the frequency, so MIDI 72 at about 523 Hz gets a partner at about
    // 1047 Hz. Its shorter decay and lower sustain make the brightness fade before the body of the
    // tone.
    b.Add(Note{.start = start, .duration = duration, .frequency = MidiToHz(midi + 12.f), .wave = Wave::Triangle,
               .gain = gain * 0.3f, .attack = 0.01f, .decay = 0.15f, .sustain = 0.2f, .release = 0.05f});
}

}  // namespace

AudioClipPtr ShotClip(std::string name) {
    SynthBuffer b(0.2, 1, false);
    // The string's twang, then the arrow's hiss.
    b.Add(Note{.duration = 0.12, .frequency = 330.f, .endFrequency = 180.f, .wave = Wave::Triangle, .gain = 0.5f,
               .attack = 0.001f, .decay = 0.035f, .release = 0.02f});
    // Ends at 0.01 + 0.19 = 0.2 s, exactly the buffer's length, so the release finishes instead of
    // being cut.
    b.Add(Noise{.start = 0.01, .duration = 0.19, .gain = 0.25f, .attack = 0.02f, .decay = 0.06f, .release = 0.04f,
                .smoothing = 0.5f, .highPass = true, .seed = 11});
    return Done(b, std::move(name));
}

AudioClipPtr HitClip(std::string name) {
    SynthBuffer b(0.18, 1, false);
    // The pitch drops exponentially: halfway through, at 0.08 s, it is sqrt(170 * 55), about 97
    // Hz.
    b.Add(Note{.duration = 0.16, .frequency = 170.f, .endFrequency = 55.f, .gain = 0.6f, .attack = 0.001f,
               .decay = 0.05f, .release = 0.03f});
    b.Add(Noise{.duration = 0.07, .gain = 0.4f, .attack = 0.001f, .decay = 0.018f, .release = 0.02f,
                .smoothing = 0.35f, .seed = 12});
    return Done(b, std::move(name));
}

AudioClipPtr SwordSwingClip(std::string name) {
    SynthBuffer b(0.24, 1, false);
    // Air swelling and dying away: the blade passing.
    b.Add(Noise{.duration = 0.24, .gain = 0.35f, .attack = 0.09f, .decay = 0.05f, .release = 0.08f,
                .smoothing = 0.25f, .seed = 13});
    // A brighter, quieter layer inside the swell. It peaks at 0.06 + 0.04 = 0.1 s, just after the
    // main layer's peak at 0.09 s.
    b.Add(Noise{.start = 0.06, .duration = 0.14, .gain = 0.12f, .attack = 0.04f, .decay = 0.03f, .release = 0.05f,
                .smoothing = 0.7f, .highPass = true, .seed = 14});
    return Done(b, std::move(name));
}

AudioClipPtr PlatformBreakClip(std::string name) {
    SynthBuffer b(0.55, 1, false);
    b.Add(Noise{.duration = 0.03, .gain = 0.5f, .attack = 0.001f, .decay = 0.01f, .release = 0.01f, .seed = 15});
    b.Add(Noise{.duration = 0.5, .gain = 0.4f, .attack = 0.002f, .decay = 0.14f, .release = 0.08f,
                .smoothing = 0.15f, .seed = 16});
    b.Add(Note{.duration = 0.3, .frequency = 95.f, .endFrequency = 40.f, .gain = 0.45f, .attack = 0.002f,
               .decay = 0.09f, .release = 0.05f});
    // Splinters falling after the crack.
    const std::array<double, 4> debris{0.07, 0.13, 0.2, 0.29};
    // Each splinter gets its own seed, 17 to 20; a shared seed would repeat one identical click.
    for (size_t i = 0; i < debris.size(); ++i)
        b.Add(Noise{.start = debris[i], .duration = 0.03, .gain = 0.18f, .attack = 0.001f, .decay = 0.008f,
                    .release = 0.01f, .smoothing = 0.6f, .highPass = true, .seed = 17 + static_cast<uint32_t>(i)});
    return Done(b, std::move(name));
}

AudioClipPtr CrewFallClip(std::string name) {
    SynthBuffer b(0.5, 1, false);
    b.Add(Note{.duration = 0.34, .frequency = 440.f, .endFrequency = 150.f, .wave = Wave::Soft, .gain = 0.35f,
               .attack = 0.01f, .decay = 0.2f, .sustain = 0.3f, .release = 0.05f});
    // The landing starts at 0.34 s, the moment the falling tone's release ends. The noise below
    // shares that start, so the three times have to change together.
    b.Add(Note{.start = 0.34, .duration = 0.15, .frequency = 120.f, .endFrequency = 50.f, .gain = 0.55f,
               .attack = 0.001f, .decay = 0.04f, .release = 0.03f});
    b.Add(Noise{.start = 0.34, .duration = 0.08, .gain = 0.25f, .attack = 0.001f, .decay = 0.02f, .release = 0.02f,
                .smoothing = 0.3f, .seed = 21});
    return Done(b, std::move(name));
}

AudioClipPtr VictoryClip(std::string name) {
    SynthBuffer b(1.1, 1, false);
    const std::array<float, 3> rise{72.f, 76.f, 79.f};
    // Notes start 0.11 s apart but last 0.14 s, so each overlaps the next by 0.03 s. The closing
    // chord takes the next slot, 3 * 0.11 = 0.33 s, and its 0.77 s fill the buffer to 1.1 s.
    for (size_t i = 0; i < rise.size(); ++i) Horn(b, 0.11 * static_cast<double>(i), 0.14, rise[i], 0.4f);
    for (float midi : {72.f, 76.f, 79.f, 84.f}) Horn(b, 0.33, 0.77, midi, 0.22f);
    return Done(b, std::move(name));
}

AudioClipPtr DefeatClip(std::string name) {
    SynthBuffer b(1.2, 1, false);
    const std::array<float, 4> fall{67.f, 66.f, 65.f, 64.f};
    for (size_t i = 0; i < fall.size(); ++i) {
        // The last note starts at 3 * 0.22 = 0.66 s and is held for 0.54 s, up to the buffer's end
        // at 1.2 s. The earlier ones stop 0.02 s before their successor.
        const bool last = i + 1 == fall.size();
        b.Add(Note{.start = 0.22 * static_cast<double>(i), .duration = last ? 0.54 : 0.2, .frequency = MidiToHz(fall[i]),
                   .wave = Wave::Triangle, .gain = 0.45f, .attack = 0.01f, .decay = 0.2f, .sustain = 0.4f,
                   .release = 0.08f, .vibratoHz = last ? 5.f : 0.f, .vibratoSemitones = last ? 0.25f : 0.f});
        b.Add(Note{.start = 0.22 * static_cast<double>(i), .duration = last ? 0.54 : 0.2,
                   .frequency = MidiToHz(fall[i] - 12.f), .wave = Wave::Soft, .gain = 0.15f, .attack = 0.01f,
                   .decay = 0.2f, .sustain = 0.3f, .release = 0.08f});
    }
    return Done(b, std::move(name));
}

}  // namespace Ink::Synth
