/*
 * Opens the full-screen fade pop-up and starts its fade with empty arguments; if no pop-up is
 * returned, a press does nothing.
 */
#include "ui/FadeButton.h"

#include "engine/ui/AuthorEvent.h"
#include "ui/PopUpFullScreenFade.h"

namespace TamUserInterface {

INK_REGISTER_TYPE_AS(FadeButton, "FadeButton");
INK_REGISTER_METHOD(FadeButton, OnPress);

void FadeButton::OnPress() {
    using TamGameplay::PopUpFullScreenFade;
    if (auto* fade = TamCore::UI::PopUpBase::ShowPopup<PopUpFullScreenFade>(PopUpFullScreenFade::PREFAB_NAME))
        fade->DoFade({}, {});
}

}  // namespace TamUserInterface
