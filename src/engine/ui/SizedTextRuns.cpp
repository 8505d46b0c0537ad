/*
 * Splits rich text into runs of one size and places them line by line on shared baselines. Draw is
 * the entry: it calls Build when the text or base size changed, Measure when the scale, boldness
 * or line spacing changed, and then emits one text element per run. Build feeds the characters to
 * a RunBuilder, which fills m_runs in line order; Measure adds widths and line heights, which Draw
 * needs for alignment. Build must come before Measure, as it replaces the runs and lines that
 * Measure fills in.
 */
#include "engine/ui/SizedTextRuns.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/TextLayout.h"
#include "engine/world/RenderSystem.h"

namespace Ink {
namespace {

// Accepts a positive number or percentage: with base size 40, "50%" gives 20. Values such as "0",
// "-5" or "12px" are refused, and their tag then stays in the text as plain characters.
bool ParseSize(std::string_view value, float baseSize, float& out) {
    if (value.empty()) return false;
    const bool percent = value.back() == '%';
    // strtof needs a terminated string, which a string_view does not promise.
    std::string number(percent ? value.substr(0, value.size() - 1) : value);
    char* end = nullptr;
    const float v = std::strtof(number.c_str(), &end);
    // Written as a negated comparison so that NaN is refused too.
    if (end == number.c_str() || *end != '\0' || !(v > 0.f)) return false;
    out = percent ? baseSize * v / 100.f : v;
    return true;
}

std::string_view TagName(std::string_view tag) {
    size_t eq = tag.find('=');
    return eq == std::string_view::npos ? tag : tag.substr(0, eq);
}


// Cuts text into runs of one size; style tags open at a cut are repeated at the start of the next run.
class RunBuilder {
public:
    RunBuilder(std::vector<SizedTextRuns::Run>& out, float baseSize) : m_out(out), m_sizes{baseSize} { Start(); }

    /// Consumes a recognised tag at pos (advancing pos); false for anything else.
    bool Tag(std::string_view text, size_t& pos) {
        const size_t close = text.find('>', pos);
        if (close == std::string_view::npos) return false;
        const std::string_view tag = text.substr(pos + 1, close - pos - 1);
        const std::string_view raw = text.substr(pos, close - pos + 1);
        const std::string_view name = TagName(tag);
        float size = 0.f;
        if (name == "size" && ParseSize(tag.substr(5), m_sizes.front(), size)) {
            // The pending text still belongs to the old size, so it is flushed before the stack
            // changes. Flush starts the next run with the old size, hence the assignment after the
            // push.
            Flush();
            m_sizes.push_back(size);
            m_run.size = size;
        } else if (tag == "/size") {
            Flush();
            // The base size stays on the stack, so a surplus closing tag falls back to it.
            if (m_sizes.size() > 1) m_sizes.pop_back();
            m_run.size = m_sizes.back();
        } else if (name == "b" || name == "i" || name == "color") {
            // Kept with its brackets, so that Start can put it in front of later runs unchanged.
            m_open.emplace_back(raw);
            m_run.text += raw;
        } else if (tag == "/b" || tag == "/i" || tag == "/color") {
            Close(tag.substr(1));
            m_run.text += raw;
        } else {
            return false;
        }
        pos = close + 1;
        return true;
    }
    void NewLine() {
        Flush();
        // Flush has already stamped the new run with the old line, so the number is set again
        // here.
        m_run.line = ++m_line;
    }
    void Char(char c) {
        m_run.text += c;
        m_visible = true;
    }
    /// Ends the text; returns the number of lines.
    int Finish() {
        Flush();
        return m_line + 1;
    }

private:
    void Start() {
        m_run = SizedTextRuns::Run{};
        m_run.size = m_sizes.back();
        m_run.line = m_line;
        for (const std::string& tag : m_open) m_run.text += tag;
        m_visible = false;
    }
    void Flush() {
        // A run holding only tags is dropped without losing style, because Start repeats the tags
        // still open. In "a<b><size=20>c" the second run becomes "<b>c".
        if (m_visible) m_out.push_back(m_run);
        Start();
    }
    void Close(std::string_view name) {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            if (TagName(std::string_view(*it).substr(1, it->size() - 2)) == name) {
                // Removes the innermost match. A reverse iterator's base() lies one element
                // further on, so next(it).base() points at the element itself.
                m_open.erase(std::next(it).base());
                return;
            }
    }

