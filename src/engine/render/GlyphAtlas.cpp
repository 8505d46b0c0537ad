/*
 * Packs glyph bitmaps into a square coverage image on shelves, left to right and then downwards.
 * Get returns a known glyph or rasterises it at the pen and widens the dirty row range, which
 * TakeDirtyRows hands over and clears. Pointers from Get survive later insertions but not Reset,
 * which empties the map.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Ink {

GlyphAtlas::GlyphAtlas(int size)
    : m_size(size), m_pixels(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size) * size, 1))) {
    if (!m_pixels) throw std::bad_alloc();
    Restart();
}

void GlyphAtlas::Reset() {
    std::memset(m_pixels.get(), 0, static_cast<size_t>(m_size) * m_size);
    Restart();
}

void GlyphAtlas::Restart() {
    m_glyphs.clear();
    for (int y = 0; y < WHITE_BLOCK; ++y) std::memset(&m_pixels[static_cast<size_t>(y) * m_size], 0xFF, WHITE_BLOCK);
    // The centre of the 4x4 block, 2 texels in, so bilinear filtering at full size reads white
    // texels only.
    m_whiteUv = (WHITE_BLOCK * 0.5f) / static_cast<float>(m_size);
    m_penX = WHITE_BLOCK + PADDING;
    m_penY = 0;
    m_shelfHeight = WHITE_BLOCK;
    m_dirtyBegin = 0;
    m_dirtyEnd = m_size;
    m_full = false;
}

const AtlasGlyph* GlyphAtlas::Get(const FontSet& fonts, GlyphRef glyph, float pixelSize) {
    // Sizes are keyed in half-pixel steps: 12.0 and 12.4 both give 24 and share one entry, 12.5
    // gives 25.
    uint64_t key = (static_cast<uint64_t>(glyph.font) << 48) |
                   (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize * 2.f) & 0xFFFFu) << 32) |
                   static_cast<uint32_t>(glyph.glyph);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return &found->second;

    AtlasGlyph g;
    fonts.BitmapBox(glyph, pixelSize, g.x0, g.y0, g.x1, g.y1);
    int w = g.x1 - g.x0, h = g.y1 - g.y0;
    // Glyphs without a bitmap take no space but are still stored below.
    if (w > 0 && h > 0) {
        // A glyph larger than the whole atlas does not set m_full, as a Reset could not make it
        // fit.
        if (w + PADDING > m_size || h + PADDING > m_size) return nullptr;
        if (m_penX + w + PADDING > m_size) {
            m_penX = 0;
            m_penY += m_shelfHeight + PADDING;
            m_shelfHeight = 0;
        }
        if (m_penY + h + PADDING > m_size) {
            m_full = true;
            return nullptr;
        }
        fonts.Rasterize(glyph, pixelSize, &m_pixels[static_cast<size_t>(m_penY) * m_size + m_penX], w, h, m_size);
        float inv = 1.f / static_cast<float>(m_size);
        g.u0 = static_cast<float>(m_penX) * inv;
        g.v0 = static_cast<float>(m_penY) * inv;
        g.u1 = static_cast<float>(m_penX + w) * inv;
        g.v1 = static_cast<float>(m_penY + h) * inv;
        // An empty range is stored as 0 to 0, so taking the minimum with it would wrongly stretch
        // the range up to row 0.
        m_dirtyBegin = m_dirtyEnd > m_dirtyBegin ? std::min(m_dirtyBegin, m_penY) : m_penY;
        m_dirtyEnd = std::max(m_dirtyEnd, m_penY + h);
        m_penX += w + PADDING;
        m_shelfHeight = std::max(m_shelfHeight, h);
    }
    return &m_glyphs.emplace(key, g).first->second;
}

bool GlyphAtlas::TakeDirtyRows(int& begin, int& end) {
    if (m_dirtyEnd <= m_dirtyBegin) return false;
    begin = m_dirtyBegin;
    end = m_dirtyEnd;
    m_dirtyBegin = m_dirtyEnd = 0;
    return true;
}

}  // namespace Ink
