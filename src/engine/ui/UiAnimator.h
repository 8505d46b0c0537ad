#pragma once
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiClip.h"

namespace Ink {

/// The studio UI animator: plays one named state at a time on its object's branch and reports
/// when it has finished. Playing another state drops the previous state's finished callback.
class UiAnimator : public UiBehaviour {
public:
    using Finished = Callback<void()>;

    /// Starts the state from its beginning (its first values are written at once); finished is
    /// called once, in a later frame, when a non-looping state reaches its end. False (nothing
    /// changes) when there is no state of that name.
    bool Play(const std::string& state, const Finished& finished = {});
    bool HasState(const std::string& state) const { return Find(state) != nullptr; }
    /// Stops without calling the finished callback; the values stay as they are.
    void Stop();
    bool IsPlaying() const { return m_playing >= 0; }
    /// Name of the playing state, or of the last one played; empty before any.
    const std::string& CurrentState() const;
    /// Seconds into the current state.
    float Time() const { return m_time; }
    bool unscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    /// Adds a state built in code (tests, generated UI); replaces one of the same name.
    void AddState(UiClip clip);

    void OnEnable() override;
    void Update() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_states", &UiAnimator::m_states)
            .Field("m_unscaledTime", &UiAnimator::m_unscaledTime)
            .Field("m_playOnEnable", &UiAnimator::m_playOnEnable);
    }

private:
    const UiClip* Find(const std::string& state) const;

    std::vector<UiClip> m_states;
    bool m_unscaledTime = false;
    std::string m_playOnEnable;  // state played when the animator is enabled, if any

    int m_playing = -1;
    int m_last = -1;
    float m_time = 0.f;
    Finished m_finished;
};

}  // namespace Ink
