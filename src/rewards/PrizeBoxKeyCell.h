#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiAnimator.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// One key slot of a prize box display.
class PrizeBoxKeyCell : public TamCore::BaseBehaviour {
public:
    using Action = Ink::Callback<void()>;
    static constexpr const char* ANIM_PRIZECHEST_KEYIDLE = "PrizeChest-KeyIdle";
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    void UseKey() { gameObject()->SetActive(false); }
    void ShowKey() { gameObject()->SetActive(true); }
    /// Plays the awarded state, then the key-unlocked sound, then calls callback.
    void PlayRewardedAnim(const Action& callback);
    void PlayLockedAnim();
    void PlayUnlockedAnim();

    template <class B>
    static void Reflect(B& b) { b.Field("m_anim", &PrizeBoxKeyCell::m_anim); }

private:
    Ink::Ref<Ink::UiAnimator> m_anim;
};

}  // namespace TamGameplay
