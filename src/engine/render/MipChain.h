#pragma once
// The smaller levels of a texture, filtered on the CPU. Drivers that generate mipmaps with a
// blit compile shaders for it on first use, which a cold start pays for before its first frame.
#include <cstdint>
#include <vector>

namespace Ink {

class MipChain {
public:
    struct Level {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    /// Levels 1 to 1x1 of an RGBA8 image (level 0 is the image itself), each half the one before,
    /// rounded down and at least 1, as GL sizes them. Empty for a 1x1 or invalid image.
    static std::vector<Level> Build(int width, int height, const uint8_t* rgba);
};

}  // namespace Ink
