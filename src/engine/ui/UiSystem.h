#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/PointerEvents.h"

namespace Ink {

class Canvas;
class Transform;

/// The canvas system: lays out and draws every root canvas in sort order as an overlay, and runs
/// the event system in the input phase of the frame (after the InputSystem): per pointer, the
/// top-most raycast target under it; pointer-down to the nearest handler up the hierarchy,
/// pointer-up to the object that took the down, a click when released over the same clickable;
/// the current selection; Escape as the back button. Works the same with the null renderer.
class UiSystem : public EngineSystem {
public:
    /// The system, created (and registered after the input system) on first use.
    static UiSystem& Get();
    static constexpr int OVERLAY_SORT_KEY = 1000;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    /// Root canvases in drawing order (bottom first); valid for the current call.
    void RootCanvases(std::vector<Canvas*>& out);

    /// Recomputes the rectangles that changed (done before events and before drawing).
    void UpdateLayout();
    /// Appends every active root canvas's elements to the frame (the render overlay).
    void Draw(RenderFrame& frame);
    /// Top-most object whose graphic takes pointers at the screen point (pixels); none if nothing.
    GameObject* Raycast(Vector2 screen);

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* go) { m_selected = Ref<GameObject>(go); }
    /// Raised once per press of the back button (Escape).
    CallbackList<void()>& BackButton() { return m_backButton; }

    /// Presses and releases a pointer at the screen point now, through the same dispatch as a
    /// touch (down, up, click). Returns the object that took the down, or none.
    GameObject* InjectTap(Vector2 screen);

    void OnInput() override;
    void OnReset() override;

private:
    UiSystem() = default;
    struct PointerState {
        bool down = false;
        Ref<GameObject> press;  // object that took the down
        Ref<GameObject> click;  // clickable under the pointer at the down
        Vector2 pressPosition{0.f};
    };
    void PointerDown(PointerState& p, int pointerId, Vector2 position);
    void PointerUp(PointerState& p, int pointerId, Vector2 position, bool allowClick);
    void SortCanvases();

    struct Entry { Ref<Canvas> canvas; uint64_t order = 0; };
    std::vector<Entry> m_canvases;
    uint64_t m_nextOrder = 1;
    static constexpr int TAP_SLOT = 10;  // past the touch slots, for InjectTap
    std::array<PointerState, TAP_SLOT + 1> m_pointers{};
    Ref<GameObject> m_selected;
    CallbackList<void()> m_backButton;
};

}  // namespace Ink
