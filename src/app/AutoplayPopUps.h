#pragma once
#include <string>

namespace Ink {
class GameObject;
}

namespace InkApp {

/// What a player presses on a pop-up or a result screen in the way: goes on (Next, Try again),
/// takes what is offered (Continue, Claim, Collect), else declines (No thanks, Close, Back).
class AutoplayPopUps {
public:
    /// The button to press on the top-most open pop-up that is not already closing: the best
    /// ranked, else its first button; null when no pop-up is open.
    static Ink::GameObject* ButtonToPress();
    /// The best ranked interactable button under root, by name or label; null when none is known.
    static Ink::GameObject* WayOn(Ink::GameObject* root);
    /// Rank of a button name in the order above (lower is pressed first); NOT_KNOWN for others.
    static int Preference(const std::string& buttonName);
    static constexpr int NOT_KNOWN = 1000;
    /// Whether an open pop-up still waits for a press.
    static bool AnyOpen();
    /// Whether any pop-up lives, closing ones included (the screen under it takes no taps yet).
    static bool AnyLiving();
};

}  // namespace InkApp
