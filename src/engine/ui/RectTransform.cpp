/*
 * Computes an element's rectangle and its matrix to screen pixels from the parent's. Setters only
 * store a value and raise the dirty flag; rect() and the screen queries keep giving the last
 * result until EngineUpdate, or EngineSetRoot for a root, runs. A parent has to be updated before
 * its children, since they take its rectangle and matrix as input.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/UiGeometry.h"

namespace Ink {

INK_REGISTER_TYPE(RectTransform);

namespace {
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) { if (Assign(m_anchorMin, v)) MarkDirty(); }
void RectTransform::SetAnchorMax(Vector2 v) { if (Assign(m_anchorMax, v)) MarkDirty(); }
void RectTransform::SetPivot(Vector2 v) { if (Assign(m_pivot, v)) MarkDirty(); }
void RectTransform::SetSizeDelta(Vector2 v) { if (Assign(m_sizeDelta, v)) MarkDirty(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { if (Assign(m_anchoredPosition, v)) MarkDirty(); }

void RectTransform::SetStretch() {
    SetAnchorMin({0.f, 0.f});
    SetAnchorMax({1.f, 1.f});
    SetSizeDelta({0.f, 0.f});
    SetAnchoredPosition({0.f, 0.f});
}

void RectTransform::SetFixed(Vector2 anchor, Vector2 size, Vector2 offset, Vector2 pivot) {
    // Equal anchors span nothing, so the size delta set below is the whole size.
    SetAnchorMin(anchor);
    SetAnchorMax(anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(offset);
    SetPivot(pivot);
}

Rect RectTransform::ScreenRect() const { return UiGeometry::Bounds(m_rect, m_toScreen); }

Vector2 RectTransform::ScreenCenter() const { return UiGeometry::Apply(m_toScreen, m_rect.Center()); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    return UiGeometry::Contains(m_rect, m_toScreen, screen);
}

bool RectTransform::EngineUpdate(const Rect& parentRect, const glm::mat3& parentToScreen) {
    const Transform* t = transform();
    const Vector3 scale = t->localScale();
    const Quaternion rotation = t->localRotation();
    // Scale and rotation live in the Transform, which does not raise m_dirty, so they are compared
    // with the values seen last time.
    if (!m_dirty && parentRect == m_seenParentRect && parentToScreen == m_seenParentMatrix && scale == m_seenScale &&
        rotation == m_seenRotation)
        return false;
    m_dirty = false;
    m_seenParentRect = parentRect;
    m_seenParentMatrix = parentToScreen;
    m_seenScale = scale;
    m_seenRotation = rotation;

    const Vector2 parentMin{parentRect.x, parentRect.y};
    const Vector2 parentSize{parentRect.width, parentRect.height};
    const Vector2 anchorLow = parentMin + m_anchorMin * parentSize;
    const Vector2 anchorHigh = parentMin + m_anchorMax * parentSize;
    // A parent 800 wide with anchors 0 to 1 and size delta -20 gives 780; with pivot 0.5 and no
    // offset the low edge is 400 - 390 = 10.
    const Vector2 size = anchorHigh - anchorLow + m_sizeDelta;
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * m_pivot + m_anchoredPosition;
    const Vector2 low = pivotPoint - size * m_pivot;
    m_rect = Rect(low.x, low.y, size.x, size.y);
    // m_rect itself stays unturned and unscaled. The turn and scale about the pivot are applied
    // first, then the parent's matrix.
    m_toScreen = parentToScreen * UiGeometry::AboutPivot(pivotPoint, Quat::ToEuler(rotation).z, {scale.x, scale.y});
    ++s_layoutCount;
    return true;
}

bool RectTransform::EngineSetRoot(const Rect& rect, const glm::mat3& toScreen) {
    // A root's rectangle is given, not derived from anchors, so the inputs are compared with the
    // stored results directly.
    if (!m_dirty && rect == m_rect && toScreen == m_toScreen) return false;
    m_dirty = false;
    m_rect = rect;
    m_toScreen = toScreen;
    // Children compare against what they saw, so a changed root reaches them without a flag.
    ++s_layoutCount;
    return true;
}

}  // namespace Ink
