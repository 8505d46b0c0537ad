/*
 * Loads TrueType files into m_fonts and answers glyph lookup, measuring and rasterising from them
 * through stb_truetype. Faces and fallbacks are indices into m_fonts, with -1 for a face that did
 * not load. Find picks the file and glyph for a code point, and the GlyphRef it returns leads the
 * other calls back to that same file. Fonts are only appended, so an index stays valid as long as
 * the set lives.
 */
#include "engine/render/FontSet.h"

#include "engine/base/InstallPaths.h"
#include "engine/base/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace Ink {

// The file's bytes, which stb reads for the font's lifetime. Mapped rather than read: a CJK
// fallback face is megabytes, and start-up only touches the few pages its glyph lookups need.
struct FontSet::Font {
    // Points into map or into owned, whichever Open filled. info keeps this pointer too, so the
    // bytes must stay where they are until the Font dies.
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    void* map = MAP_FAILED;
    std::vector<unsigned char> owned;  // where the file cannot be mapped
    stbtt_fontinfo info{};

    bool Open(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st{};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            size = static_cast<size_t>(st.st_size);
            // A mapping outlives its descriptor, so fd can be closed straight after this.
            map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        if (map != MAP_FAILED) {
            bytes = static_cast<const unsigned char*>(map);
            return true;
        }
        // Reached when the file opened but could not be mapped; an empty file also comes here and
        // ends as false with size 0.
        std::ifstream in(path, std::ios::binary);
        if (in) owned.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        bytes = owned.data();
        size = owned.size();
        return size > 0;
    }
    ~Font() {
        // size still holds the mapped length here, since Open changes it again only when there is
        // no mapping.
        if (map != MAP_FAILED) ::munmap(map, size);
    }
};

FontSet::FontSet()
    : FontSet(InstallPaths::FontFile("DejaVuSans.ttf", DEFAULT_REGULAR_PATH),
              InstallPaths::FontFile("DejaVuSans-Bold.ttf", DEFAULT_BOLD_PATH)) {
    // Candidates are tried without error messages, because finding some of these paths absent is
    // normal.
    for (const char* path : DEFAULT_FALLBACK_PATHS) {
        // One face covers all three scripts; a second would only cost memory.
        if (AddFallback(path, false)) break;
    }
#if defined(__EMSCRIPTEN__)
    // The page carries its fonts: a missing face is the build's fault, not the player's to fix.
    if (m_fallbacks.empty()) Log::Warning("FontSet: no CJK fallback font; Chinese, kana and Hangul draw as boxes");
#else
    if (m_fallbacks.empty())
        Log::Warning(std::string("FontSet: no CJK fallback font; Chinese, kana and Hangul draw as boxes (install ") +
                     "fonts-wqy-microhei: scripts/bootstrap)");
#endif
}

FontSet::FontSet(const std::string& regularPath, const std::string& boldPath) {
    m_face[0] = Load(regularPath);
    m_face[1] = Load(boldPath);
    // Bold then shares regular's index, so the file is not loaded twice; if both failed, both stay
    // -1.
    if (m_face[1] < 0) m_face[1] = m_face[0];
}

FontSet::~FontSet() = default;

int FontSet::Load(const std::string& path, bool reportMissing) {
    auto font = std::make_unique<Font>();
    // Index 0 selects the first face of a .ttc collection and gives offset 0 for a plain .ttf. A
    // file that did not open and one that is no font both become -1.
    int offset = font->Open(path) ? stbtt_GetFontOffsetForIndex(font->bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes, offset)) {
        if (reportMissing) Log::Error("FontSet: cannot load font '" + path + "' (missing or not TrueType); text in that face falls back");
        // Leaving here destroys the Font, which also unmaps its file.
        return -1;
    }
    m_fonts.push_back(std::move(font));
    return static_cast<int>(m_fonts.size() - 1);
}

bool FontSet::AddFallback(const std::string& path) { return AddFallback(path, true); }

bool FontSet::AddFallback(const std::string& path, bool reportMissing) {
    int index = Load(path, reportMissing);
    if (index >= 0) m_fallbacks.push_back(index);
    return index >= 0;
}

GlyphRef FontSet::Find(FontFace face, uint32_t codepoint) const {
    int main = m_face[static_cast<int>(face)];
    if (main < 0) return {};
    int cp = static_cast<int>(codepoint);
    int glyph = stbtt_FindGlyphIndex(&m_fonts[main]->info, cp);
    // stb returns glyph 0 for a code point the font lacks, so any other value ends the search.
    if (glyph != 0) return {static_cast<uint16_t>(main), glyph};
    for (int fallback : m_fallbacks) {
        int g = stbtt_FindGlyphIndex(&m_fonts[fallback]->info, cp);
        if (g != 0) return {static_cast<uint16_t>(fallback), g};
    }
    return {static_cast<uint16_t>(main), 0};
}

float FontSet::Scale(int font, float pixelSize) const {
    // pixelSize is the size of the em square, not of ascent plus descent: with 2048 units per em
    // at 16 pixels, an advance of 1024 units becomes 8 pixels. The index is not checked here, so
    // callers must pass a loaded font.
    return stbtt_ScaleForMappingEmToPixels(&m_fonts[font]->info, pixelSize);
}

FontMetrics FontSet::Metrics(FontFace face, float pixelSize) const {
    int font = m_face[static_cast<int>(face)];
    if (font < 0) return {};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_fonts[font]->info, &ascent, &descent, &gap);
    float s = Scale(font, pixelSize);
    return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

float FontSet::Advance(GlyphRef glyph, float pixelSize) const {
    if (glyph.font >= m_fonts.size()) return 0.f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_fonts[glyph.font]->info, glyph.glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(glyph.font, pixelSize);
}

float FontSet::Kerning(GlyphRef left, GlyphRef right, float pixelSize) const {
    // Kerning tables pair glyph indices of one file, so indices from two files cannot be looked up
    // together.
    if (left.font != right.font || left.font >= m_fonts.size()) return 0.f;
    int kern = stbtt_GetGlyphKernAdvance(&m_fonts[left.font]->info, left.glyph, right.glyph);
    return static_cast<float>(kern) * Scale(left.font, pixelSize);
}

void FontSet::BitmapBox(GlyphRef glyph, float pixelSize, int& x0, int& y0, int& x1, int& y1) const {
    // Zeroed first, so an unknown font yields an empty box, and a width and height taken from it
    // make Rasterize return at once.
    x0 = y0 = x1 = y1 = 0;
    if (glyph.font >= m_fonts.size()) return;
    float s = Scale(glyph.font, pixelSize);
    stbtt_GetGlyphBitmapBox(&m_fonts[glyph.font]->info, glyph.glyph, s, s, &x0, &y0, &x1, &y1);
}

// out needs room for height rows of stride bytes; pixelSize must be the one given to BitmapBox, or
// the glyph will not fit the box.
void FontSet::Rasterize(GlyphRef glyph, float pixelSize, uint8_t* out, int width, int height, int stride) const {
    if (glyph.font >= m_fonts.size() || width <= 0 || height <= 0) return;
    float s = Scale(glyph.font, pixelSize);
    stbtt_MakeGlyphBitmap(&m_fonts[glyph.font]->info, out, width, height, stride, s, s, glyph.glyph);
}

}  // namespace Ink
