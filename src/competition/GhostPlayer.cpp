/*
 * Drives a registered controller along a recorded ghost. FixedUpdate or LateUpdate, chosen by
 * m_fixedUpdate, calls Step, which advances the clock, fires the events of newly passed frames and
 * sends the interpolated pose. ResetPlayback must run before the first step, as it captures the
 * start position that the blend uses; Start calls it, and so does the shared GhostReset event.
 */
#include "competition/GhostPlayer.h"

#include <algorithm>
#include <cmath>

#include "competition/GhostManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace TamGameplay {

void GhostPlayer::Awake() { GhostReset += Ink::Callback<void()>(this, &GhostPlayer::ResetPlayback); }

// Has to name the same object and method as Awake; a handler left behind would be called on a
// destroyed player.
void GhostPlayer::OnDestroy() { GhostReset -= Ink::Callback<void()>(this, &GhostPlayer::ResetPlayback); }

void GhostPlayer::Start() { ResetPlayback(); }

void GhostPlayer::SendGhostResetEvent() {
    if (GhostReset.Count() > 0) GhostReset.Raise();
}

void GhostPlayer::ResetPlayback() {
    m_time = 0.f;
    m_lastFrame = 0;
    m_initialPos = transform()->position();
    m_doRubberBanding = GhostManager::RubberBandingOnPlay();
}

void GhostPlayer::RegisterAIController(IGhostPlayer* ai) {
    m_aiController = ai;
    auto* object = dynamic_cast<Ink::Object*>(ai);
    // Tells a controller that was never an engine object from one whose object is gone, since
    // m_aiOwner is empty in both cases. A plain controller must outlive its registration.
    m_aiIsObject = object != nullptr;
    m_aiOwner = Ink::Ref<Ink::Object>(object);
}

IGhostPlayer* GhostPlayer::Controller() const {
    if (m_aiIsObject && !m_aiOwner) return nullptr;
    return m_aiController;
}

void GhostPlayer::Rewind(float timeToRewind) { m_time = std::max(0.f, m_time - timeToRewind); }

void GhostPlayer::FixedUpdate() {
    if (m_fixedUpdate) Step(Ink::Time::fixedDeltaTime());
}

void GhostPlayer::LateUpdate() {
    if (!m_fixedUpdate) Step(Ink::Time::deltaTime());
}

Ink::Quaternion GhostPlayer::Nlerp(const Ink::Quaternion& a, const Ink::Quaternion& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    float sign = dot < 0.f ? -1.f : 1.f;
    Ink::Quaternion q(a.w + (sign * b.w - a.w) * t, a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t);
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Avoids dividing by a length near zero, as two all-zero rotations would give.
    if (!(length > 1e-6f)) return a;
    return Ink::Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

void GhostPlayer::Step(float dt) {
    IGhostPlayer* ai = Controller();
    if (!m_ghostData || !ai || !ai->IsMoving()) return;
    m_rubberBandSpeedControl = m_doRubberBanding ? ai->RubberBandingValue() : 1.f;
    m_rubberBandSpeedControl *= m_topSpeedModifier;
    // A negative factor runs the clock back, never before the start.
    m_time = std::max(0.f, m_time + m_rubberBandSpeedControl * dt);

    const GhostData& ghost = *m_ghostData;
    float t = std::max(0.f, m_time * ghost.m_frameRate);  // a hand-made ghost may carry any rate
    int frameCount = static_cast<int>(ghost.m_frames.size());
    // Interpolation needs a frame after the current one, so 10 frames play while t is below 9.
    // Empty and one-frame ghosts finish at once.
    if (!(t < static_cast<float>(frameCount - 1))) {
        // Released before Finish, so a ghost that Finish sets through StartPlayback is not thrown
        // away.
        m_ghostData.reset();
        ai->Finish();
        return;
    }
    int b = static_cast<int>(t);
    const std::vector<GhostMetadata>* items = nullptr;
    if (b > m_lastFrame) {
        // Covers frames skipped by a long step: from frame 4 to t = 7.25, the events of 5, 6 and 7
        // fire in order.
        for (int j = m_lastFrame + 1; j <= b; ++j) {
            const GhostFrame& frame = ghost.m_frames[static_cast<size_t>(j)];
            for (uint32_t bit = 0; bit < 32; ++bit)
                if (frame.events & (1u << bit)) ai->TriggerEvent(static_cast<int32_t>(bit), frame.Items());
        }
        m_lastFrame = b;
        items = ghost.m_frames[static_cast<size_t>(b)].Items();
    }
    const GhostFrame& from = ghost.m_frames[static_cast<size_t>(b)];
    const GhostFrame& to = ghost.m_frames[static_cast<size_t>(b + 1)];
    float f = std::clamp(t - static_cast<float>(b), 0.f, 1.f);
    Ink::Vector3 position = from.position + (to.position - from.position) * f;
    Ink::Quaternion rotation = Nlerp(from.rotation, to.rotation, f);
    // With m_lerpTime 3 and the clock at 1.5, the position lies halfway between the start and the
    // ghost. Rotation is not blended.
    if (m_time < m_lerpTime && m_lerpTime > 0.f) {
        float blend = std::clamp(m_time / m_lerpTime, 0.f, 1.f);
        position = m_initialPos + (position - m_initialPos) * blend;
    }
    ai->SetRecordData(position, rotation, items);
}

}  // namespace TamGameplay

using TamGameplay::GhostPlayer;
INK_REGISTER_TYPE_AS(GhostPlayer, "GhostPlayer");
