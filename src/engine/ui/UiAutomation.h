#pragma once
// Finding and pressing canvas elements by object name, for tests and the autoplay. Click goes
// through the event system at once; Tap queues scripted input, so the press takes the real
// input path over the next frames.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"

namespace Ink {

class Button;
class Text;

namespace UiAutomation {

/// First object of that name in the loaded scenes, depth first in sibling order; null if none.
GameObject* Find(const std::string& name, bool includeInactive = false);
/// The button on the active object of that name, or null.
Button* FindButton(const std::string& name);
/// The text label on the active object of that name, or null.
Text* FindText(const std::string& name);
/// Centre of the object's rectangle in screen pixels (its parent's for an object without one).
Vector2 ScreenCenter(const GameObject* go);
/// Presses and releases at the centre of the object now. True when the press reached it: the
/// top-most target there is the object or lies below it (a covered or hidden object gives false).
bool Click(GameObject* go);
bool Click(const std::string& name);
/// Queues a scripted tap at the object's centre: down on frame, up on the frame after. False when
/// there is no active object of that name.
bool Tap(const std::string& name, uint64_t frame = ScriptedInput::NEXT_FRAME, int pointer = 0);
/// Names of the active objects that take pointer presses (what Tap can press), in scene order,
/// each once.
std::vector<std::string> TappableNames();
/// Queues a scripted press held at the object's centre: down on frame, up frames later. False
/// when there is no active object of that name.
bool Hold(const std::string& name, uint64_t frames, uint64_t frame = ScriptedInput::NEXT_FRAME, int pointer = 0);

}  // namespace UiAutomation
}  // namespace Ink
