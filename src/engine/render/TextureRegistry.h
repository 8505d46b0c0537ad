#pragma once
// Slots and generations of a device's textures, so a stale handle is detected rather than reused.
#include "engine/render/TextureHandle.h"

#include <cstdint>
#include <vector>

namespace Ink {

class TextureRegistry {
public:
    /// Takes a free slot (or a new one) for a texture of that size.
    TextureHandle Add(int width, int height);
    /// Frees the slot; false for a stale or none handle.
    bool Remove(TextureHandle handle);
    bool IsValid(TextureHandle handle) const;
    /// Slot index of a valid handle, for backend arrays; -1 when stale or none.
    int SlotOf(TextureHandle handle) const;
    /// Size in texels; (0, 0) for a stale or none handle.
    void Size(TextureHandle handle, int& width, int& height) const;
    int LiveCount() const { return m_live; }

private:
    struct Slot {
        uint32_t generation = 0;
        int width = 0, height = 0;
        bool live = false;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    int m_live = 0;
};

}  // namespace Ink
