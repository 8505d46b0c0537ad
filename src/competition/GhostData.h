#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace TamGameplay {

/// One tagged data item attached to a ghost frame; unused payloads are zero.
struct GhostMetadata {
    int32_t key = 0;
    Ink::Vector3 vector3Value{0.f};
    int32_t integerValue = 0;
    float floatValue = 0.f;

    GhostMetadata() = default;
    GhostMetadata(int32_t k, Ink::Vector3 v) : key(k), vector3Value(v) {}
    GhostMetadata(int32_t k, int32_t i) : key(k), integerValue(i) {}
    GhostMetadata(int32_t k, float f) : key(k), floatValue(f) {}
    GhostMetadata(int32_t k, int32_t i, float f, Ink::Vector3 v) : key(k), vector3Value(v), integerValue(i), floatValue(f) {}
    bool operator==(const GhostMetadata&) const = default;
};

/// One sample of a ghost: pose, the events since the previous sample (bit e = event e) and the
/// data items recorded since then (none until the first item).
struct GhostFrame {
    Ink::Vector3 position{0.f};
    Ink::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    uint32_t events = 0;
    std::shared_ptr<std::vector<GhostMetadata>> metadata;

    /// The frame's items, or null when it has none.
    const std::vector<GhostMetadata>* Items() const { return metadata.get(); }
};

/// One recorded run: frame i stands for time i / m_frameRate seconds.
struct GhostData {
    std::string m_fileName;
    float m_recordingTime = 0.f;
    float m_frameRate = 30.f;
    std::vector<GhostFrame> m_frames;
};

}  // namespace TamGameplay
