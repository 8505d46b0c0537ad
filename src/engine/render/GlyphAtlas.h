#pragma once
// One 8-bit coverage texture holding every glyph rasterised so far, filled on demand, plus a white
// block so plain quads share its texture (and its batch) with text.
#include "engine/render/FontSet.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Ink {

struct AtlasGlyph {
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;  // texture coordinates, v down from the top row
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;             // bitmap box relative to the pen, y down
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_SIZE = 2048;

    explicit GlyphAtlas(int size = DEFAULT_SIZE);

    /// The glyph's place, rasterising it on first use; nullptr when the atlas is full (see IsFull).
    const AtlasGlyph* Get(const FontSet& fonts, GlyphRef glyph, float pixelSize);
    /// Texture coordinate of a fully covered texel.
    float WhiteU() const { return m_whiteUv; }
    float WhiteV() const { return m_whiteUv; }

    /// True once a glyph did not fit; call Reset between frames to start over.
    bool IsFull() const { return m_full; }
    /// Forgets every glyph; everything is rasterised again on use.
    void Reset();

    int Size() const { return m_size; }
    const uint8_t* Pixels() const { return m_pixels.get(); }
    /// Rows [begin, end) changed since the last call; false when nothing changed.
    bool TakeDirtyRows(int& begin, int& end);
    /// Every row reads as changed (a texture holding the atlas was lost).
    void MarkAllDirty() {
        m_dirtyBegin = 0;
        m_dirtyEnd = m_size;
    }
    int GlyphCount() const { return static_cast<int>(m_glyphs.size()); }

private:
    static constexpr int PADDING = 1;
    static constexpr int WHITE_BLOCK = 4;

    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    void Restart();

    int m_size;
    // Zeroed by calloc: the system's zero pages, so the untouched rows cost no start-up work.
    std::unique_ptr<uint8_t[], Free> m_pixels;
    std::unordered_map<uint64_t, AtlasGlyph> m_glyphs;
    int m_penX = 0, m_penY = 0, m_shelfHeight = 0;
    int m_dirtyBegin = 0, m_dirtyEnd = 0;
    float m_whiteUv = 0.f;
    bool m_full = false;
};

}  // namespace Ink
