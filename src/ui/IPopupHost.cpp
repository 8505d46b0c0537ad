/*
 * Provides the pop-up host: an installed one if present, otherwise a built-in default that finds
 * the canvas by name and uses the UI system's back button.
 */
#include "ui/IPopupHost.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace TamCore::UI {
namespace {

std::shared_ptr<IPopupHost>& Installed() {
    static std::shared_ptr<IPopupHost> host;
    return host;
}

}  // namespace

Ink::Canvas* DefaultPopupHost::StudioCanvas() {
    // The cached canvas is used only while active and enabled; otherwise a new search runs.
    if (Ink::Canvas* c = m_canvas.Get(); c && c->IsActiveAndEnabled()) return c;
    m_canvas.Reset();
    for (Ink::Canvas* c : Ink::FindObjectsOfType<Ink::Canvas>())
        if (c->gameObject()->GetName() == STUDIO_CANVAS_NAME && c->IsRootCanvas()) {
            m_canvas = Ink::Ref<Ink::Canvas>(c);
            return c;
        }
    return nullptr;
}

Ink::CallbackList<void()>& DefaultPopupHost::BackButton() { return Ink::UiSystem::Get().BackButton(); }

IPopupHost& PopupHost::Get() {
    static DefaultPopupHost fallback;
    if (IPopupHost* h = Installed().get()) return *h;
    return fallback;
}

// Setting null brings the default host back. References from Get may dangle once their host is
// replaced.
void PopupHost::Set(std::shared_ptr<IPopupHost> host) { Installed() = std::move(host); }

}  // namespace TamCore::UI
