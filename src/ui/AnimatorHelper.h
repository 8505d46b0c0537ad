#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"

namespace TamGameplay {

/// Plays named states of the animation controller on the same object and calls back once when a
/// played state finishes (its normalised time reaches 1, another state became current on its layer,
/// or its clip has no length). A named state that becomes current by itself is adopted without a
/// callback.
class AnimatorHelper : public Ink::Component {
public:
    using Action = Ink::Callback<void()>;

    void Awake() override;
    void LateUpdate() override;

    /// Does nothing when the controller is missing or disabled, when checkIfPlaying and the state is
    /// already current on the layer, when this object is inactive, or when the state is not among
    /// m_states or not in the controller. Otherwise plays it from startTime (normalised), cross-fading
    /// over crossFadeTime seconds when above 0, and records it with finishedCallback for the layer.
    void Play(const std::string& stateName, const Action& finishedCallback = {}, float startTime = 0.f,
              bool checkIfPlaying = false, float crossFadeTime = 0.f, int layer = 0);
    Ink::Animator* GetAnimator() const { return m_animator.Get(); }
    /// The state recorded as active on the layer; empty when none.
    const std::string& ActiveState(int layer = 0) const;
    bool IsNamedState(std::string_view state) const;

    template <class B>
    static void Reflect(B& b) { b.Field("m_states", &AnimatorHelper::m_states).Field("m_animator", &AnimatorHelper::m_animator); }

private:
    struct LayerRecord {
        std::string state;
        Action callback;
        bool active = false;
        std::string lastSeen;
    };
    LayerRecord& Record(int layer);

    std::vector<std::string> m_states;
    Ink::Ref<Ink::Animator> m_animator;
    std::vector<LayerRecord> m_layers;
};

}  // namespace TamGameplay
