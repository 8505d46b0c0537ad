/*
 * Opens the settings pop-up on a press, taking the template path from PopUpSettings so that it is
 * kept in one place.
 */
#include "ui/SettingsButton.h"

#include "engine/ui/AuthorEvent.h"
#include "ui/PopUpSettings.h"

namespace TamUserInterface {

INK_REGISTER_TYPE_AS(SettingsButton, "SettingsButton");
INK_REGISTER_METHOD(SettingsButton, OnPress);

void SettingsButton::OnPress() { TamCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::PREFAB_NAME); }

}  // namespace TamUserInterface
