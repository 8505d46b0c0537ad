/*
 * Shrinks an RGBA8 image step by step down to 1x1, filtering each level from the one before it.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

namespace Ink {

std::vector<MipChain::Level> MipChain::Build(int width, int height, const uint8_t* rgba) {
    std::vector<Level> levels;
    if (width <= 0 || height <= 0 || !rgba) return levels;
    const uint8_t* source = rgba;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        // A 5x2 image gives 2x1 and then 1x1; the clamp holds the shorter side at 1 while the
        // other still shrinks.
        Level next{std::max(1, w / 2), std::max(1, h / 2), {}};
        next.rgba.resize(static_cast<size_t>(next.width) * next.height * 4);
        // A box filter from the level above, weighted by alpha so clear texels lend no colour.
        stbir_resize_uint8_generic(source, w, h, w * 4, next.rgba.data(), next.width, next.height, next.width * 4, 4, 3, 0,
                                   STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR, nullptr);
        levels.push_back(std::move(next));
        // This pointer stays valid when the list grows, because moving a Level hands over its
        // pixel buffer without copying it.
        source = levels.back().rgba.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

}  // namespace Ink
