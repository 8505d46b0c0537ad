#pragma once
#include <memory>

#include "competition/GhostData.h"
#include "competition/IGhostPlayer.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/GameplayEvents.h"

namespace TamGameplay {

/// Replays one ghost into a controller: advances its own clock, interpolates between the two
/// recorded frames around it, replays the events of the frames passed, and blends in from the
/// object's start position over m_lerpTime seconds.
class GhostPlayer : public Ink::Component {
public:
    using BasicDelegate = Ink::Callback<void()>;

    /// Restart signal for every ghost player.
    static inline EventList<void(), GhostPlayer> GhostReset;

    float m_topSpeedModifier = 1.f;
    float m_lerpTime = 3.f;
    bool m_fixedUpdate = true;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_topSpeedModifier", &GhostPlayer::m_topSpeedModifier)
            .Field("m_lerpTime", &GhostPlayer::m_lerpTime)
            .Field("m_fixedUpdate", &GhostPlayer::m_fixedUpdate);
    }

    /// Sets the ghost to play; the clock is not reset (Start and GhostReset do that).
    void StartPlayback(std::shared_ptr<const GhostData> ghostData) { m_ghostData = std::move(ghostData); }
    /// The controller to drive; a component controller is dropped once it is destroyed.
    void RegisterAIController(IGhostPlayer* ai);
    /// Moves the clock back (not below 0); events already replayed are not replayed again.
    void Rewind(float timeToRewind);
    /// The extra playback speed factor (1 = recorded speed).
    void SetSpeedModifier(float modifier) { m_topSpeedModifier = modifier; }
    static void SendGhostResetEvent();

    float LerpTime() const { return m_lerpTime; }
    float PlaybackTime() const { return m_time; }
    int LastFrame() const { return m_lastFrame; }
    bool IsPlaying() const { return m_ghostData != nullptr; }
    const GhostData* Ghost() const { return m_ghostData.get(); }

    /// One playback step of dt seconds (the physics step or the frame, by m_fixedUpdate).
    void Step(float dt);
    /// Clock and replayed frames to 0, start position from the object, rubber banding from the manager.
    void ResetPlayback();

    /// Normalised linear interpolation taking the shorter way (q and -q are the same rotation).
    static Ink::Quaternion Nlerp(const Ink::Quaternion& a, const Ink::Quaternion& b, float t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    IGhostPlayer* Controller() const;

    IGhostPlayer* m_aiController = nullptr;
    Ink::Ref<Ink::Object> m_aiOwner;  // set when the controller is an engine object
    bool m_aiIsObject = false;
    std::shared_ptr<const GhostData> m_ghostData;
    Ink::Vector3 m_initialPos{0.f};
    float m_rubberBandSpeedControl = 1.f;
    float m_time = 0.f;
    int m_lastFrame = 0;
    bool m_doRubberBanding = false;
};

}  // namespace TamGameplay
