/*
 * Flips the music setting, gives effects the same value and redraws from the music setting.
 * Example: with music on and effects off, a press turns both off. A change made elsewhere shows
 * only at the next Refresh.
 */
#include "ui/SoundToggleWidget.h"

#include "engine/ui/AuthorEvent.h"
#include "services/Canopy.h"

namespace TamGameplay {

void SoundToggleWidget::OnMusicTooglePressed() {
    auto& audio = TamCore::Canopy::Audio();
    const bool enabled = !audio.MusicEnabled();
    audio.SetMusicEnabled(enabled);
    audio.SetSFXEnabled(enabled);
    Refresh();
}

void SoundToggleWidget::Refresh() {
    const bool on = TamCore::Canopy::Audio().MusicEnabled();
    if (Ink::GameObject* go = m_on.Get()) go->SetActive(on);
    if (Ink::GameObject* go = m_off.Get()) go->SetActive(!on);
}

}  // namespace TamGameplay

using TamGameplay::SoundToggleWidget;
INK_REGISTER_TYPE(SoundToggleWidget);
INK_REGISTER_METHOD(SoundToggleWidget, OnMusicTooglePressed);
