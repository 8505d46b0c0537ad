#pragma once
// Building canvas trees in code (tests, benchmarks, generated UI).
#include <string>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

namespace Ink {

class Canvas;
class RectTransform;

namespace UiBuild {

/// A root canvas object with a scaler of the default reference resolution.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
/// A child element with a RectTransform: anchors meet at anchor, size canvas units, pivot at offset.
GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor = {0.5f, 0.5f},
                    Vector2 size = {100.f, 100.f}, Vector2 offset = {0.f, 0.f});
/// A child element stretched over its parent.
GameObject* Stretched(const std::string& name, Transform* parent);
RectTransform* RectOf(GameObject* go);

}  // namespace UiBuild
}  // namespace Ink
