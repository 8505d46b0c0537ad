/*
 * Hides the overlay on Awake and shows it when completion is raised.
 */
#include "ui/capture/CPICanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "ui/capture/CPICompletedEvent.h"

INK_REGISTER_TYPE(CPICanvas);

void CPICanvas::Awake() {
    CPICompletedEvent::CPILevelComplete += Ink::Callback<void()>(this, &CPICanvas::OnLevelComplete);
    if (auto* screen = m_levelCompleteScreen.Get()) screen->SetActive(false);
}

// The event list is static and outlives this object, so the subscription from Awake must be
// removed.
void CPICanvas::OnDestroy() {
    CPICompletedEvent::CPILevelComplete -= Ink::Callback<void()>(this, &CPICanvas::OnLevelComplete);
}

void CPICanvas::OnLevelComplete() {
    if (auto* screen = m_levelCompleteScreen.Get()) screen->SetActive(true);
}
