/*
 * Hands out numbered texture slots, reuses freed ones through m_free, and tells stale handles from
 * current ones by a generation count.
 */
#include "engine/render/TextureRegistry.h"

namespace Ink {

TextureHandle TextureRegistry::Add(int width, int height) {
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[slot];
    // A reused slot gets a new generation: after {1, 1} is removed, the next Add returns {1, 2}
    // and the old handle no longer matches.
    ++s.generation;
    s.width = width;
    s.height = height;
    s.live = true;
    ++m_live;
    return {slot + 1, s.generation};
}

int TextureRegistry::SlotOf(TextureHandle h) const {
    if (h.index == 0 || h.index > m_slots.size()) return -1;
    const Slot& s = m_slots[h.index - 1];
    return s.live && s.generation == h.generation ? static_cast<int>(h.index - 1) : -1;
}

bool TextureRegistry::IsValid(TextureHandle h) const { return SlotOf(h) >= 0; }

bool TextureRegistry::Remove(TextureHandle h) {
    int slot = SlotOf(h);
    // A second Remove of the same handle stops here, so a slot cannot enter m_free twice and go to
    // two textures.
    if (slot < 0) return false;
    m_slots[slot].live = false;
    m_free.push_back(static_cast<uint32_t>(slot));
    --m_live;
    return true;
}

void TextureRegistry::Size(TextureHandle h, int& width, int& height) const {
    int slot = SlotOf(h);
    width = slot >= 0 ? m_slots[slot].width : 0;
    height = slot >= 0 ? m_slots[slot].height : 0;
}

}  // namespace Ink
