/*
 * Lays out, draws and hit-tests canvas trees by walking transforms recursively, handing each child
 * the frame (rectangle plus to-screen matrix) resolved for its parent. The layout walk stores
 * frames in the rect components, and the draw and raycast walks read them back, so both entry
 * points sort the canvases and run the layout first. All three walks skip hidden objects with
 * their whole subtree. The canvas list is the shared state: ascending order for drawing, reversed
 * for hit tests, so the top-most canvas answers first.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"
#include "engine/world/InputSystem.h"
#include "engine/world/RenderSystem.h"

namespace Ink {
namespace {

// The rectangle is in canvas units and the matrix takes it back to pixels: a 1920x1080 screen at
// scale factor 2 gives 960x540 units, and the corner (960, 540) maps to pixel (1920, 1080). The
// scale factor must not be zero.
UiFrame RootFrame(const Canvas* canvas) {
    const RenderSystem& rs = RenderSystem::Get();
    const float s = canvas->scaleFactor();
    UiFrame f;
    f.rect = Rect(0.f, 0.f, static_cast<float>(rs.ScreenWidth()) / s, static_cast<float>(rs.ScreenHeight()) / s);
    f.toScreen = UiGeometry::Scaling({s, s});
    return f;
}

// The frame of an element: its own rectangle, or the parent's for an object without one.
UiFrame FrameOf(const UiParts& parts, const UiFrame& parent) {
    if (!parts.rect) return parent;
    return {parts.rect->rect(), parts.rect->toScreen()};
}

bool Visible(const GameObject* go) { return !go->IsDestroyed() && go->activeSelf(); }

// Works strictly parent first: a child's rectangle is resolved against the parent's frame, its
// layout group then gets that fresh rectangle, and only then are the grandchildren visited. Hidden
// children are skipped, so their rectangles keep their earlier values.
void LayoutChildren(const Transform* t, const UiFrame& frame) {
    for (int i = 0; i < t->childCount(); ++i) {
        const Transform* child = t->GetChild(i);
        if (!Visible(child->gameObject())) continue;
        const UiParts parts = UiPartsOf(child->gameObject());
        if (parts.rect) parts.rect->EngineUpdate(frame.rect, frame.toScreen);
        const UiFrame own = FrameOf(parts, frame);
        if (parts.layout && parts.layout->IsEnabled()) parts.layout->Arrange(own.rect);
        LayoutChildren(child, own);
    }
}

// The branch's state as the draw pass walks down: group alpha, group interactability, state tint.
struct Branch {
    float alpha = 1.f;
    bool interactable = true;
    Color tint = Color::White();
};

// The branch is passed by value, so what a node changes reaches its descendants but never its
// siblings.
void DrawNode(const Transform* t, RenderFrame& out, const UiFrame& parent, Branch branch) {
    const GameObject* go = t->gameObject();
    if (!Visible(go)) return;
    const UiParts parts = UiPartsOf(go);
    const UiFrame frame = FrameOf(parts, parent);
    if (parts.group && parts.group->IsEnabled()) {
        const bool own = parts.group->ignoreParentGroups();
        // Alphas multiply down the tree: a 0.5 group inside a 0.5 group draws at 0.25, or at 0.5
        // if it ignores its parents.
        branch.alpha = own ? parts.group->alpha() : branch.alpha * parts.group->alpha();
        // Ignoring the parents drops only the inherited state; the group's own flag still counts.
        branch.interactable = (own || branch.interactable) && parts.group->interactable();
    }
    // Comes after the group step because the tint depends on the interactability just settled. The
    // product also tints everything below the selectable.
    if (parts.selectable && parts.selectable->IsEnabled())
        branch.tint = branch.tint * parts.selectable->StateTint(branch.interactable);
    const float alpha = branch.alpha;
    const Color tint = branch.tint;
    // An invisible branch is still walked: a group below may ignore its parents' alpha.
    if (alpha > 0.f && parts.graphic && parts.graphic->IsEnabled()) {
        UiDrawContext ctx{out, frame.rect, frame.toScreen, alpha, tint};
        parts.graphic->Draw(ctx);
    }
    // Children follow the node's own graphic, so they are drawn over it.
    for (int i = 0; i < t->childCount(); ++i) DrawNode(t->GetChild(i), out, frame, branch);
}

// Returns the deepest, last-drawn match. A blocked branch is still searched, since a group below
// may ignore its parents, and children are tested even when the point is outside this node's
// rectangle.
GameObject* RaycastNode(const Transform* t, Vector2 point, const UiFrame& parent, bool blocked) {
    GameObject* go = t->gameObject();
    if (!Visible(go)) return nullptr;
    const UiParts parts = UiPartsOf(go);
    const UiFrame frame = FrameOf(parts, parent);
    if (parts.group && parts.group->IsEnabled())
        blocked = parts.group->ignoreParentGroups() ? !parts.group->blocksRaycasts()
                                                    : blocked || !parts.group->blocksRaycasts();
    // Later siblings draw on top, so they are asked first.
    for (int i = t->childCount() - 1; i >= 0; --i)
        if (GameObject* hit = RaycastNode(t->GetChild(i), point, frame, blocked)) return hit;
    // The node's own graphic is tried last because its children cover it.
    if (!blocked && parts.graphic && parts.graphic->IsEnabled() && parts.graphic->raycastTarget() &&
        UiGeometry::Contains(frame.rect, frame.toScreen, point))
        return go;
    return nullptr;
}

}  // namespace

// The static initialiser runs once. The overlay callback keeps the raw pointer, so the system must
// live as long as the callback can be called.
UiSystem& UiSystem::Get() {
    static UiSystem* system = [] {
        // Events read the input of this frame: the input system must run first.
        InputSystem::Get();
        RenderSystem& render = RenderSystem::Get();
        auto* s = new UiSystem();
        Engine::AddSystem(s);
        render.AddOverlay(OVERLAY_SORT_KEY, [s](RenderFrame& frame) { s->Draw(frame); });
        return s;
    }();
    return *system;
}

// Registering twice keeps the first entry and its order number. Registering again after Unregister
// takes a new, higher number, which puts the canvas above others of equal sorting order.
void UiSystem::Register(Canvas* canvas) {
    for (const Entry& e : m_canvases)
        if (e.canvas.Get() == canvas) return;
    m_canvases.push_back({Ref<Canvas>(canvas), m_nextOrder++});
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase_if(m_canvases, [canvas](const Entry& e) { return e.canvas.Get() == canvas || !e.canvas; });
}

// Empty entries go first because the comparison dereferences both canvases. With sorting orders 0,
// 5, 0 the third canvas moves below the 5 but stays above the first, as it was registered later.
void UiSystem::SortCanvases() {
    std::erase_if(m_canvases, [](const Entry& e) { return !e.canvas; });
    // Insertion sort: stable, allocation-free, and linear for the usual already-sorted list.
    for (size_t i = 1; i < m_canvases.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            const Entry& a = m_canvases[j - 1];
            const Entry& b = m_canvases[j];
            const int oa = a.canvas->sortingOrder(), ob = b.canvas->sortingOrder();
            if (oa < ob || (oa == ob && a.order < b.order)) break;
            std::swap(m_canvases[j - 1], m_canvases[j]);
        }
    }
}

void UiSystem::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    SortCanvases();
    for (const Entry& e : m_canvases)
        if (Canvas* c = e.canvas.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
}

// Nested canvases are skipped here and laid out as part of their root's walk. Nothing called from
// the loop may add or remove canvases, as that would invalidate the iteration.
void UiSystem::UpdateLayout() {
    for (const Entry& e : m_canvases) {
        Canvas* c = e.canvas.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        const UiFrame root = RootFrame(c);
        const UiParts parts = UiPartsOf(c->gameObject());
        // A root has no parent rectangle to resolve against, so its frame is set directly.
        if (parts.rect) parts.rect->EngineSetRoot(root.rect, root.toScreen);
        if (parts.layout && parts.layout->IsEnabled()) parts.layout->Arrange(root.rect);
        LayoutChildren(c->transform(), root);
    }
}

void UiSystem::Draw(RenderFrame& frame) {
    SortCanvases();
    UpdateLayout();
    for (const Entry& e : m_canvases) {
        Canvas* c = e.canvas.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        DrawNode(c->transform(), frame, RootFrame(c), Branch{});
    }
}

GameObject* UiSystem::Raycast(Vector2 screen) {
    SortCanvases();
    UpdateLayout();
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        Canvas* c = it->canvas.Get();
        if (!c || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        if (GameObject* hit = RaycastNode(c->transform(), screen, RootFrame(c), false)) return hit;
    }
    return nullptr;
}

// The order counter runs on, so numbers stay unique across resets.
void UiSystem::OnReset() {
    m_canvases.clear();
    m_pointers = {};
    m_selected.Reset();
    m_backButton.Clear();
}

}  // namespace Ink
