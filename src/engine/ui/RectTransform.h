#pragma once
#include <glm/mat3x3.hpp>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

/// Layout of a canvas element, next to its Transform: anchors inside the parent's rectangle, a
/// pivot, a size and an offset. The rectangle is recomputed only when one of these, the parent's
/// rectangle, or the Transform's local scale or rotation changed. The Transform's position is not
/// used on a canvas; scale and z rotation turn and grow the element about its pivot.
class RectTransform : public UiBehaviour {
public:
    Kind UiKind() const override { return Kind::Rect; }

    /// Anchors as fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right).
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    /// Point of the own rectangle that the offset places and the rotation turns about (0..1).
    Vector2 pivot() const { return m_pivot; }
    /// Size added to the anchored span, canvas units (the size itself when the anchors meet).
    Vector2 sizeDelta() const { return m_sizeDelta; }
    /// Offset of the pivot from the anchor reference point, canvas units.
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Fills the parent: anchors 0..1, no size delta, no offset.
    void SetStretch();
    /// Anchors meet at anchor; the element is size big with its pivot at offset from there.
    void SetFixed(Vector2 anchor, Vector2 size, Vector2 offset = {0.f, 0.f}, Vector2 pivot = {0.5f, 0.5f});

    /// Last computed rectangle in the element's own frame (canvas units); see toScreen.
    const Rect& rect() const { return m_rect; }
    /// Maps the element's frame to screen pixels (origin bottom-left).
    const glm::mat3& toScreen() const { return m_toScreen; }
    /// Axis-aligned bounds of the rectangle in screen pixels.
    Rect ScreenRect() const;
    Vector2 ScreenCenter() const;
    /// True when the screen point (pixels) lies inside the possibly turned rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    /// Rectangle recomputations since start-up or the last reset (benchmarks and tests).
    static int64_t LayoutCount() { return s_layoutCount; }
    static void ResetLayoutCount() { s_layoutCount = 0; }

    /// Engine: recomputes from the parent's rectangle and frame when anything changed; true if it did.
    bool EngineUpdate(const Rect& parentRect, const glm::mat3& parentToScreen);
    /// Engine: a root canvas's rectangle, set from the screen and the scale factor.
    bool EngineSetRoot(const Rect& rect, const glm::mat3& toScreen);

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_anchorMin", &RectTransform::m_anchorMin)
            .Field("m_anchorMax", &RectTransform::m_anchorMax)
            .Field("m_pivot", &RectTransform::m_pivot)
            .Field("m_sizeDelta", &RectTransform::m_sizeDelta)
            .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition);
    }

private:
    void MarkDirty() { m_dirty = true; }

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.f, 100.f};
    Vector2 m_anchoredPosition{0.f, 0.f};

    bool m_dirty = true;
    Rect m_rect;
    glm::mat3 m_toScreen{1.f};
    Rect m_seenParentRect{0.f, 0.f, -1.f, -1.f};
    glm::mat3 m_seenParentMatrix{0.f};
    Vector3 m_seenScale{1.f};
    Quaternion m_seenRotation{1.f, 0.f, 0.f, 0.f};

    static inline int64_t s_layoutCount = 0;
};

/// The element's rectangle and frame: its own RectTransform's, or the nearest parent's for a plain
/// object (which then covers its parent).
struct UiFrame {
    Rect rect;
    glm::mat3 toScreen{1.f};
};

}  // namespace Ink
