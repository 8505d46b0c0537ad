#pragma once
#include <cstdint>

namespace Ink {

/// Symmetric 32×32 table of which layers collide (and trigger) with which; all pairs on by default.
class LayerMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    /// Turns the pair (a, b) on or off in both directions; layers outside 0..31 are ignored.
    void Set(int a, int b, bool collide) {
        if (!IsLayer(a) || !IsLayer(b)) return;
        SetBit(a, b, collide);
        SetBit(b, a, collide);
    }
    /// True when colliders on layers a and b interact; false for layers outside 0..31.
    bool Collides(int a, int b) const { return IsLayer(a) && IsLayer(b) && (m_rows[a] >> b & 1u) != 0; }
    /// Bit mask of the layers that layer a interacts with.
    uint32_t Row(int a) const { return IsLayer(a) ? m_rows[a] : 0u; }
    static bool IsLayer(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
    bool operator==(const LayerMatrix&) const = default;

private:
    void SetBit(int row, int column, bool on) {
        if (on) m_rows[row] |= 1u << column;
        else m_rows[row] &= ~(1u << column);
    }

    uint32_t m_rows[LAYER_COUNT] = {
        ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
        ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
    };
};

}  // namespace Ink
