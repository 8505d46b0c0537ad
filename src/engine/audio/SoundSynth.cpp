/*
 * Builds the game's sounds from code instead of loading them. A fixed table pairs each clip name
 * with a function that synthesises it; effects composed here layer notes and noise in a buffer and
 * pass through Finish, while battle sounds and music are forwarded to their own generators.
 * Generate runs a recipe once for its channels, rate and length, and returns a deferred clip that
 * runs the same recipe again for the samples. Both runs must therefore agree on the clip's shape.
 * Table order matters as well, as it separates effects from music.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/SynthBattle.h"
#include "engine/audio/SynthKit.h"
#include "engine/audio/SynthMusic.h"
#include "engine/base/Log.h"

#include <array>
#include <string>

namespace Ink {
namespace {

using namespace Synth;

// Shared by the recipes that end in Finish, so those effects are normalised to one level. The
// forwarded battle and music clips do not go through it here.
constexpr float EFFECT_PEAK = 0.6f;

// A pitched note with a soft octave above it, the basic "tone" of the menus.
void Chime(SynthBuffer& b, double start, double duration, float midi, Wave wave, float gain, float decay) {
    b.Add(Note{.start = start, .duration = duration, .frequency = MidiToHz(midi), .wave = wave,
               .gain = gain, .attack = 0.003f, .decay = decay, .release = 0.02f});
    // The upper note has a quarter of the gain and 60% of the decay, so the sound starts bright
    // and softens: gain 0.5 and decay 0.12 give 0.125 and 0.072.
    b.Add(Note{.start = start, .duration = duration, .frequency = MidiToHz(midi + 12.f), .wave = Wave::Sine,
               .gain = gain * 0.25f, .attack = 0.003f, .decay = decay * 0.6f, .release = 0.02f});
}

// Sine with inharmonic partials that die faster: a small bell.
void Bell(SynthBuffer& b, double start, double duration, float midi, float gain) {
    const float hz = MidiToHz(midi);
    // The fundamental's decay follows the duration, 0.245 for a bell of 0.7 seconds. The partials
    // keep short fixed decays, so a longer bell rings on as a nearly pure tone.
    b.Add(Note{.start = start, .duration = duration, .frequency = hz, .gain = gain, .attack = 0.002f,
               .decay = static_cast<float>(duration) * 0.35f, .release = 0.05f});
    b.Add(Note{.start = start, .duration = duration, .frequency = hz * 2.76f, .gain = gain * 0.3f, .attack = 0.002f,
               .decay = 0.08f, .release = 0.05f});
    b.Add(Note{.start = start, .duration = duration, .frequency = hz * 5.4f, .gain = gain * 0.1f, .attack = 0.002f,
               .decay = 0.04f, .release = 0.05f});
}

void Blip(SynthBuffer& b, double duration, float fromHz, float toHz, float decay) {
    b.Add(Note{.duration = duration, .frequency = fromHz, .endFrequency = toHz, .gain = 0.5f, .attack = 0.002f,
               .decay = decay, .release = 0.01f});
    // A quieter layer at half the frequency follows the same glide and gives the short sweep some
    // body.
    b.Add(Note{.duration = duration, .frequency = fromHz * 0.5f, .endFrequency = toHz * 0.5f, .wave = Wave::Triangle,
               .gain = 0.15f, .attack = 0.002f, .decay = decay, .release = 0.01f});
}

AudioClipPtr Finish(SynthBuffer& b, std::string_view name) {
    // Comes after all notes are added, because normalising needs the finished sum, and before the
    // buffer is turned into a clip.
    b.Normalise(EFFECT_PEAK);
    return b.ToClip(std::string(name));
}

AudioClipPtr Example(std::string_view name) {
    SynthBuffer b(0.3, 1, false);
    Chime(b, 0.0, 0.3, 81.f, Wave::Sine, 0.5f, 0.12f);
    return Finish(b, name);
}

AudioClipPtr ButtonPositive(std::string_view name) {
    // The buffer length equals the end of the last note, 0.06 + 0.15 = 0.21 seconds. Changing a
    // start or duration means changing this too; the other recipes here follow the same rule.
    SynthBuffer b(0.21, 1, false);
    Chime(b, 0.0, 0.09, 79.f, Wave::Triangle, 0.45f, 0.05f);
    Chime(b, 0.06, 0.15, 84.f, Wave::Triangle, 0.5f, 0.07f);
    return Finish(b, name);
}

AudioClipPtr ButtonNegative(std::string_view name) {
    SynthBuffer b(0.23, 1, false);
    // Falls seven semitones, from 76 to 69, where the positive button rises five.
    Chime(b, 0.0, 0.1, 76.f, Wave::Triangle, 0.45f, 0.06f);
    Chime(b, 0.07, 0.16, 69.f, Wave::Triangle, 0.5f, 0.08f);
    return Finish(b, name);
}

AudioClipPtr AutoButton(std::string_view name) {
    SynthBuffer b(0.06, 1, false);
    Blip(b, 0.06, 1600.f, 1100.f, 0.015f);
    return Finish(b, name);
}

AudioClipPtr UpgradeButton(std::string_view name) {
    SynthBuffer b(0.48, 1, false);
    const std::array<float, 4> notes{72.f, 76.f, 79.f, 84.f};
    for (size_t i = 0; i < notes.size(); ++i) {
        // The last note starts at 0.15 and lasts 0.33 seconds, filling the 0.48 second buffer,
        // while the earlier ones are cut to 0.16 and overlap their successors.
        const bool last = i + 1 == notes.size();
        Chime(b, 0.05 * static_cast<double>(i), last ? 0.33 : 0.16, notes[i], Wave::Soft, 0.35f, last ? 0.12f : 0.07f);
    }
    return Finish(b, name);
}

AudioClipPtr Talk(std::string_view name) {
    SynthBuffer b(0.06, 1, false);
    b.Add(Note{.duration = 0.06, .frequency = 290.f, .endFrequency = 330.f, .wave = Wave::Soft, .gain = 0.5f,
               .attack = 0.004f, .decay = 0.03f, .release = 0.012f});
    // Both ends of this glide are three times those of the first note, so it stays a third
    // harmonic throughout.
    b.Add(Note{.duration = 0.06, .frequency = 870.f, .endFrequency = 990.f, .gain = 0.12f, .attack = 0.004f,
               .decay = 0.02f, .release = 0.012f});
    return Finish(b, name);
}

AudioClipPtr NewRecord(std::string_view name) {
    SynthBuffer b(0.95, 1, false);
    const std::array<float, 3> run{79.f, 84.f, 88.f};
    // Starts at 0, 0.09 and 0.18 seconds, so the held note at 0.27 falls on the next step of the
    // same rhythm.
    for (size_t i = 0; i < run.size(); ++i) Chime(b, 0.09 * static_cast<double>(i), 0.14, run[i], Wave::Soft, 0.35f, 0.08f);
    b.Add(Note{.start = 0.27, .duration = 0.68, .frequency = MidiToHz(91.f), .wave = Wave::Triangle, .gain = 0.4f,
               .attack = 0.01f, .decay = 0.3f, .sustain = 0.3f, .release = 0.2f, .vibratoHz = 6.f, .vibratoSemitones = 0.15f});
    // A quiet chord beneath the lead. It shares the lead's start and duration, so both finish with
    // the buffer at 0.95 seconds.
    for (float midi : {72.f, 76.f, 79.f})
        b.Add(Note{.start = 0.27, .duration = 0.68, .frequency = MidiToHz(midi), .wave = Wave::Triangle, .gain = 0.12f,
                   .attack = 0.03f, .decay = 0.4f, .sustain = 0.2f, .release = 0.25f});
    return Finish(b, name);
}

AudioClipPtr PrizeBoxCoins(std::string_view name) {
    SynthBuffer b(0.45, 1, false);
    Chime(b, 0.0, 0.08, 83.f, Wave::Sine, 0.45f, 0.05f);
    Chime(b, 0.07, 0.38, 88.f, Wave::Sine, 0.5f, 0.12f);
    // Starts during the second chime and ends with it at 0.45 seconds.
    Bell(b, 0.15, 0.3, 95.f, 0.12f);
    return Finish(b, name);
}

AudioClipPtr PrizeBoxTopReward(std::string_view name) {
    SynthBuffer b(1.25, 1, false);
    const std::array<float, 6> run{72.f, 76.f, 79.f, 84.f, 88.f, 91.f};
    // Six notes 0.045 seconds apart put the last at 0.225, and the chord and noise follow one step
    // later at 0.27.
    for (size_t i = 0; i < run.size(); ++i) Chime(b, 0.045 * static_cast<double>(i), 0.2, run[i], Wave::Sine, 0.3f, 0.08f);
    for (float midi : {72.f, 76.f, 79.f, 84.f})
        b.Add(Note{.start = 0.27, .duration = 0.98, .frequency = MidiToHz(midi), .wave = Wave::Triangle, .gain = 0.14f,
                   .attack = 0.02f, .decay = 0.5f, .sustain = 0.15f, .release = 0.3f});
    // The seed is written out here, as in the other noise recipe, so the recipe passes identical
    // settings on both runs.
    b.Add(Noise{.start = 0.27, .duration = 0.5, .gain = 0.06f, .attack = 0.01f, .decay = 0.15f, .release = 0.1f,
                .highPass = true, .seed = 7});
    return Finish(b, name);
}

AudioClipPtr PrizeBoxKeyUnlocked(std::string_view name) {
    SynthBuffer b(0.6, 1, false);
    // A very short noise burst and a 2200 Hz tick form the click; two bells then rise from 88 to
    // 95.
    b.Add(Noise{.duration = 0.03, .gain = 0.35f, .decay = 0.008f, .release = 0.005f, .smoothing = 0.6f,
                .highPass = true, .seed = 3});
    b.Add(Note{.duration = 0.04, .frequency = 2200.f, .gain = 0.15f, .attack = 0.001f, .decay = 0.01f, .release = 0.01f});
    Bell(b, 0.08, 0.25, 88.f, 0.35f);
    Bell(b, 0.17, 0.43, 95.f, 0.35f);
    return Finish(b, name);
}

AudioClipPtr ProgressRewardTargetHit(std::string_view name) {
    SynthBuffer b(0.7, 1, false);
    Bell(b, 0.0, 0.7, 84.f, 0.5f);
    return Finish(b, name);
}

AudioClipPtr CoinWidgetTallyUp(std::string_view name) {
    SynthBuffer b(0.05, 1, false);
    Blip(b, 0.05, 1800.f, 2400.f, 0.015f);
    return Finish(b, name);
}

AudioClipPtr CoinWidgetTallyDown(std::string_view name) {
    SynthBuffer b(0.05, 1, false);
    // Glides downward and lies lower than the tally-up blip, with the same length and decay, so
    // the direction of the pitch tells the two apart.
    Blip(b, 0.05, 1400.f, 1000.f, 0.015f);
    return Finish(b, name);
}

// These wrappers give the generators the signature that Recipe::make needs, turning the view into
// a string on the way.
AudioClipPtr Shot(std::string_view name) { return ShotClip(std::string(name)); }
AudioClipPtr Hit(std::string_view name) { return HitClip(std::string(name)); }
AudioClipPtr SwordSwing(std::string_view name) { return SwordSwingClip(std::string(name)); }
AudioClipPtr PlatformBreak(std::string_view name) { return PlatformBreakClip(std::string(name)); }
AudioClipPtr CrewFall(std::string_view name) { return CrewFallClip(std::string(name)); }
AudioClipPtr Victory(std::string_view name) { return VictoryClip(std::string(name)); }
AudioClipPtr Defeat(std::string_view name) { return DefeatClip(std::string(name)); }
AudioClipPtr MusicMenu(std::string_view name) { return MenuLoop(std::string(name)); }
AudioClipPtr MusicMain(std::string_view name) { return FightLoop(std::string(name)); }

// A plain function pointer keeps the table constexpr, and the names are views of string literals,
// which live as long as the program.
struct Recipe {
    std::string_view name;
    AudioClipPtr (*make)(std::string_view);
};

// Effects first, then the music loops (the last MUSIC_LOOPS entries).
constexpr size_t MUSIC_LOOPS = 2;
// The music loops must stay last, at indices 20 and 21, since IsMusicLoop goes by position. A new
// loop goes at the end with MUSIC_LOOPS raised; a new effect goes before them. The array size must
// match the list, because spare entries would have a null make.
constexpr std::array<Recipe, 22> RECIPES{{
    {"Example", Example},
    {"ButtonPositive", ButtonPositive},
    {"ButtonNegative", ButtonNegative},
    {"AutoButton", AutoButton},
    {"UpgradeButton", UpgradeButton},
    {"Talk", Talk},
    {"NewRecord", NewRecord},
    {"PrizeBoxCoins", PrizeBoxCoins},
    {"PrizeBoxTopReward", PrizeBoxTopReward},
    {"PrizeBoxKeyUnlocked", PrizeBoxKeyUnlocked},
    {"ProgressRewardTargetHit", ProgressRewardTargetHit},
    {"CoinWidgetTallyUp", CoinWidgetTallyUp},
    {"CoinWidgetTallyDown", CoinWidgetTallyDown},
    {"Shot", Shot},
    {"Hit", Hit},
    {"SwordSwing", SwordSwing},
    {"PlatformBreak", PlatformBreak},
    {"CrewFall", CrewFall},
    {"Victory", Victory},
    {"Defeat", Defeat},
    {"MusicMenu", MusicMenu},
    {"MusicMain", MusicMain},
}};

// Derived from RECIPES at compile time, so names and order cannot drift apart. Its static storage
// keeps the span from KnownNames valid.
constexpr std::array<std::string_view, RECIPES.size()> NAMES = [] {
    std::array<std::string_view, RECIPES.size()> names{};
    for (size_t i = 0; i < RECIPES.size(); ++i) names[i] = RECIPES[i].name;
    return names;
}();

// Matches the exact, case-sensitive name and returns a pointer into RECIPES itself, which
// IsMusicLoop needs for its address comparison.
const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : RECIPES)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

std::span<const std::string_view> SoundSynth::KnownNames() { return NAMES; }

bool SoundSynth::IsKnown(std::string_view name) { return FindRecipe(name) != nullptr; }

bool SoundSynth::IsMusicLoop(std::string_view name) {
    const Recipe* r = FindRecipe(name);
    // With 22 recipes and two loops, this tests whether the entry lies at index 20 or later.
    return r && r >= &RECIPES[RECIPES.size() - MUSIC_LOOPS];
}

AudioClipPtr SoundSynth::Generate(std::string_view name) {
    if (const Recipe* r = FindRecipe(name)) {
        AudioClipPtr shape;
        {
            // Lives just for this inner block, so the later run inside the deferred clip is not
            // covered by it.
            Synth::MeasureOnly measure;
            shape = r->make(name);
        }
        if (!shape) return nullptr;
        return AudioClip::CreateDeferred(std::string(name), shape->Channels(), shape->SampleRate(), shape->FrameCount(),
                                         [make = r->make, n = std::string(name)] { return make(n); });
    }
    Log::Warning("SoundSynth: no recipe for clip '" + std::string(name) + "'; it stays silent");
    // AudioMixer::Play turns a null clip into an invalid voice id, so an unknown name leads to
    // silence, not a failure.
    return nullptr;
}

}  // namespace Ink
