/*
 * Turns one competitor and its 0-based position into the look of a table row. Init writes the
 * texts to whichever labels are set, then applies the optional colours. It may run repeatedly on
 * the same row, since the only state kept between calls is the name label's starting size.
 */
#include "competition/RankingCell.h"

#include <algorithm>

#include "competition/RankedPlayer.h"

namespace TamGameplay {

std::string RankingCell::FormatPoints(const std::string& format, int32_t value) {
    const std::string number = std::to_string(value);
    std::string out;
    size_t from = 0;
    // Searches format and not the output, so inserted text is never scanned again; "{0}pts" with
    // 12 gives "12pts".
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
        out.append(format, from, at - from).append(number);
        from = at + 3;
    }
    return out.append(format, from, std::string::npos);
}

void RankingCell::Init(const RankedPlayer& player, int position) {
    Ink::Text* name = m_nameText.Get();
    if (name) name->SetText(player.Name());
    if (Ink::Text* points = m_pointsText.Get()) points->SetText(FormatPoints(m_pointsFormat, player.Points()));
    if (m_colorLocalPlayerDifferent) {
        if (Ink::Image* background = m_background.Get())
            background->SetColor(player.IsPlayer() ? m_playeBackgroundrColor : m_otherBackgroundColor);
        if (name) name->SetColor(player.IsPlayer() ? m_playerTextColor : m_otherTextColor);
    }
    if (Ink::Text* positionText = m_positionText.Get()) positionText->SetText(std::to_string(position + 1));
    if (name) {
        // A negative value means not taken yet. Reading the label on every call would start from
        // the already reduced size, and the name would shrink with each redraw.
        if (m_nameFontSize < 0.f) m_nameFontSize = name->fontSize();
        // Deep rows of a long table would otherwise reach zero or negative sizes.
        float size = m_nameFontSize - static_cast<float>(position) * static_cast<float>(m_fontSizeChangePerPosition);
        // From size 30 with a change of 4, position 2 gives 22, while position 8 gives -2 and is
        // raised to 1.
        name->SetFontSize(std::max(1.f, size));
    }
    if (m_colorWinningPositions) {
        if (Ink::Image* icon = m_icon.Get()) {
            const Ink::Color& tint = position == 0   ? m_firstColor
                                     : position == 1 ? m_secondColor
                                     : position == 2 ? m_thirdColor
                                                     : m_normalColor;
            icon->SetColor(tint);
        }
    }
}

}  // namespace TamGameplay

using TamGameplay::RankingCell;
INK_REGISTER_TYPE_AS(RankingCell, "RankingCell");
