/*
 * Registers the sequence type and steps it by the engine's frame delta time.
 */
#include "engine/ui/SequencePlayer.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

INK_REGISTER_TYPE(SequencePlayer);

float SequencePlayer::FrameDelta() const { return Time::deltaTime(); }

}  // namespace Ink
