#pragma once
#include "engine/audio/AudioClip.h"

#include <string>

namespace Ink::Synth {

/// Calm menu loop: 120 bpm, two bars, stereo, seamless.
AudioClipPtr MenuLoop(std::string name);
/// Driving fight loop: 150 bpm, four bars, stereo, seamless.
AudioClipPtr FightLoop(std::string name);

}  // namespace Ink::Synth
