#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TamGameplay {

class RankedPlayer;

/// One row of a ranking table: position, medal icon, name and points of one entry.
class RankingCell : public Ink::Component {
public:
    std::string m_pointsFormat = "{0}pts";
    Ink::Ref<Ink::Image> m_background;
    Ink::Ref<Ink::Image> m_icon;
    Ink::Ref<Ink::Text> m_nameText;
    Ink::Ref<Ink::Text> m_pointsText;
    Ink::Ref<Ink::Text> m_positionText;
    int32_t m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    Ink::Color m_otherBackgroundColor = Ink::Color(0.f, 0.f, 0.f, 1.f);
    Ink::Color m_playeBackgroundrColor = Ink::Color(0.5f, 0.5f, 0.5f, 1.f);
    Ink::Color m_otherTextColor = Ink::Color(0.f, 0.f, 0.f, 1.f);
    Ink::Color m_playerTextColor = Ink::Color(0.5f, 0.5f, 0.5f, 1.f);
    bool m_colorWinningPositions = true;
    Ink::Color m_firstColor = Ink::Color(1.f, 0.92156863f, 0.015686275f, 1.f);
    Ink::Color m_secondColor = Ink::Color(0.5f, 0.5f, 0.5f, 1.f);
    Ink::Color m_thirdColor = Ink::Color(1.f, 0.f, 1.f, 1.f);
    Ink::Color m_normalColor = Ink::Color(0.f, 0.f, 0.f, 1.f);

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_pointsFormat", &RankingCell::m_pointsFormat)
            .Field("m_background", &RankingCell::m_background)
            .Field("m_icon", &RankingCell::m_icon)
            .Field("m_nameText", &RankingCell::m_nameText)
            .Field("m_pointsText", &RankingCell::m_pointsText)
            .Field("m_positionText", &RankingCell::m_positionText)
            .Field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition)
            .Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent)
            .Field("m_otherBackgroundColor", &RankingCell::m_otherBackgroundColor)
            .Field("m_playeBackgroundrColor", &RankingCell::m_playeBackgroundrColor)
            .Field("m_otherTextColor", &RankingCell::m_otherTextColor)
            .Field("m_playerTextColor", &RankingCell::m_playerTextColor)
            .Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions)
            .Field("m_firstColor", &RankingCell::m_firstColor)
            .Field("m_secondColor", &RankingCell::m_secondColor)
            .Field("m_thirdColor", &RankingCell::m_thirdColor)
            .Field("m_normalColor", &RankingCell::m_normalColor);
    }

    /// Fills the row for the entry at 0-based position. The name's size is the label's authored
    /// size less position × m_fontSizeChangePerPosition, never below 1.
    void Init(const RankedPlayer& player, int position);

    /// "{0}" in format replaced by value, every occurrence.
    static std::string FormatPoints(const std::string& format, int32_t value);

private:
    float m_nameFontSize = -1.f;  // the name label's authored size, taken on the first Init
};

}  // namespace TamGameplay
