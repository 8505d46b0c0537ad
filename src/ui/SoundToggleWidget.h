#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// One switch for all sound: shows m_on while music is enabled, m_off otherwise; a press sets
/// music and effects to the opposite of the music setting.
class SoundToggleWidget : public TamCore::BaseBehaviour {
public:
    void Start() override { Refresh(); }
    /// Bound to the toggle's button.
    void OnMusicTooglePressed();

    template <class B>
    static void Reflect(B& b) { b.Field("m_on", &SoundToggleWidget::m_on).Field("m_off", &SoundToggleWidget::m_off); }

private:
    void Refresh();

    Ink::Ref<Ink::GameObject> m_on;
    Ink::Ref<Ink::GameObject> m_off;
};

}  // namespace TamGameplay
