#pragma once
// TrueType faces for UI text (regular and bold) plus fallback faces for scripts they lack.
// CPU only: measuring and laying out text needs no GPU, so the null device measures the same.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ink {

enum class FontFace : uint8_t { Regular, Bold };

/// A glyph of one loaded font file.
struct GlyphRef {
    uint16_t font = 0;  // index of the font file in its FontSet
    int glyph = 0;      // glyph index inside that file; 0 is the missing-glyph box
};

/// Vertical metrics at one size, pixels; descent is negative (below the baseline).
struct FontMetrics {
    float ascent = 0.f, descent = 0.f, lineGap = 0.f;
    float LineHeight() const { return ascent - descent + lineGap; }
};

class FontSet {
public:
    static constexpr const char* DEFAULT_REGULAR_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* DEFAULT_BOLD_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Faces tried, in order, for Chinese, Japanese kana and Korean Hangul (scripts DejaVu lacks);
    /// the first one found joins the fallback chain. The first is the one scripts/bootstrap installs.
    static constexpr const char* DEFAULT_FALLBACK_PATHS[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    };

    /// Loads the default faces (the installed tree's copies, else these system paths) and the
    /// default fallback chain. A missing main file logs one line; a missing bold face falls back to
    /// regular; no fallback face at all logs one warning.
    FontSet();
    FontSet(const std::string& regularPath, const std::string& boldPath);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// Adds a face searched, in order of adding, for code points the main faces lack. False if unreadable.
    bool AddFallback(const std::string& path);
    int FallbackCount() const { return static_cast<int>(m_fallbacks.size()); }
    /// True when at least a regular face loaded; without one, text measures empty and draws nothing.
    bool IsUsable() const { return m_face[0] >= 0; }

    /// The glyph for a code point: the face's own, else a fallback's, else the face's missing-glyph box.
    GlyphRef Find(FontFace face, uint32_t codepoint) const;
    FontMetrics Metrics(FontFace face, float pixelSize) const;
    /// Horizontal advance in pixels.
    float Advance(GlyphRef glyph, float pixelSize) const;
    /// Kerning between two consecutive glyphs in pixels; 0 across different font files.
    float Kerning(GlyphRef left, GlyphRef right, float pixelSize) const;
    /// Bitmap box relative to the pen on the baseline, pixels, y down (stb convention).
    void BitmapBox(GlyphRef glyph, float pixelSize, int& x0, int& y0, int& x1, int& y1) const;
    /// Renders 8-bit coverage into out (width × height, stride bytes per row), as sized by BitmapBox.
    void Rasterize(GlyphRef glyph, float pixelSize, uint8_t* out, int width, int height, int stride) const;

private:
    struct Font;
    int Load(const std::string& path, bool reportMissing = true);
    bool AddFallback(const std::string& path, bool reportMissing);
    float Scale(int font, float pixelSize) const;

    std::vector<std::unique_ptr<Font>> m_fonts;
    int m_face[2] = {-1, -1};
    std::vector<int> m_fallbacks;
};

}  // namespace Ink
