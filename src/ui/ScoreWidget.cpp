/*
 * Fills a panel's score, best and session-best labels from ScoreManager, in a way chosen by
 * m_where. Start subscribes to the manager's events and does the first fill, and later enables and
 * placement changes fill it again. In GAMEOVER mode the fill first copies the run's figures into
 * m_closedRun, then closes the run with UpdateScores, and labels and tags are drawn from that copy
 * alone.
 */
#include "ui/ScoreWidget.h"

#include "economy/ScoreManager.h"
#include "services/Canopy.h"
#include "services/CanopyAudio.h"
#include "services/Tamsel.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(ScoreWidget, "ScoreWidget");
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
    // An enable that comes before Start is skipped, so the first fill happens once, after the
    // subscriptions are in place.
    if (m_started) Initialise();
}

void ScoreWidget::OnDestroy() {
    BaseBehaviour::OnDestroy();
    // The flags limit removal to what Start really added, for instance nothing when the widget is
    // destroyed before Start ran.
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
    // The score label begins at 0 rather than at the manager's score; in GAME mode OnScoreChanged
    // then overwrites it.
    Write(m_score, 0);
    Write(m_bestScore, scores->BestScore());
    Write(m_sessionBestScore, scores->BestSessionScore());
}

void ScoreWidget::InitialiseGameOver() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // Shown again over the run it closed (nothing scored since): re-reading the manager would show
    // the zeroed score against the best it just set. A panel kept for later runs reads the new one.
    if (m_runClosed && scores->Score() == 0 && scores->BestScore() == m_closedRun.bestAfter &&
        scores->BestSessionScore() == m_closedRun.sessionBestAfter) {
        ShowGameOver();
        return;
    }
    // Must be copied before UpdateScores. With a score of 120 against a best of 100 the run is a
    // record; read afterwards, the best would already be 120 and the comparison would fail.
    ClosedRun& run = m_closedRun;
    run.score = scores->Score();
    run.best = scores->BestScore();
    run.sessionBest = scores->BestSessionScore();
    if (m_bestTag && run.score > run.best) {
        if (const TamAudio::AudioSoundList* list = TamCore::Canopy::Audio().AudioSoundList())
            if (list->NewRecord.HasClip()) Tamsel::PlaySFX(&list->NewRecord, 0, true, false, {}, SCORE_SFX_CHANNEL, 1.f);
    }
    if (m_useUpdatedRecords) {
        scores->UpdateScores();
        ShowGameOver();
    } else {
        ShowGameOver();
        scores->UpdateScores();
    }
    // Together with a score of 0, these two bests are how a later call recognises the run it
    // already closed.
    m_closedRun.bestAfter = scores->BestScore();
    m_closedRun.sessionBestAfter = scores->BestSessionScore();
    m_runClosed = true;
}

void ScoreWidget::ShowGameOver() const {
    const int32_t s = m_closedRun.score, b = m_closedRun.best, e = m_closedRun.sessionBest;
    // Comparisons are strict, so equalling a best is no record. With best 80 and session best 40,
    // a score of 50 lights only the daily tag and hides only the session list; a score of 90
    // lights only the best tag and hides both lists.
    if (m_bestTag) SetActive(m_bestTag, s > b);
    if (m_dailyBestTag) SetActive(m_dailyBestTag, s <= b && s > e);
    for (const auto& go : m_toDisableOnBest) SetActive(go, s <= b);
    for (const auto& go : m_toDisableOnSessionBest) SetActive(go, s <= e);
    Write(m_score, s);
    Write(m_bestScore, b);
    Write(m_sessionBestScore, e);
}

void ScoreWidget::OnScoreChanged(int32_t score) { Write(m_score, score); }

void ScoreWidget::OnPlacementChanged() {
    // Another placement is another run: read it afresh.
    m_runClosed = false;
    Initialise();
}

}  // namespace TamGameplay