    std::vector<SizedTextRuns::Run>& m_out;
    // Stack of sizes in force. The first entry is the base size, to which percentages refer even
    // inside another size tag.
    std::vector<float> m_sizes;
    std::vector<std::string> m_open;  // style tags in force, outermost first
    SizedTextRuns::Run m_run;
    int m_line = 0;
    bool m_visible = false;
};

}  // namespace

void SizedTextRuns::Build(const std::string& text, float baseSize) {
    m_source = text;
    m_baseSize = baseSize;
    m_runs.clear();
    // A negative value matches no real scale, so Draw measures the new runs.
    m_measuredScale = -1.f;
    RunBuilder builder(m_runs, baseSize);
    for (size_t pos = 0; pos < text.size();) {
        // Tag moves pos past a recognised tag itself. An unrecognised '<' falls through and is
        // kept as a character.
        if (text[pos] == '<' && builder.Tag(text, pos)) continue;
        if (text[pos] == '\n') builder.NewLine();
        else builder.Char(text[pos]);
        ++pos;
    }
    // Empty lines have no run but still get an entry: "a\n\nb" gives three lines and two runs.
    m_lines.assign(static_cast<size_t>(builder.Finish()), Line{});
}

void SizedTextRuns::Measure(const TextStyle& style, float scale) {
    m_measuredScale = scale;
    m_measuredBold = style.bold;
    m_measuredSpacing = style.lineSpacing;
    RenderDevice& device = RenderSystem::Get().Device();
    const FontSet& fonts = device.Fonts();
    const FontMetrics base = fonts.Metrics(FontFace::Regular, TextLayout::QuantizeSize(m_baseSize * scale));
    // Lines start with the base font's height, which is what an empty line keeps.
    for (Line& l : m_lines) l = Line{0.f, base.ascent, base.LineHeight() * style.lineSpacing};
    std::vector<bool> seen(m_lines.size(), false);
    for (Run& r : m_runs) {
        TextStyle s = style;
        s.size = r.size * scale;
        s.wrap = false;
        r.width = device.MeasureText(r.text, s, 0.f).width;
        const FontMetrics m = fonts.Metrics(FontFace::Regular, TextLayout::QuantizeSize(s.size));
        Line& l = m_lines[static_cast<size_t>(r.line)];
        // The first run clears that default, so a line of only small text is not held at the base
        // height.
        if (!seen[static_cast<size_t>(r.line)]) {
            l.ascent = 0.f;
            l.height = 0.f;
            seen[static_cast<size_t>(r.line)] = true;
        }
        l.width += r.width;
        l.ascent = std::max(l.ascent, m.ascent);
        l.height = std::max(l.height, m.LineHeight() * style.lineSpacing);
    }
}

void SizedTextRuns::Draw(RenderFrame& frame, const std::string& text, const TextStyle& style, float baseSize,
                         float scale, const Rect& rect, const glm::mat3& residual, const Color& color) {
    if (text != m_source || baseSize != m_baseSize) Build(text, baseSize);
    if (scale != m_measuredScale || style.bold != m_measuredBold || style.lineSpacing != m_measuredSpacing)
        Measure(style, scale);
    float total = 0.f;
    for (const Line& l : m_lines) total += l.height;
    const int row = static_cast<int>(style.align) / 3, column = static_cast<int>(style.align) % 3;
    // The y axis points up and top is the upper edge of the block: a total of 60 centred in a
    // height of 100 starts at 80 and ends at 20.
    float top = row == 0 ? rect.YMax() : row == 1 ? rect.y + (rect.height + total) * 0.5f : rect.y + total;
    size_t next = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        const float baseline = std::round(top - l.ascent);
        float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - l.width) * 0.5f : rect.XMax() - l.width;
        // Runs are stored in line order, so next carries over from line to line and each run is
        // visited once.
        for (; next < m_runs.size() && m_runs[next].line == static_cast<int>(i); ++next) {
            const Run& r = m_runs[next];
            TextStyle s = style;
            s.size = r.size * scale;
            s.wrap = false;
            // The alignment is already in x and top; keeping the style's own would apply it twice.
            s.align = TextAlign::UpperLeft;
            const float ascent = RenderSystem::Get().Device().Fonts().Metrics(FontFace::Regular,
                                                                             TextLayout::QuantizeSize(s.size)).ascent;
            // The layout puts the first baseline one ascent below the top: choose the top to share it.
            const float runTop = baseline + ascent;
            UiDraw& d = frame.AddText(Rect(std::round(x), runTop - l.height, r.width + 1.f, l.height), r.text, s, color);
            d.transform = residual;
            // Adds the exact width; only the drawn position is rounded, so rounding errors do not
            // build up along the line.
            x += r.width;
        }
        top -= l.height;
    }
}

}  // namespace Ink
