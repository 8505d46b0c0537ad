/*
 * Takes one 128-pixel atlas through its life: the first upload, cached glyphs, filling up and
 * starting over. The steps share that atlas, so their order matters: a TakeDirtyRows call clears
 * the rows marked so far, and the next one reports what was drawn since.
 */
#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

TEST(GlyphAtlas, CachesGlyphsAndStartsOverWhenFull) {
    FontSet fonts;
    if (!fonts.IsUsable()) GTEST_SKIP() << "DejaVu Sans missing: install fonts-dejavu-core";
    GlyphAtlas atlas(128);
    int begin = 0, end = 0;
    EXPECT_TRUE(atlas.TakeDirtyRows(begin, end));  // the white block
    EXPECT_FALSE(atlas.TakeDirtyRows(begin, end));

    GlyphRef a = fonts.Find(FontFace::Regular, 'A');
    const AtlasGlyph* first = atlas.Get(fonts, a, 20.f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.Get(fonts, a, 20.f), first);  // rasterised once
    EXPECT_NE(atlas.Get(fonts, a, 40.f), first);  // each size has its own bitmap
    EXPECT_GT(first->x1 - first->x0, 5);
    EXPECT_LE(first->u1, 1.f);
    ASSERT_TRUE(atlas.TakeDirtyRows(begin, end));
    EXPECT_GE(end - begin, first->y1 - first->y0);
    float w = static_cast<float>(atlas.Size());
    // WhiteU and WhiteV are fractions of the atlas side, so scaling by the size and truncating
    // gives a column and a row.
    EXPECT_EQ(atlas.Pixels()[static_cast<size_t>(atlas.WhiteV() * w) * atlas.Size() + static_cast<size_t>(atlas.WhiteU() * w)], 255);

    bool filled = false;
    // 'A' to 'z' is 58 code points, more than this atlas holds at 40 pixels.
    for (uint32_t c = 'A'; c <= 'z' && !filled; ++c) filled = atlas.Get(fonts, fonts.Find(FontFace::Bold, c), 40.f) == nullptr;
    EXPECT_TRUE(filled);
    EXPECT_TRUE(atlas.IsFull());
    atlas.Reset();
    EXPECT_FALSE(atlas.IsFull());
    EXPECT_EQ(atlas.GlyphCount(), 0);
    EXPECT_NE(atlas.Get(fonts, a, 20.f), nullptr);
}

}  // namespace
}  // namespace Ink
