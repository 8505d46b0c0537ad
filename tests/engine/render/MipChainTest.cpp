/*
 * Builds mip levels from small RGBA images and checks their sizes and how texels are averaged. The
 * base image is not part of the result, so a 1x1 image gives an empty chain, as does a zero width.
 */
#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Ink::MipChain;

TEST(MipChainTest, LevelsHalveDownToOnePixelAsGlSizesThem) {
    struct Case { int w, h; std::vector<std::pair<int, int>> levels; };
    // 5x3 shows the rounding: 5 / 2 gives 2 and 3 / 2 gives 1, then the height stays at 1 while
    // the width halves again.
    const Case cases[] = {
        {1, 1, {}},
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {8, 1, {{4, 1}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        std::vector<uint8_t> image(static_cast<size_t>(c.w) * c.h * 4, 200);
        std::vector<std::pair<int, int>> sizes;
        for (const MipChain::Level& l : MipChain::Build(c.w, c.h, image.data())) {
            sizes.emplace_back(l.width, l.height);
            EXPECT_EQ(l.rgba.size(), static_cast<size_t>(l.width) * l.height * 4);
        }
        EXPECT_EQ(sizes, c.levels);
    }
    EXPECT_TRUE(MipChain::Build(0, 4, nullptr).empty());
}

TEST(MipChainTest, EachTexelAveragesItsBlockAndClearTexelsLendNoColour) {
    // A 2x2 block: two opaque texels (red, blue) and two clear ones that carry green.
    const std::vector<uint8_t> image = {255, 0, 0, 255, 0, 255, 0, 0,  //
                                        0, 255, 0, 0, 0, 0, 255, 255};
    const auto levels = MipChain::Build(2, 2, image.data());
    ASSERT_EQ(levels.size(), 1u);
    const std::vector<uint8_t>& t = levels[0].rgba;
    // Colour is weighted by alpha: red is 255 / 2 over the two opaque texels, while alpha is 510 /
    // 4 over all four. Both come to about 128.
    EXPECT_NEAR(t[0], 128, 1);
    EXPECT_LE(t[1], 1) << "green came only from clear texels";
    EXPECT_NEAR(t[2], 128, 1);
    EXPECT_NEAR(t[3], 128, 1);
}
