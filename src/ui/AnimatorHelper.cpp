/*
 * Tracks one record per animator layer to turn polled animator state into finish callbacks. Play
 * starts a state and fills the record; LateUpdate compares it with the animator each frame, ends
 * it, or adopts a named state that started by itself.
 */
#include "ui/AnimatorHelper.h"

#include <algorithm>

namespace TamGameplay {

INK_REGISTER_TYPE_AS(AnimatorHelper, "AnimatorHelper");

void AnimatorHelper::Awake() {
    if (!m_animator) m_animator = Ink::Ref<Ink::Animator>(GetComponent<Ink::Animator>());
}

bool AnimatorHelper::IsNamedState(std::string_view state) const {
    return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
}

// Grows the list on demand, which can invalidate references to earlier records. A negative layer
// maps to 0.
AnimatorHelper::LayerRecord& AnimatorHelper::Record(int layer) {
    const size_t i = static_cast<size_t>(layer < 0 ? 0 : layer);
    if (m_layers.size() <= i) m_layers.resize(i + 1);
    return m_layers[i];
}

const std::string& AnimatorHelper::ActiveState(int layer) const {
    static const std::string none;
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size() || !m_layers[static_cast<size_t>(layer)].active)
        return none;
    return m_layers[static_cast<size_t>(layer)].state;
}

void AnimatorHelper::Play(const std::string& stateName, const Action& finishedCallback, float startTime,
                          bool checkIfPlaying, float crossFadeTime, int layer) {
    Ink::Animator* animator = m_animator.Get();
    if (!animator || !animator->IsEnabled()) return;
    if (checkIfPlaying && animator->GetCurrentStateInfo(layer).name == stateName) return;
    if (!gameObject()->activeInHierarchy()) return;
    if (!IsNamedState(stateName) || !animator->HasState(layer, stateName)) return;
    if (crossFadeTime > 0.f) animator->CrossFade(stateName, crossFadeTime, layer, startTime);
    else animator->Play(stateName, layer, startTime);
    LayerRecord& r = Record(layer);
    r.state = stateName;
    r.callback = finishedCallback;
    r.active = true;
    // Marking the state as seen keeps LateUpdate from adopting it again once it has finished but
    // is still current.
    r.lastSeen = stateName;
}

void AnimatorHelper::LateUpdate() {
    Ink::Animator* animator = m_animator.Get();
    if (!animator) return;
    // Sizing the list before the loop keeps r valid if a callback calls Play on one of these
    // layers.
    if (m_layers.size() < static_cast<size_t>(animator->layerCount()))
        m_layers.resize(static_cast<size_t>(animator->layerCount()));
    for (int layer = 0; layer < animator->layerCount(); ++layer) {
        LayerRecord& r = m_layers[static_cast<size_t>(layer)];
        Ink::AnimatorStateInfo info = animator->GetCurrentStateInfo(layer);
        if (r.active && (info.name != r.state || info.normalizedTime >= 1.f || info.length <= 0.f)) {
            r.active = false;
            // The record is cleared before the call because the callback may call Play, whose new
            // state and callback would otherwise be wiped.
            Action callback = r.callback;
            r.callback = {};
            callback();
            // The callback may have played the next state.
            info = animator->GetCurrentStateInfo(layer);
        }
        // Adoption needs a change of name, so a finished state that stays current is left
        // inactive.
        if (!r.active && info.name != r.lastSeen && IsNamedState(info.name)) {
            r.state = info.name;
            r.callback = {};
            r.active = true;
        }
        if (info.name != r.lastSeen) r.lastSeen = info.name;
    }
}

}  // namespace TamGameplay
