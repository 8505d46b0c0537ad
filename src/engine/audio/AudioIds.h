#pragma once
#include <cstdint>

namespace Ink {

/// Handle of one playing sound. Reads as finished once the sound ends or the slot is reused, so a
/// stale handle never reaches another sound.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 = none
    /// False for a default-constructed handle (nothing was played).
    bool IsValid() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

/// Handle of a sound source: shared volume, pitch, pause and output group for the voices played
/// on it (a main sound plus overlapping one-shots).
struct SourceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 = none
    /// False for a default-constructed handle (no source was created).
    bool IsValid() const { return generation != 0; }
    bool operator==(const SourceId&) const = default;
};

}  // namespace Ink
