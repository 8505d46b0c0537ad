/*
 * Runs the screen stack. A push or replace first makes its copy in CreateCopy, then changes
 * m_screenStack, then ends in DoScreenSwap, which switches visibility and destroys what left the
 * stack; PopScreen ends there too. Removed screens wait in m_screensToDestory between those steps.
 * The overloads that take a path load the template and forward to those that take one.
 * SetRootCanvas has to come first, as copies are parented to that canvas.
 */
#include "ui/ScreenManager.h"

#include "engine/base/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

namespace TamUserInterface {

INK_REGISTER_TYPE_AS(ScreenManager, "ScreenManager");

void ScreenManager::SetRootCanvas(Ink::Canvas* canvas) {
    m_canvas = Ink::Ref<Ink::Canvas>(canvas);
    // A null canvas clears the scaler as well, so the reference resolution becomes (0, 0).
    m_canvasScaler = Ink::Ref<Ink::CanvasScaler>(canvas ? canvas->GetComponent<Ink::CanvasScaler>() : nullptr);
}

Ink::Vector2 ScreenManager::GetCanvasRefResolution() const {
    const Ink::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler ? scaler->referenceResolution() : Ink::Vector2(0.f);
}

Ink::Vector2 ScreenManager::GetCanvasResolution() const {
    const Ink::Canvas* canvas = m_canvas.Get();
    return canvas ? canvas->RectSize() : Ink::Vector2(0.f);
}

Screen* ScreenManager::GetCurrentScreen() const { return m_screenStack.empty() ? nullptr : m_screenStack.back().Get(); }

const Ink::Prefab* ScreenManager::GetScreenModel(const std::string& path) const {
    return Ink::Resources::LoadPrefab(path);
}

// A template that yields no screen is a programming error: logged, and the operation stops.
Screen* ScreenManager::CreateCopy(const Ink::Prefab* screenTemplate) {
    if (!screenTemplate) return nullptr;
    Ink::Canvas* canvas = m_canvas.Get();
    // A missing canvas is logged, but the copy is still created, without a parent.
    if (!canvas) Ink::Log::Error("ScreenManager: no root canvas; call SetRootCanvas before showing screens");
    Ink::GameObject* copy = Ink::Instantiate(screenTemplate, canvas ? canvas->transform() : nullptr);
    if (!copy) return nullptr;
    Screen* screen = copy->GetComponent<Screen>();
    if (!screen) {
        Ink::Log::Error("ScreenManager: the template '" + screenTemplate->Path() + "' has no Screen component");
        // screen is null here, so the caller gets none and leaves the stack as it was.
        Ink::Destroy(copy);
    }
    return screen;
}

bool ScreenManager::RequireScreens(const char* operation) const {
    if (!m_screenStack.empty()) return true;
    Ink::Log::Error(std::string("ScreenManager::") + operation +
                    " on an empty stack: push a screen first; nothing was changed");
    return false;
}

// Precondition: the stack is not empty, since back and pop_back on an empty vector are undefined.
// The screen is only taken off the stack; the caller queues it for destruction.
Screen* ScreenManager::PopTop() {
    Screen* top = m_screenStack.back().Get();
    m_screenStack.pop_back();
    return top;
}

Screen* ScreenManager::PushScreen(const std::string& screenDir, bool pushBehind, bool disablePreviousScreen) {
    return PushScreen(GetScreenModel(screenDir), pushBehind, disablePreviousScreen);
}

Screen* ScreenManager::PushScreen(const Ink::Prefab* screenTemplate, bool pushBehind, bool disablePreviousScreen) {
    Screen* copy = CreateCopy(screenTemplate);
    if (!copy) return nullptr;
    // Read before the copy goes on the stack; afterwards the copy itself would be the current
    // screen.
    Screen* prev = GetCurrentScreen();
    m_screenStack.emplace_back(copy);
    if (pushBehind && prev) copy->transform()->SetSiblingIndex(prev->transform()->GetSiblingIndex());
    DoScreenSwap(prev, copy, disablePreviousScreen);
    return copy;
}

Screen* ScreenManager::ReplaceScreen(const std::string& screenDir, bool pushBehind) {
    return ReplaceScreen(GetScreenModel(screenDir), pushBehind);
}

Screen* ScreenManager::ReplaceScreen(const Ink::Prefab* screenTemplate, bool pushBehind) {
    if (!RequireScreens("ReplaceScreen")) return nullptr;
    // Created before anything is popped, so a template that fails leaves the old top in place.
    Screen* copy = CreateCopy(screenTemplate);
    if (!copy) return nullptr;
    Screen* prev = PopTop();
    if (pushBehind && prev) copy->transform()->SetSiblingIndex(prev->transform()->GetSiblingIndex());
    m_screensToDestory.emplace_back(prev);
    m_screenStack.emplace_back(copy);
    DoScreenSwap(prev, copy, true);
    return copy;
}

void ScreenManager::ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel) {
    ReplaceScreenAtStackLevel(GetScreenModel(screenDir), stackLevel);
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(const Ink::Prefab* screenTemplate, int stackLevel) {
    if (!RequireScreens("ReplaceScreenAtStackLevel")) return nullptr;
    Screen* copy = CreateCopy(screenTemplate);
    if (!copy) return nullptr;
    // The old top is hidden even if it stays on the stack. Example: with four screens, level 1
    // pops three and ends with two; with two screens, level 3 pops none and ends with three. A
    // negative level stops once the stack is empty.
    Screen* prev = GetCurrentScreen();
    while (GetScreenStackCount() > stackLevel && !m_screenStack.empty()) m_screensToDestory.emplace_back(PopTop());
    m_screenStack.emplace_back(copy);
    DoScreenSwap(prev, copy, true);
    return copy;
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& screenDir) {
    return ReplaceAllScreens(GetScreenModel(screenDir));
}

// Needs at least one screen on the stack; on an empty one it logs an error, so the first screen
// has to come from PushScreen.
Screen* ScreenManager::ReplaceAllScreens(const Ink::Prefab* screenTemplate) {
    return ReplaceScreenAtStackLevel(screenTemplate, 0);
}

Screen* ScreenManager::PopScreen() {
    if (!RequireScreens("PopScreen")) return nullptr;
    Screen* prev = PopTop();
    // Null once the last screen is popped; the swap then only hides and destroys prev.
    Screen* next = GetCurrentScreen();
    m_screensToDestory.emplace_back(prev);
    DoScreenSwap(prev, next, true);
    return next;
}

// Either screen may be null. next is switched on because an earlier push may have hidden it, and
// queued screens are destroyed last, after the switch.
void ScreenManager::DoScreenSwap(Screen* prev, Screen* next, bool disablePreviousScreen) {
    if (prev) prev->gameObject()->SetActive(!disablePreviousScreen);
    if (next) next->gameObject()->SetActive(true);
    for (const Ink::Ref<Screen>& doomed : m_screensToDestory)
        if (Screen* s = doomed.Get()) Ink::Destroy(s->gameObject());
    m_screensToDestory.clear();
}

}  // namespace TamUserInterface
