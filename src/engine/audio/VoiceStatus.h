#pragma once
#include <bit>
#include <cstdint>

namespace Ink {

/// What the mixing thread last published about a voice slot, packed into one atomic word so the
/// main thread never sees the time of one sound with the generation of another.
struct VoiceStatus {
    uint32_t generation = 0;  // 31 bits
    bool ended = false;
    float timeSeconds = 0.f;

    static uint64_t Pack(uint32_t generation, bool ended, float timeSeconds) {
        const uint64_t high = (static_cast<uint64_t>(generation & 0x7fffffffu) << 1) | (ended ? 1u : 0u);
        return (high << 32) | std::bit_cast<uint32_t>(timeSeconds);
    }
    static VoiceStatus Unpack(uint64_t word) {
        const uint32_t high = static_cast<uint32_t>(word >> 32);
        return {high >> 1, (high & 1u) != 0, std::bit_cast<float>(static_cast<uint32_t>(word))};
    }
};

}  // namespace Ink
