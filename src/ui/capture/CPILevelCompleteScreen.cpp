/*
 * Restarts the capture by loading the active scene by its name, and does nothing when there is no
 * active scene.
 */
#include "ui/capture/CPILevelCompleteScreen.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/AuthorEvent.h"

INK_REGISTER_TYPE(CPILevelCompleteScreen);
INK_REGISTER_METHOD(CPILevelCompleteScreen, PressedContinue);

void CPILevelCompleteScreen::PressedContinue() {
    if (Ink::Scene* active = Ink::SceneManager::GetActiveScene())
        Ink::SceneManager::LoadSceneAsync(active->name(), Ink::LoadSceneMode::Single);
}
