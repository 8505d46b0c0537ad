#pragma once
#include "engine/ui/ClipPlayer.h"

namespace Ink {

/// Stands in for a video on a panel: its clip (the moving picture, e.g. a scrolling strip and a
/// playhead) runs on real time, as a video does whatever the game's time scale, between Play and
/// Pause.
class VideoPlayer : public ClipPlayer {
public:
    template <class B>
    static void Reflect(B& b) { ClipPlayer::Reflect(b); }

protected:
    float FrameDelta() const override;
};

}  // namespace Ink
