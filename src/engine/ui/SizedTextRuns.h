#pragma once
// Rich text with <size=...> tags, which the render layer's text layout does not size: the text is
// cut into runs of one size, each drawn as its own text element on a shared baseline. Such text
// breaks lines only at line feeds. Runs are rebuilt when the text changes and measured again when
// the screen scale or style changes, so a steady label allocates nothing.
#include <glm/mat3x3.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace Ink {

class SizedTextRuns {
public:
    /// True when the text holds a <size=...> tag.
    static bool HasSizeTags(std::string_view text) { return text.find("<size=") != std::string_view::npos; }

    /// Appends the runs of text laid out in screenRect (pixels) with the given screen style; sizes in
    /// tags are canvas units (or a percentage of baseSize) times scale.
    void Draw(RenderFrame& frame, const std::string& text, const TextStyle& style, float baseSize, float scale,
              const Rect& screenRect, const glm::mat3& residual, const Color& color);

    struct Run {
        std::string text;  // the run's characters, prefixed with the tags open where it starts
        float size = 0.f;  // canvas units
        int line = 0;
        float width = 0.f;  // pixels, at the measured scale
    };
    /// The runs of the last drawn text (tests).
    const std::vector<Run>& Runs() const { return m_runs; }

private:
    void Build(const std::string& text, float baseSize);
    void Measure(const TextStyle& style, float scale);

    std::string m_source;
    float m_baseSize = -1.f;
    std::vector<Run> m_runs;
    struct Line { float width = 0.f, ascent = 0.f, height = 0.f; };
    std::vector<Line> m_lines;
    float m_measuredScale = -1.f;
    bool m_measuredBold = false;
    float m_measuredSpacing = -1.f;
};

}  // namespace Ink
