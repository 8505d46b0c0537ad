#pragma once
#include <cstdint>

namespace Ink {

/// A texture owned by a RenderDevice. Zero is none (draws as plain white); a destroyed texture's
/// handle is stale and also draws as white.
struct TextureHandle {
    uint32_t index = 0;       // slot + 1
    uint32_t generation = 0;
    bool IsNone() const { return index == 0; }
    bool operator==(const TextureHandle&) const = default;
};

}  // namespace Ink
