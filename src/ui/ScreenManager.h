#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "flow/MonoSingleton.h"
#include "ui/Screen.h"

namespace Ink {
class Prefab;
}

namespace TamUserInterface {

/// The stack of full screens under the root canvas. Every push or replace creates a fresh copy of
/// a screen template under the canvas; the top of the stack is the current screen. Screens that
/// leave the stack are destroyed in the same call.
class ScreenManager : public TamCore::Utils::MonoSingleton<ScreenManager> {
public:
    /// Sets the canvas screens are created under, and takes the scaler on its object.
    void SetRootCanvas(Ink::Canvas* canvas);
    Ink::Canvas* GetCanvas() const { return m_canvas.Get(); }
    /// The scaler's reference resolution; (0, 0) without a scaler.
    Ink::Vector2 GetCanvasRefResolution() const;
    /// Width and height of the canvas's rectangle, canvas units; (0, 0) without a canvas.
    Ink::Vector2 GetCanvasResolution() const;
    /// The live stack, bottom first (the back is the current screen).
    const std::vector<Ink::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }
    /// Top of the stack; none when empty.
    Screen* GetCurrentScreen() const;

    /// Pushes a copy of the screen template at screenDir (or given); with pushBehind it is drawn just
    /// below the previous top, but is still the current screen. The previous top stays visible
    /// unless disablePreviousScreen. Returns the copy; none (error logged, nothing changed) when
    /// the template is missing or has no screen.
    Screen* PushScreen(const std::string& screenDir, bool pushBehind = false, bool disablePreviousScreen = true);
    Screen* PushScreen(const Ink::Prefab* screenTemplate, bool pushBehind = false, bool disablePreviousScreen = true);
    /// Replaces the top screen (destroyed) with a copy; on an empty stack logs an error and does nothing.
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind = false);
    Screen* ReplaceScreen(const Ink::Prefab* screenTemplate, bool pushBehind = false);
    /// Pops (and destroys) down to stackLevel screens, hides the old top, pushes a copy.
    void ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);
    Screen* ReplaceScreenAtStackLevel(const Ink::Prefab* screenTemplate, int stackLevel);
    /// ReplaceScreenAtStackLevel with level 0: the copy ends up alone on the stack.
    Screen* ReplaceAllScreens(const std::string& screenDir);
    Screen* ReplaceAllScreens(const Ink::Prefab* screenTemplate);
    /// Removes and destroys the top screen; returns the new top (none when empty). On an empty
    /// stack logs an error and does nothing.
    Screen* PopScreen();

    /// Singleton set-up: nothing to do.
    void Init() override {}

private:
    const Ink::Prefab* GetScreenModel(const std::string& path) const;
    Screen* CreateCopy(const Ink::Prefab* screenTemplate);
    bool RequireScreens(const char* operation) const;
    Screen* PopTop();
    void DoScreenSwap(Screen* prev, Screen* next, bool disablePreviousScreen);

    Ink::Ref<Ink::Canvas> m_canvas;
    Ink::Ref<Ink::CanvasScaler> m_canvasScaler;
    std::vector<Ink::Ref<Screen>> m_screenStack;
    std::vector<Ink::Ref<Screen>> m_screensToDestory;
};

}  // namespace TamUserInterface
