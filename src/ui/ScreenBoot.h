#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "flow/BaseBehaviour.h"

namespace TamUserInterface {

/// Start-up for scenes without the game flow (demos, tools): gives the screen manager its root
/// canvas, pushes a first screen and optionally opens a pop-up, before the first frame.
class ScreenBoot : public TamCore::BaseBehaviour {
public:
    void Start() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_rootCanvas", &ScreenBoot::m_rootCanvas)
            .Field("m_screen", &ScreenBoot::m_screen)
            .Field("m_popup", &ScreenBoot::m_popup);
    }

private:
    Ink::Ref<Ink::Canvas> m_rootCanvas;
    std::string m_screen;  // template path, e.g. "Prefabs/Screens/UiDemoScreen"
    std::string m_popup;   // template path of a pop-up to open, or empty
};

}  // namespace TamUserInterface
