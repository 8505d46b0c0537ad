#pragma once
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Ink {

/// One pointer's event as the canvas event system delivers it. Valid for the handler call only.
struct PointerEventData {
    int pointerId = 0;             // finger id of the contact (the mouse is finger 0 on desktop)
    Vector2 position{0.f};         // screen pixels, origin bottom-left
    Vector2 pressPosition{0.f};    // where the pointer went down
    Ref<GameObject> pointerPress;  // the object that took the down (none before it is known)
    Ref<GameObject> hit;           // top-most raycast target under the pointer now (may be none)
};

/// Components that take the pointer-down of the element they sit on (or of an element below it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Receives the pointer-up of a press its object took, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// Receives a click: a press and a release over the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace Ink
