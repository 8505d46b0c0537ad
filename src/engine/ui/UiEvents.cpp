// The event system half of UiSystem: pointer dispatch, selection and the back button.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace Ink {
namespace {

// First object from go up to the root with a live, enabled component that is a T.
template <class T>
GameObject* NearestHandler(GameObject* go) {
    // Starts at go itself, so a press on a label inside a button reaches the button when the label
    // has no handler of its own.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->Components())
            if (!c->State().destroyed && dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled()) return t->gameObject();
    return nullptr;
}

// Calls every live, enabled T on the object; handlers may destroy things, so each is checked again.
template <class T, class F>
void Execute(GameObject* go, F&& call) {
    if (!go || go->IsDestroyed()) return;
    const auto& comps = go->Components();
    // The size is read again on each round, because a handler may add components while the loop
    // runs.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->State().destroyed || !c->IsActiveAndEnabled()) continue;
        if (T* handler = dynamic_cast<T*>(c)) call(handler);
    }
}

}  // namespace

void UiSystem::PointerDown(PointerState& p, int pointerId, Vector2 position) {
    GameObject* hit = Raycast(position);
    GameObject* click = NearestHandler<IPointerClickHandler>(hit);
    GameObject* press = NearestHandler<IPointerDownHandler>(hit);
    // An object that only takes clicks still becomes the pressed object, so the event data and
    // InjectTap can report it.
    if (!press) press = click;
    p.down = true;
    p.press = Ref<GameObject>(press);
    p.click = Ref<GameObject>(click);
    p.pressPosition = position;
    GameObject* selectable = NearestHandler<Selectable>(hit);
    // This is null when nothing selectable lies under the pointer, and it is passed on all the
    // same.
    SetSelectedGameObject(selectable);
    PointerEventData e{pointerId, position, position, Ref<GameObject>(press), Ref<GameObject>(hit)};
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
}

void UiSystem::PointerUp(PointerState& p, int pointerId, Vector2 position, bool allowClick) {
    if (!p.down) return;
    // The state is copied and reset before any handler runs, so a handler that releases the same
    // pointer again stops at the check above.
    const PointerState was = p;
    p = PointerState{};
    GameObject* hit = Raycast(position);
    PointerEventData e{pointerId, position, was.pressPosition, was.press, Ref<GameObject>(hit)};
    Execute<IPointerUpHandler>(was.press.Get(), [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    if (!allowClick) return;
    // The ray is cast again because the up handlers may have moved, hidden or destroyed what was
    // there.
    GameObject* click = NearestHandler<IPointerClickHandler>(Raycast(position));
    // Handlers are compared, not the raw hits: pressing a button's label and releasing on its icon
    // is still a click, while sliding off to another button is not.
    if (click && click == was.click.Get())
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
}

void UiSystem::OnInput() {
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        // Finger ids index m_pointers directly. TAP_SLOT is kept for InjectTap, so real touches
        // must stay below it.
        if (t.fingerId < 0 || t.fingerId >= TAP_SLOT) continue;
        PointerState& p = m_pointers[static_cast<size_t>(t.fingerId)];
        if (t.phase == TouchPhase::Began) PointerDown(p, t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended) PointerUp(p, t.fingerId, t.position, true);
        else if (t.phase == TouchPhase::Canceled) PointerUp(p, t.fingerId, t.position, false);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) m_backButton.Invoke();
}

GameObject* UiSystem::InjectTap(Vector2 screen) {
    // The tap has its own slot, so it leaves the state of a real finger 0 alone, although handlers
    // see pointer id 0.
    PointerState& p = m_pointers[TAP_SLOT];
    PointerDown(p, 0, screen);
    // Read between the two calls, because PointerUp clears the state.
    GameObject* press = p.press.Get();
    PointerUp(p, 0, screen, true);
    return press;
}

}  // namespace Ink
