#pragma once
#include "engine/ui/ClipPlayer.h"

namespace Ink {

/// A scripted sequence (timeline) of keyframes over its branch, stepped on scaled game time: the
/// global time scale slows, freezes and resumes it.
class SequencePlayer : public ClipPlayer {
public:
    template <class B>
    static void Reflect(B& b) { ClipPlayer::Reflect(b); }

protected:
    float FrameDelta() const override;
};

}  // namespace Ink
