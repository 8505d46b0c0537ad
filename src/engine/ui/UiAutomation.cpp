/*
 * Finds scene objects by name and presses them at the centre of their rectangle. Lookups walk the
 * loaded scenes from each root, and the pressing calls build on Find and ScreenCenter. Click
 * checks what lies under the point and goes straight to UiSystem, while Tap and Hold hand the
 * point to ScriptedInput.
 */
#include "engine/ui/UiAutomation.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Ink::UiAutomation {
namespace {

GameObject* FindBelow(Transform* t, const std::string& name, bool includeInactive) {
    GameObject* go = t->gameObject();
    // An object that is skipped here takes its whole branch with it, so nothing below it is
    // searched.
    if (go->IsDestroyed() || (!includeInactive && !go->activeInHierarchy())) return nullptr;
    if (go->GetName() == name) return go;
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* found = FindBelow(t->GetChild(i), name, includeInactive)) return found;
    return nullptr;
}

bool TakesPresses(const GameObject* go) {
    for (const auto& c : go->Components())
        if (dynamic_cast<const IPointerDownHandler*>(c.get()) || dynamic_cast<const IPointerUpHandler*>(c.get()) ||
            dynamic_cast<const IPointerClickHandler*>(c.get()))
            return true;
    return false;
}

void CollectTappable(Transform* t, std::vector<std::string>& names) {
    GameObject* go = t->gameObject();
    if (go->IsDestroyed() || !go->activeInHierarchy()) return;
    // Names are kept once because lookups go by name and return the first match, so a second entry
    // would lead to the same object.
    if (TakesPresses(go) && std::find(names.begin(), names.end(), go->GetName()) == names.end()) names.push_back(go->GetName());
    for (int i = 0; i < t->childCount(); ++i) CollectTappable(t->GetChild(i), names);
}

}  // namespace

GameObject* Find(const std::string& name, bool includeInactive) {
    for (Scene* scene : SceneManager::EngineAllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = FindBelow(root->transform(), name, includeInactive)) return found;
    return nullptr;
}

Button* FindButton(const std::string& name) {
    GameObject* go = Find(name);
    return go ? go->GetComponent<Button>() : nullptr;
}

Text* FindText(const std::string& name) {
    GameObject* go = Find(name);
    return go ? go->GetComponent<Text>() : nullptr;
}

Vector2 ScreenCenter(const GameObject* go) {
    // Layout is brought up to date first, so a rectangle changed earlier in the frame is read at
    // its current place.
    UiSystem::Get().UpdateLayout();
    // Climbs to the nearest object with a RectTransform, starting at go itself. A null go, or a
    // chain without one, gives (0, 0).
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (const RectTransform* r = t->gameObject()->GetComponent<RectTransform>()) return r->ScreenCenter();
    return Vector2(0.f);
}

bool Click(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    const Vector2 at = ScreenCenter(go);
    GameObject* hit = UiSystem::Get().Raycast(at);
    // The hit may be a child, such as a label inside a button, so it is enough that it belongs to
    // the branch of go. The test runs before the tap, so a covered object causes no press on
    // whatever covers it.
    if (!hit || !hit->transform()->IsChildOf(go->transform())) return false;
    UiSystem::Get().InjectTap(at);
    return true;
}

bool Click(const std::string& name) { return Click(Find(name)); }

bool Tap(const std::string& name, uint64_t frame, int pointer) { return Hold(name, 1, frame, pointer); }

bool Hold(const std::string& name, uint64_t frames, uint64_t frame, int pointer) {
    GameObject* go = Find(name);
    if (!go) return false;
    // The centre is worked out now, so an element that moves before the given frame is pressed at
    // its old place. Unlike Click, there is no test for something lying on top: true means queued,
    // not received.
    ScriptedInput::Hold(ScreenCenter(go), frames, frame, pointer);
    return true;
}

std::vector<std::string> TappableNames() {
    std::vector<std::string> names;
    for (Scene* scene : SceneManager::EngineAllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) CollectTappable(root->transform(), names);
    return names;
}

}  // namespace Ink::UiAutomation
