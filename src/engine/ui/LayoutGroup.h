#pragma once
#include <cstdint>

#include "engine/render/TextStyle.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

class RectTransform;
struct Rect;

/// Places the active children of its element. Runs in the layout pass before the children are
/// laid out; it writes their rect settings only where they differ, so a steady layout stays clean.
class LayoutGroup : public UiBehaviour {
public:
    Kind UiKind() const override { return Kind::Layout; }
    /// Writes the children's anchors, pivot-relative offsets and sizes inside rect (canvas units).
    virtual void Arrange(const Rect& rect) = 0;

    /// Padding inside the element: left, right, top, bottom.
    Vector4 padding() const { return m_padding; }
    void SetPadding(Vector4 p) { m_padding = p; }
    void SetChildAlignment(TextAlign a) { m_childAlignment = a; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_padding", &LayoutGroup::m_padding).Field("m_childAlignment", &LayoutGroup::m_childAlignment);
    }

protected:
    /// Puts child's rectangle at (left, top) offsets from the inner top-left corner with size.
    static void Place(RectTransform* child, float x, float yFromTop, Vector2 size, const Rect& inner);

    Vector4 m_padding{0.f};
    TextAlign m_childAlignment = TextAlign::UpperLeft;
};

/// A row or a column: children one after another with spacing; with force-expand along an axis
/// they share (main axis) or fill (cross axis) the inner size, otherwise they keep their size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void Arrange(const Rect& rect) override;
    void SetSpacing(float s) { m_spacing = s; }
    void SetChildForceExpand(bool width, bool height) {
        m_childForceExpandWidth = width;
        m_childForceExpandHeight = height;
    }

    template <class B>
    static void Reflect(B& b) {
        LayoutGroup::Reflect(b);
        b.Field("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing)
            .Field("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth)
            .Field("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
    float m_spacing = 0.f;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Cells of one size in rows from the upper left, as many columns as fit (or a fixed count).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    void Arrange(const Rect& rect) override;
    void SetCellSize(Vector2 s) { m_cellSize = s; }
    void SetSpacing(Vector2 s) { m_spacing = s; }
    void SetConstraint(Constraint c, int count) {
        m_constraint = c;
        m_constraintCount = count;
    }

    template <class B>
    static void Reflect(B& b) {
        LayoutGroup::Reflect(b);
        b.Field("m_cellSize", &GridLayoutGroup::m_cellSize)
            .Field("m_spacing", &GridLayoutGroup::m_spacing)
            .Field("m_constraint", &GridLayoutGroup::m_constraint)
            .Field("m_constraintCount", &GridLayoutGroup::m_constraintCount);
    }

private:
    Vector2 m_cellSize{100.f, 100.f};
    Vector2 m_spacing{0.f, 0.f};
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace Ink
