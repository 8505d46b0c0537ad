/*
 * Reloads the scene that holds this object, by name and in Single mode, when mouse button 0 goes
 * down; without a scene the press does nothing.
 */
#include "motion/TapToReplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(TapToReplay, "TapToReplay");

void TapToReplay::Update() {
    if (!Ink::Input::GetMouseButtonDown(0)) return;
    if (Ink::Scene* scene = gameObject()->GetScene())
        Ink::SceneManager::LoadSceneAsync(scene->name(), Ink::LoadSceneMode::Single);
}

}  // namespace TamGameplay
