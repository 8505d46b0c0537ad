/*
 * Hands over the root canvas first, since screens are created under it, then opens the screen and
 * the pop-up, skipping either when its path is empty.
 */
#include "ui/ScreenBoot.h"

#include "ui/PopUpBase.h"
#include "ui/ScreenManager.h"

namespace TamUserInterface {

INK_REGISTER_TYPE_AS(ScreenBoot, "ScreenBoot");

void ScreenBoot::Start() {
    ScreenManager* manager = ScreenManager::Instance();
    manager->SetRootCanvas(m_rootCanvas.Get());
    if (!m_screen.empty()) manager->PushScreen(m_screen, false, true);
    if (!m_popup.empty()) TamCore::UI::PopUpBase::ShowPopup<TamCore::UI::PopUpBase>(m_popup);
}

}  // namespace TamUserInterface
