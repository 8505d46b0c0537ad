/*
 * Builds two background loops by stepping through a table of four chords and mixing pad, bass,
 * melody and percussion into one circular stereo buffer. Start times are multiples of the beat and
 * the buffer is a whole number of beats long, so tails that cross the end fold onto the opening in
 * time. Levels are scaled once, after those wrapped tails are in. Noise seeds come from the
 * position in the loop, so noise hits differ from each other while every build of a loop is alike.
 */
#include "engine/audio/SynthMusic.h"

#include "engine/audio/SynthKit.h"

#include <array>

namespace Ink::Synth {
namespace {

// Lower than the 0.6 peak of the battle effects.
constexpr float MUSIC_PEAK = 0.5f;
using Chord = std::array<float, 3>;

// No decay is set, so the chord holds full level until its last 0.3 s. Callers pass slightly more
// than the chord's length so that this fade overlaps the next chord's rise.
void Pad(SynthBuffer& b, double start, double duration, const Chord& chord, float gain) {
    const std::array<float, 3> pans{-0.3f, 0.f, 0.3f};
    for (size_t i = 0; i < chord.size(); ++i)
        b.Add(Note{.start = start, .duration = duration, .frequency = MidiToHz(chord[i]), .wave = Wave::Triangle,
                   .gain = gain, .pan = pans[i], .attack = 0.08f, .release = 0.3f});
}

void Hat(SynthBuffer& b, double start, float gain, uint32_t seed) {
    b.Add(Noise{.start = start, .duration = 0.05, .gain = gain, .pan = 0.25f, .decay = 0.015f, .release = 0.01f,
                .highPass = true, .seed = seed});
}

}  // namespace

AudioClipPtr MenuLoop(std::string name) {
    constexpr double BEAT = 0.5;
    const std::array<Chord, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<float, 4> roots{48, 45, 41, 43};
    // Four chords of two beats: 8 * 0.5 = 4 s. The length has to match the loop below, or the wrap
    // falls off the beat.
    SynthBuffer b(8 * BEAT, 2, true);
    for (size_t c = 0; c < chords.size(); ++c) {
        const double bar = 2 * BEAT * static_cast<double>(c);
        // The last pad starts at 3 s and lasts 1.25 s, so its final 0.25 s wraps under the first
        // chord, just like the other chord changes.
        Pad(b, bar, 2 * BEAT + 0.25, chords[c], 0.07f);
        for (int beat = 0; beat < 2; ++beat)
            b.Add(Note{.start = bar + beat * BEAT, .duration = 0.45, .frequency = MidiToHz(roots[c]), .wave = Wave::Soft,
                       .gain = 0.25f, .attack = 0.006f, .decay = 0.25f, .release = 0.08f});
        // Indexes into the chord, played as eighths an octave up: the first chord gives MIDI 72,
        // 76, 79, 76.
        const std::array<int, 4> pattern{0, 1, 2, 1};
        for (size_t e = 0; e < pattern.size(); ++e) {
            const double at = bar + static_cast<double>(e) * BEAT / 2;
            b.Add(Note{.start = at, .duration = 0.3, .frequency = MidiToHz(chords[c][static_cast<size_t>(pattern[e])] + 12.f),
                       .gain = 0.12f, .pan = e % 2 ? 0.35f : -0.35f, .attack = 0.004f, .decay = 0.12f, .release = 0.05f});
            // Only the off-beat eighths; the seeds run 101, 103, 105 and so on to 115 without a
            // repeat.
            if (e % 2) Hat(b, at, 0.025f, static_cast<uint32_t>(100 + 4 * c + e));
        }
    }
    b.Normalise(MUSIC_PEAK);
    return b.ToClip(std::move(name));
}

AudioClipPtr FightLoop(std::string name) {
    constexpr double BEAT = 0.4;
    constexpr double EIGHTH = BEAT / 2;
    const std::array<Chord, 4> chords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}};
    const std::array<float, 4> roots{45, 41, 48, 43};
    // Semitones above MIDI 69, so 3 plays MIDI 72; -1 is a rest.
    const std::array<std::array<int, 8>, 2> riffs{{{0, -1, 3, 5, -1, 7, 5, 3}, {0, -1, 3, 5, 7, 10, 7, 5}}};
    SynthBuffer b(16 * BEAT, 2, true);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const double barStart = 4 * BEAT * static_cast<double>(bar);
        Pad(b, barStart, 4 * BEAT + 0.1, chords[bar], 0.05f);
        // Three bars repeat the first riff, and the last bar takes the fuller one before the loop
        // returns.
        const auto& riff = riffs[bar == 3 ? 1 : 0];
        for (int e = 0; e < 8; ++e) {
            const double at = barStart + e * EIGHTH;
            // Eighths 2 and 6 jump an octave, so the first bar plays 45, 45, 57, 45 twice.
            const float bass = roots[bar] + (e % 4 == 2 ? 12.f : 0.f);
            b.Add(Note{.start = at, .duration = 0.18, .frequency = MidiToHz(bass), .wave = Wave::Soft, .gain = 0.22f,
                       .attack = 0.004f, .decay = 0.08f, .sustain = 0.3f, .release = 0.04f});
            if (riff[static_cast<size_t>(e)] >= 0)
                b.Add(Note{.start = at, .duration = 0.18, .frequency = MidiToHz(69.f + static_cast<float>(riff[static_cast<size_t>(e)])),
                           .wave = Wave::Soft, .gain = 0.12f, .pan = -0.2f, .attack = 0.005f, .decay = 0.1f, .sustain = 0.2f,
                           .release = 0.04f});
            if (e % 2) Hat(b, at, 0.06f, static_cast<uint32_t>(200 + 8 * bar + static_cast<size_t>(e)));
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * BEAT;
            b.Add(Note{.start = at, .duration = 0.25, .frequency = 130.f, .endFrequency = 45.f, .gain = 0.55f,
                       .attack = 0.002f, .decay = 0.09f, .release = 0.05f});
            // The drop above sounds on all four beats, the layers below only on beats 1 and 3
            // counted from 0, so the order around this line matters.
            if (beat % 2 == 0) continue;
            b.Add(Noise{.start = at, .duration = 0.15, .gain = 0.25f, .decay = 0.05f, .release = 0.03f, .smoothing = 0.4f,
                        .seed = static_cast<uint32_t>(300 + 4 * bar + static_cast<size_t>(beat))});
            b.Add(Note{.start = at, .duration = 0.1, .frequency = 190.f, .wave = Wave::Triangle, .gain = 0.15f,
                       .attack = 0.002f, .decay = 0.04f, .release = 0.03f});
        }
    }
    b.Normalise(MUSIC_PEAK);
    return b.ToClip(std::move(name));
}

}  // namespace Ink::Synth
