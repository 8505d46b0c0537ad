/*
 * Turns padding, alignment and spacing into anchors, sizes and offsets on the child rects. Each
 * Arrange walks the children twice: once to count or sum them, because alignment needs the size of
 * the whole block, and once to place them. Both walks use ForEachLaidChild, so they agree on which
 * children take part. Place writes through the RectTransform setters, which mark a child dirty
 * only when a value changes.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Ink {

INK_REGISTER_TYPE(HorizontalLayoutGroup);
INK_REGISTER_TYPE(VerticalLayoutGroup);
INK_REGISTER_TYPE(GridLayoutGroup);
static const bool s_constraintNames = EnumNames<GridLayoutGroup::Constraint>::Register(
    {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});

namespace {

// Visits direct children only. A skipped child takes no slot, so the ones after it close the gap.
template <class F>
void ForEachLaidChild(const Transform* t, F&& f) {
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* go = t->GetChild(i)->gameObject();
        if (go->IsDestroyed() || !go->activeSelf()) continue;
        if (RectTransform* r = go->GetComponent<RectTransform>()) f(r);
    }
}

// Offset of a block of length used inside available along one axis for the alignment's column or row
// (0 start, 1 middle, 2 end).
float AlignOffset(int slot, float available, float used) {
    // A block larger than the space gives a negative offset: 140 in 100 starts at -20 in the
    // middle slot.
    return slot == 0 ? 0.f : slot == 1 ? (available - used) * 0.5f : available - used;
}

// The y axis points up, so bottom padding moves the origin while top padding only shortens the
// height: 200x100 with padding 10, 20, 5, 15 gives origin (10, 15) and size 170x80.
Rect Inner(const Rect& r, const Vector4& p) {
    return Rect(r.x + p.x, r.y + p.w, r.width - p.x - p.y, r.height - p.z - p.w);
}

}  // namespace

void LayoutGroup::Place(RectTransform* child, float x, float yFromTop, Vector2 size, const Rect& inner) {
    // Anchors at the group's top-left corner, so the offset is independent of the group's size.
    child->SetAnchorMin({0.f, 1.f});
    child->SetAnchorMax({0.f, 1.f});
    child->SetSizeDelta(size);
    const Vector2 pivot = child->pivot();
    // Adds the left padding through inner.x but no top padding, so callers include that in
    // yFromTop. With yFromTop 10, height 40 and pivot 0.5, y is -10 - 40 + 20 = -30.
    child->SetAnchoredPosition({inner.x + x + pivot.x * size.x, -yFromTop - size.y + pivot.y * size.y});
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect) {
    const Rect local(0.f, 0.f, rect.width, rect.height);
    Rect inner = Inner(local, m_padding);
    int count = 0;
    float used = 0.f;
    ForEachLaidChild(transform(), [&](RectTransform* r) {
        used += m_vertical ? r->sizeDelta().y : r->sizeDelta().x;
        ++count;
    });
    if (count == 0) return;
    const float mainAvailable = m_vertical ? inner.height : inner.width;
    const bool expandMain = m_vertical ? m_childForceExpandHeight : m_childForceExpandWidth;
    const bool expandCross = m_vertical ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float spacing = m_spacing * static_cast<float>(count - 1);
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each.
    const float share = (mainAvailable - spacing) / static_cast<float>(count);
    // The block then fills the axis exactly and the alignment offset becomes 0.
    if (expandMain) used = mainAvailable - spacing;
    const int column = static_cast<int>(m_childAlignment) % 3, row = static_cast<int>(m_childAlignment) / 3;
    float pos = AlignOffset(m_vertical ? row : column, mainAvailable, used + spacing);
    // Offsets from the group's top-left corner: padding already applied, x measured from the left.
    const float top = m_padding.z;
    ForEachLaidChild(transform(), [&](RectTransform* r) {
        Vector2 size = r->sizeDelta();
        // References into the local copy, so a forced size reaches both Place and the advance of
        // pos.
        float& mainSize = m_vertical ? size.y : size.x;
        float& crossSize = m_vertical ? size.x : size.y;
        if (expandMain) mainSize = share;
        const float crossAvailable = m_vertical ? inner.width : inner.height;
        if (expandCross) crossSize = crossAvailable;
        const float cross = AlignOffset(m_vertical ? column : row, crossAvailable, crossSize);
        if (m_vertical) Place(r, cross, top + pos, size, inner);
        else Place(r, pos, top + cross, size, inner);
        pos += mainSize + m_spacing;
    });
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    const Rect inner = Inner(Rect(0.f, 0.f, rect.width, rect.height), m_padding);
    int count = 0;
    ForEachLaidChild(transform(), [&](RectTransform*) { ++count; });
    if (count == 0) return;
    const int fixed = std::max(1, m_constraintCount);
    // In the flexible case n cells have n - 1 gaps, so one spacing is added before dividing: (320
    // + 10) / (100 + 10) = 3 columns. A fixed row count rounds up: 7 children in 3 rows need 3
    // columns.
    int columns = 1;
    if (m_constraint == Constraint::FixedColumnCount) columns = fixed;
    else if (m_constraint == Constraint::FixedRowCount) columns = (count + fixed - 1) / fixed;
    else columns = std::max(1, static_cast<int>(std::floor((inner.width + m_spacing.x) / (m_cellSize.x + m_spacing.x))));
    // With few children, only the columns in use count for the alignment.
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    const float usedW = static_cast<float>(columns) * m_cellSize.x + static_cast<float>(columns - 1) * m_spacing.x;
    const float usedH = static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y;
    const int column = static_cast<int>(m_childAlignment) % 3, row = static_cast<int>(m_childAlignment) / 3;
    const float x0 = AlignOffset(column, inner.width, usedW);
    const float y0 = m_padding.z + AlignOffset(row, inner.height, usedH);
    int index = 0;
    ForEachLaidChild(transform(), [&](RectTransform* r) {
        const int cx = index % columns, cy = index / columns;
        Place(r, x0 + static_cast<float>(cx) * (m_cellSize.x + m_spacing.x),
              y0 + static_cast<float>(cy) * (m_cellSize.y + m_spacing.y), m_cellSize, inner);
        ++index;
    });
}

}  // namespace Ink
