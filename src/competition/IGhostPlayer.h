#pragma once
#include <cstdint>
#include <vector>

#include "competition/GhostData.h"
#include "engine/base/Math.h"

namespace TamGameplay {

/// The opponent a GhostPlayer drives. Item lists are valid for the call only; null when none.
class IGhostPlayer {
public:
    virtual ~IGhostPlayer() = default;
    /// Applies the interpolated pose.
    virtual void SetRecordData(const Ink::Vector3& position, const Ink::Quaternion& rotation,
                               const std::vector<GhostMetadata>* metadata) = 0;
    /// Replays one recorded event.
    virtual void TriggerEvent(int32_t recordedEvent, const std::vector<GhostMetadata>* metadata) = 0;
    /// The ghost has run out.
    virtual void Finish() = 0;
    /// Playback advances only while true.
    virtual bool IsMoving() = 0;
    /// Speed factor used when rubber banding is on.
    virtual float RubberBandingValue() = 0;
};

}  // namespace TamGameplay
