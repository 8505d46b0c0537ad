/*
 * Registers the player type and steps its clip by unscaled time.
 */
#include "engine/ui/VideoPlayer.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

INK_REGISTER_TYPE(VideoPlayer);

float VideoPlayer::FrameDelta() const { return Time::unscaledDeltaTime(); }

}  // namespace Ink
