/*
 * Fills the score labels in the way m_where asks for. Start subscribes and does the first fill
 * through Initialise; a later enable or a placement change repeats it. On START and GAME the
 * records come straight from the score manager, and on GAME each score change rewrites the score
 * label. GAMEOVER takes its own path, which reads the records before it calls UpdateScores.
 */
#include "ui/ScoreWidget.h"

#include "economy/ScoreManager.h"
#include "services/Canopy.h"
#include "services/CanopyAudio.h"
#include "services/Tamsel.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(ScoreWidget, "ScoreWidget");
// Names and numbers must match ScoreWidget::TYPE.
static const bool s_whereNames =
    Ink::EnumNames<ScoreWidget::TYPE>::Register({{"START", 0}, {"GAME", 1}, {"GAMEOVER", 2}});

namespace {
constexpr int SCORE_SFX_CHANNEL = 2;

void SetActive(const Ink::Ref<Ink::GameObject>& go, bool active) {
    if (Ink::GameObject* o = go.Get()) o->SetActive(active);
}
}  // namespace

void ScoreWidget::Start() {
    if (m_where == TYPE::GAME) {
        ScoreManager::ScoreChanged += ScoreManager::IntDelegate(this, &ScoreWidget::OnScoreChanged);
        m_subscribedScore = true;
    }
    ScoreManager::PlacementChanged += ScoreManager::BasicDelegate(this, &ScoreWidget::OnPlacementChanged);
    m_subscribedPlacement = true;
    Initialise();
    m_started = true;
}

void ScoreWidget::OnEnable() {
    // An enable before Start does nothing, because Start does the first fill itself. Without the
    // flag both would fill, and on GAMEOVER that would call UpdateScores twice.
    if (m_started) Initialise();
}

void ScoreWidget::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (m_subscribedScore) ScoreManager::ScoreChanged -= ScoreManager::IntDelegate(this, &ScoreWidget::OnScoreChanged);
    if (m_subscribedPlacement)
        ScoreManager::PlacementChanged -= ScoreManager::BasicDelegate(this, &ScoreWidget::OnPlacementChanged);
    m_subscribedScore = m_subscribedPlacement = false;
}

void ScoreWidget::Write(const Ink::Ref<Ink::Text>& label, int32_t value) const {
    if (Ink::Text* t = label.Get()) t->SetText(std::to_string(value) + m_suffix);
}

void ScoreWidget::Initialise() {
    if (m_where == TYPE::GAMEOVER) {
        InitialiseGameOver();
        return;
    }
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    Write(m_score, 0);
    Write(m_bestScore, scores->BestScore());
    Write(m_sessionBestScore, scores->BestSessionScore());
}

void ScoreWidget::InitialiseGameOver() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // Copied before UpdateScores, so the tags compare the score with the records as they stood
    // until then. Example: with a best of 100 and a session best of 80, a score of 120 lights only
    // m_bestTag, while 90 lights only m_dailyBestTag. A score of exactly 100 is no new best and
    // also lights the daily tag.
    const int32_t s = scores->Score();
    const int32_t b = scores->BestScore();
    const int32_t e = scores->BestSessionScore();
    if (m_bestTag) {
        SetActive(m_bestTag, s > b);
        if (s > b) {
            // This sits inside the m_bestTag check, so a panel without that tag plays no record
            // sound.
            if (const TamAudio::AudioSoundList* list = TamCore::Canopy::Audio().AudioSoundList())
                if (list->NewRecord.HasClip()) Tamsel::PlaySFX(&list->NewRecord, 0, true, false, {}, SCORE_SFX_CHANNEL, 1.f);
        }
    }
    if (m_dailyBestTag) SetActive(m_dailyBestTag, s <= b && s > e);
    for (const auto& go : m_toDisableOnBest) SetActive(go, s <= b);
    for (const auto& go : m_toDisableOnSessionBest) SetActive(go, s <= e);
    if (m_useUpdatedRecords) scores->UpdateScores();
    Write(m_score, s);
    Write(m_bestScore, b);
    Write(m_sessionBestScore, e);
    if (!m_useUpdatedRecords) scores->UpdateScores();
}

void ScoreWidget::OnScoreChanged(int32_t score) { Write(m_score, score); }

void ScoreWidget::OnPlacementChanged() { Initialise(); }

}  // namespace TamGameplay
