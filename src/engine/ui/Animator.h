#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiClip.h"

namespace Ink {

/// A state of the animation controller: a clip, its own speed, and the state that follows when
/// a non-looping clip reaches its end (none: it holds its last frame).
struct AnimatorState : UiClip {
    float m_speed = 1.f;
    std::string m_next;

    template <class B>
    static void Reflect(B& b) {
        UiClip::Reflect(b);
        b.Field("speed", &AnimatorState::m_speed).Field("next", &AnimatorState::m_next);
    }
};

/// One layer: its states, the one entered first, and its weight over the layers below.
struct AnimatorLayer {
    std::string m_name;
    float m_weight = 1.f;
    std::string m_defaultState;  // empty: the first state
    std::vector<AnimatorState> m_states;

    template <class B>
    static void Reflect(B& b) {
        b.Field("name", &AnimatorLayer::m_name)
            .Field("weight", &AnimatorLayer::m_weight)
            .Field("defaultState", &AnimatorLayer::m_defaultState)
            .Field("states", &AnimatorLayer::m_states);
    }
};

/// What a layer is playing now.
struct AnimatorStateInfo {
    std::string_view name;       // empty when the layer has no state; valid while the states are unchanged
    float normalizedTime = 0.f;  // time ÷ length; passes 1 at the end of a play (grows when looping)
    float length = 0.f;          // seconds
    bool loop = false;
};

/// The animation controller: layers of named states sampled every frame onto the object's branch,
/// with a speed, cross-fades between states and an enabled flag (disabled: frozen).
class Animator : public Component {
public:
    enum class UpdateMode : int32_t { Normal = 0, UnscaledTime = 1 };

    /// Plays the state on the layer from normalizedTime (0..1 of its length). False when absent.
    bool Play(const std::string& state, int layer = 0, float normalizedTime = 0.f);
    /// Blends from the current state to the new one over seconds of animation time.
    bool CrossFade(const std::string& state, float seconds, int layer = 0, float normalizedTime = 0.f);
    bool HasState(int layer, const std::string& state) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    float speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    void SetUpdateMode(UpdateMode m) { m_updateMode = m; }
    /// Adds a layer built in code (tests, generated content); returns its index.
    int AddLayer(AnimatorLayer layer);

    void OnEnable() override;
    void Update() override;
    /// Advances by seconds of animation time and samples (Update calls it with the frame delta).
    void Advance(float seconds);

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_layers", &Animator::m_layers)
            .Field("m_speed", &Animator::m_speed)
            .Field("m_updateMode", &Animator::m_updateMode);
    }

private:
    struct Runtime {
        int current = -1;
        float time = 0.f;
        int previous = -1;  // state faded out of
        float previousTime = 0.f;
        float fade = 0.f;    // cross-fade duration, seconds; 0 when not fading
        float faded = 0.f;   // seconds into the fade
    };
    int FindState(int layer, const std::string& state) const;
    void Enter(int layer, int state, float normalizedTime);
    void EnsureRuntime();

    std::vector<AnimatorLayer> m_layers;
    float m_speed = 1.f;
    UpdateMode m_updateMode = UpdateMode::Normal;
    std::vector<Runtime> m_runtime;
};

}  // namespace Ink
