#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiAnimator.h"
#include "ui/PopUpBase.h"

namespace TamGameplay {

/// A full-screen pop-up that covers ("FadeIn") and uncovers ("FadeOut") the screen with author-made
/// UI animator states; the moment it is fully covered is when callers swap what lies behind it.
class PopUpFullScreenFade : public TamCore::UI::PopUpBase {
public:
    using Action = Ink::Callback<void()>;
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpFullScreenFade";
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_FADEIN = "FadeIn";
    static constexpr const char* ANIM_FADEOUT = "FadeOut";

    /// Covers, calls afterFadeInCallback, uncovers, calls finishedCallBack and closes. Ignored while
    /// a DoFade sequence runs.
    void DoFade(const Action& afterFadeInCallback = {}, const Action& finishedCallBack = {});
    /// Covers and stays open; afterFadeInCallback once covered.
    void DoUpFade(const Action& afterFadeInCallback = {});
    /// Uncovers, calls afterFadeInCallback, then closes (close) or destroys itself without the close
    /// sound or outro.
    void DoDownFade(const Action& afterFadeInCallback = {}, bool close = true);
    bool IsDoingFade() const { return m_doingFade; }

    template <class B>
    static void Reflect(B& b) {
        PopUpBase::Reflect(b);
        b.Field("m_animator", &PopUpFullScreenFade::m_animator);
    }

private:
    void Play(const char* state, const Action& finished);

    Ink::Ref<Ink::UiAnimator> m_animator;
    bool m_doingFade = false;
};

}  // namespace TamGameplay
