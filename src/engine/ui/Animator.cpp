/*
 * Plays named states on stacked layers and writes their sampled clips onto the object. The layer
 * data lives in m_layers, while m_runtime holds the matching clocks and fades under the same
 * index, so code that touches it first calls EnsureRuntime or checks its size. Play, CrossFade and
 * OnEnable choose a state through FindState and start it through Enter. Update then passes the
 * scaled frame delta to Advance, which moves the clocks, follows m_next and samples the layers
 * from first to last.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Ink {

INK_REGISTER_TYPE(Animator);
static const bool s_updateModeNames = EnumNames<Animator::UpdateMode>::Register({{"Normal", 0}, {"UnscaledTime", 1}});

void Animator::EnsureRuntime() {
    // Growing keeps the entries already playing; added ones start with current at -1, meaning no
    // state.
    if (m_runtime.size() != m_layers.size()) m_runtime.resize(m_layers.size());
}

int Animator::AddLayer(AnimatorLayer layer) {
    m_layers.push_back(std::move(layer));
    EnsureRuntime();
    return static_cast<int>(m_layers.size()) - 1;
}

int Animator::FindState(int layer, const std::string& state) const {
    // Play, CrossFade and HasState rely on this range check, since -1 covers a bad layer as well
    // as an unknown name.
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = m_layers[static_cast<size_t>(layer)].m_states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].m_name == state) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, const std::string& state) const { return FindState(layer, state) >= 0; }

void Animator::Enter(int layer, int state, float normalizedTime) {
    EnsureRuntime();
    Runtime& r = m_runtime[static_cast<size_t>(layer)];
    r.current = state;
    // Converts a share of the clip to seconds: 0.5 of a 2 s clip starts at 1 s. The state index
    // must already be valid.
    r.time = normalizedTime * m_layers[static_cast<size_t>(layer)].m_states[static_cast<size_t>(state)].Length();
}

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const int s = FindState(layer, state);
    if (s < 0) return false;
    Enter(layer, s, normalizedTime);
    // A direct play drops a fade still running, so the old state stops contributing at once.
    m_runtime[static_cast<size_t>(layer)].previous = -1;
    m_runtime[static_cast<size_t>(layer)].fade = 0.f;
    return true;
}

bool Animator::CrossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
    const int s = FindState(layer, state);
    if (s < 0) return false;
    EnsureRuntime();
    Runtime& r = m_runtime[static_cast<size_t>(layer)];
    // With no duration, nothing to fade from, or the same state as target, there is no pair to
    // blend, so the state simply restarts.
    if (seconds <= 0.f || r.current < 0 || r.current == s) return Play(state, layer, normalizedTime);
    // The outgoing state and its clock must be saved before Enter overwrites current and time.
    r.previous = r.current;
    r.previousTime = r.time;
    r.fade = seconds;
    r.faded = 0.f;
    Enter(layer, s, normalizedTime);
    return true;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    // This const method cannot grow m_runtime, so a layer without an entry yet reports the empty
    // info.
    if (layer < 0 || layer >= layerCount() || static_cast<size_t>(layer) >= m_runtime.size()) return info;
    const Runtime& r = m_runtime[static_cast<size_t>(layer)];
    if (r.current < 0) return info;
    const AnimatorState& s = m_layers[static_cast<size_t>(layer)].m_states[static_cast<size_t>(r.current)];
    info.name = s.m_name;
    info.length = s.Length();
    info.loop = s.m_loop;
    info.normalizedTime = info.length > 0.f ? r.time / info.length : 1.f;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < m_runtime.size() &&
           m_runtime[static_cast<size_t>(layer)].fade > 0.f;
}

void Animator::OnEnable() {
    EnsureRuntime();
    for (int i = 0; i < layerCount(); ++i) {
        // A layer that already has a state keeps it and its time, so enabling again resumes
        // instead of restarting.
        if (m_runtime[static_cast<size_t>(i)].current >= 0) continue;
        const AnimatorLayer& l = m_layers[static_cast<size_t>(i)];
        if (l.m_states.empty()) continue;
        const int s = l.m_defaultState.empty() ? 0 : FindState(i, l.m_defaultState);
        if (s >= 0) Enter(i, s, 0.f);
    }
}

void Animator::Update() {
    Advance((m_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * m_speed);
}

void Animator::Advance(float seconds) {
    EnsureRuntime();
    for (size_t i = 0; i < m_layers.size(); ++i) {
        AnimatorLayer& layer = m_layers[i];
        Runtime& r = m_runtime[i];
        if (r.current < 0) continue;
        AnimatorState* s = &layer.m_states[static_cast<size_t>(r.current)];
        r.time += seconds * s->m_speed;
        const float length = s->Length();
        if (!s->m_loop && r.time >= length && !s->m_next.empty()) {
            const int next = FindState(static_cast<int>(i), s->m_next);
            if (next >= 0) {
                // The overshoot carries into the next state: at 1.05 s of a 1 s clip, the next one
                // starts at 0.05 s. One step follows at most one such link.
                r.time = length > 0.f ? r.time - length : 0.f;
                r.current = next;
                s = &layer.m_states[static_cast<size_t>(next)];
            }
        }
        // The first layer ignores its own weight and applies fully, as the base for the others.
        const float weight = i == 0 ? 1.f : Mathf::Clamp01(layer.m_weight);
        float w = weight;
        if (r.fade > 0.f) {
            r.faded += seconds;
            r.previousTime += seconds;
            AnimatorState& prev = layer.m_states[static_cast<size_t>(r.previous)];
            const float pl = prev.Length();
            // The outgoing state is sampled first at the layer's full weight; the incoming one
            // then goes over it with a growing share, 0.25 after 0.125 s of a 0.5 s fade.
            prev.Sample(gameObject(), prev.m_loop && pl > 0.f ? std::fmod(r.previousTime, pl) : std::min(r.previousTime, pl), weight);
            w = weight * Mathf::Clamp01(r.faded / r.fade);
            if (r.faded >= r.fade) r.fade = 0.f;
        }
        const float sl = s->Length();
        s->Sample(gameObject(), s->m_loop && sl > 0.f ? std::fmod(r.time, sl) : std::min(r.time, sl), w);
    }
}

}  // namespace Ink
