#pragma once
#include <cstdint>

namespace Ink {

/// Where a block of text sits inside its rectangle.
enum class TextAlign : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    float size = 14.f;          // em size in pixels
    bool bold = false;
    bool italic = false;        // slanted regular or bold face
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;           // break lines at the rectangle's width
    bool richText = false;      // honour <b>, <i>, <color=#RRGGBB[AA]> and their closing tags
    float lineSpacing = 1.f;    // multiple of the font's line height
};

/// Size of laid-out text in pixels.
struct TextMetrics {
    float width = 0.f;    // widest line
    float height = 0.f;   // line count × line height
    int lines = 0;
};

}  // namespace Ink
