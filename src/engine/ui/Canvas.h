#pragma once
#include "engine/base/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

/// A screen-space overlay: the root of a tree of canvas elements drawn over the 3D scene. Root
/// canvases draw in ascending sort order (ties: the one enabled first draws first); a canvas
/// below another canvas is drawn as part of its parent's tree.
class Canvas : public UiBehaviour {
public:
    Kind UiKind() const override { return Kind::Canvas; }
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    /// Canvas units per screen pixel inverted: screen pixels = canvas units × scaleFactor.
    float scaleFactor() const;
    /// Size of the canvas's rectangle in canvas units (the screen divided by the scale factor).
    Vector2 RectSize() const;
    /// True when no canvas lies above this one.
    bool IsRootCanvas() const;

    template <class B>
    static void Reflect(B& b) { b.Field("m_sortingOrder", &Canvas::m_sortingOrder); }

private:
    int m_sortingOrder = 0;
};

}  // namespace Ink
