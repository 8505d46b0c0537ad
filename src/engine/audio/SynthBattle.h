#pragma once
#include "engine/audio/AudioClip.h"

#include <string>

namespace Ink::Synth {

/// The battle's effects, mono and short: a bow shot, a hit, a sword swing, a breaking platform,
/// a falling crew member, and the win and lose stings.
AudioClipPtr ShotClip(std::string name);
AudioClipPtr HitClip(std::string name);
AudioClipPtr SwordSwingClip(std::string name);
AudioClipPtr PlatformBreakClip(std::string name);
AudioClipPtr CrewFallClip(std::string name);
AudioClipPtr VictoryClip(std::string name);
AudioClipPtr DefeatClip(std::string name);

}  // namespace Ink::Synth
