/*
 * Fills a new mixer with the project's groups and the four snapshots that AudioManager switches
 * between.
 */
#include "audio/AudioMixerLayout.h"

#include <cassert>

#include "audio/ProjectAudioChannels.h"
#include "engine/audio/AudioMixer.h"

namespace TamAudio {

void AudioMixerLayout::Build(Ink::AudioMixer& mixer) {
    assert(mixer.GroupCount() == Ink::GROUP_EFFECTS + 1 && "AudioMixerLayout::Build: pass a freshly made mixer");
    // Indices follow the order of adding, so these calls must stay in the order of the
    // ProjectAudioChannels constants.
    [[maybe_unused]] const int example = mixer.AddGroup("Example", Ink::GROUP_EFFECTS);
    [[maybe_unused]] const int example2 = mixer.AddGroup("Example2", Ink::GROUP_EFFECTS);
    assert(example == ProjectAudioChannels::CHANNEL_EXAMPLE && example2 == ProjectAudioChannels::CHANNEL_EXAMPLE2);
    // Gains of master, music, effects; the project groups follow effects through their parent.
    mixer.AddSnapshot({SNAPSHOT_ALL, {1.f, 1.f, 1.f}});
    // Master stays at 1 in every snapshot, so sound sent directly to it is not muted by either
    // switch.
    mixer.AddSnapshot({SNAPSHOT_NONE, {1.f, 0.f, 0.f}});
    mixer.AddSnapshot({SNAPSHOT_MUSIC, {1.f, 1.f, 0.f}});
    mixer.AddSnapshot({SNAPSHOT_SFX, {1.f, 0.f, 1.f}});
}

}  // namespace TamAudio
