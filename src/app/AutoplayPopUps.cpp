/*
 * Picks the button an automated player presses next by ranking buttons against one word list. Best
 * does the choosing for both public searches and scores each candidate through Preference. WayOn
 * accepts known words only, while ButtonToPress also takes an unranked button so that an odd
 * pop-up can still be left. Nothing is cached: each call searches the live scene again.
 */
#include "app/AutoplayPopUps.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PopUpBase.h"

namespace InkApp {

namespace {
// Onwards first, then offers (a player takes free coins), then the ways out.
constexpr std::array<const char*, 11> PREFERRED{"next",  "tryagain", "retry", "continue", "claim", "collect",
                                                "nothanks", "close", "back",  "skip",     "ok"};

// Reduces text to lower-case letters and digits, so "Try Again!" becomes "tryagain" and matches
// its entry. The unsigned char matters because std::isalnum is undefined for negative values.
std::string Letters(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
        if (std::isalnum(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

std::vector<TamCore::UI::PopUpBase*> OpenPopUps() {
    std::vector<TamCore::UI::PopUpBase*> open;
    for (auto* popup : Ink::FindObjectsOfType<TamCore::UI::PopUpBase>())
        if (!popup->IsClosing() && popup->gameObject()->activeInHierarchy()) open.push_back(popup);
    return open;
}

Ink::GameObject* Best(Ink::GameObject* root, bool anyButton) {
    Ink::GameObject* best = nullptr;
    // One above NOT_KNOWN, so with anyButton set an unknown button still wins the first comparison
    // (1000 < 1001). The strict comparison then keeps the first button found among equals.
    int bestRank = AutoplayPopUps::NOT_KNOWN + 1;
    for (Ink::Button* button : root->GetComponentsInChildren<Ink::Button>()) {
        if (!button->IsInteractable()) continue;
        // By the button's name or its label, whichever says more ("ResetButton" reads "NEXT").
        int rank = AutoplayPopUps::Preference(button->gameObject()->GetName());
        if (auto* label = button->gameObject()->GetComponentInChildren<Ink::Text>())
            rank = std::min(rank, AutoplayPopUps::Preference(label->text()));
        if (rank < bestRank && (anyButton || rank < AutoplayPopUps::NOT_KNOWN)) {
            best = button->gameObject();
            bestRank = rank;
        }
    }
    return best;
}
}  // namespace

// Matches substrings in list order, so a name holding both "next" and "ok" ranks 0, not 10.
int AutoplayPopUps::Preference(const std::string& buttonName) {
    const std::string name = Letters(buttonName);
    for (size_t i = 0; i < PREFERRED.size(); ++i)
        if (name.find(PREFERRED[i]) != std::string::npos) return static_cast<int>(i);
    return NOT_KNOWN;
}

bool AutoplayPopUps::AnyOpen() { return TamCore::UI::PopUpBase::IsTherePopupActive() && !OpenPopUps().empty(); }

bool AutoplayPopUps::AnyLiving() { return TamCore::UI::PopUpBase::IsTherePopupActive(); }

Ink::GameObject* AutoplayPopUps::WayOn(Ink::GameObject* root) { return root ? Best(root, false) : nullptr; }

Ink::GameObject* AutoplayPopUps::ButtonToPress() {
    if (!TamCore::UI::PopUpBase::IsTherePopupActive()) return nullptr;
    std::vector<TamCore::UI::PopUpBase*> open = OpenPopUps();
    // Pop-ups are added as the canvas's last child: the last found is drawn on top.
    return open.empty() ? nullptr : Best(open.back()->gameObject(), true);
}

}  // namespace InkApp
