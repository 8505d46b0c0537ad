#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Ink {

class RectTransform;
class Graphic;
class CanvasGroup;
class Selectable;
class LayoutGroup;
class Canvas;

/// Base of the canvas components. The UI passes walk the object tree every frame; a node's parts
/// are sorted afresh each time (only the per-class "is it a canvas component" answer is kept).
class UiBehaviour : public Component {
public:
    enum class Kind : uint8_t { Rect, Graphic, Group, Selectable, Layout, Canvas, Other };
    /// Which slot of UiParts this component fills.
    virtual Kind UiKind() const { return Kind::Other; }
};

/// The canvas components of one scene object (first of each kind), valid for the current call.
struct UiParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    LayoutGroup* layout = nullptr;
    Canvas* canvas = nullptr;
};

/// Sorts the live components of go into their slots; disabled ones are included.
UiParts UiPartsOf(const GameObject* go);

}  // namespace Ink
