/*
 * Polls for changed content files, checks them and restarts what is running when at least one of
 * them is good. Paths gather in m_pending until a poll comes back empty; Take then either drops a
 * file from the resource cache or records it in m_broken. A wanted reload stays flagged until
 * StartReload can begin it. The contents of m_broken decide whether the notice is shown and what
 * it says.
 */
#include "app/LiveReload.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"

namespace InkApp {

using Ink::Log;

namespace {
// Above every canvas of the game and the studio.
constexpr int NOTICE_SORTING_ORDER = 30000;
constexpr float NOTICE_HEIGHT = 420.f;
const char NOTICE_HINT[] = "The last good version keeps running. Fix the file and save it to reload.";
}  // namespace

LiveReload::LiveReload(const std::string& contentFolder, Ink::ContentWatcher::Mode mode) : m_watcher(contentFolder, mode) {
    Log::Info("Watching " + contentFolder + (m_watcher.Notified() ? "" : " (polling)") + " for content changes");
}

LiveReload::~LiveReload() = default;

void LiveReload::Update() {
    const std::vector<std::string> changed = m_watcher.Poll();
    // Being a set, this merges repeats: a file reported by several polls is checked once.
    m_pending.insert(changed.begin(), changed.end());
    // Wait for a quiet frame: a save may touch several files, or write one in steps.
    if (changed.empty() && !m_pending.empty()) Take();
    // The flag is cleared only after a reload has started, so a refusal is tried again on the next
    // update.
    if (m_reloadWanted && StartReload()) m_reloadWanted = false;
}

void LiveReload::Take() {
    bool good = false;
    for (const std::string& path : m_pending) {
        // Only what this run has read (or what was refused) belongs to what is on screen.
        if (!Ink::Resources::IsLoaded(path) && !m_broken.count(path)) {
            Log::Debug("Live reload: " + path + " changed; it is not part of what is running");
            continue;
        }
        // The check comes before Forget, so a file that does not read keeps its cached copy and
        // the running content is left alone.
        if (std::optional<Ink::ContentProblem> problem = Ink::ContentValidator::Check(path)) {
            Log::Error("Live reload: " + problem->Text() + " (the last good version keeps running)");
            m_broken[path] = *problem;
            continue;
        }
        if (m_broken.erase(path)) Log::Info("Live reload: " + path + " reads again");
        Ink::Resources::Forget(path);
        good = true;
    }
    m_pending.clear();
    // One good file is enough to reload, even if others in the same batch were refused.
    if (good) m_reloadWanted = true;
    // This runs for every batch, because a repaired file may have to hide the notice and a second
    // broken one changes its text.
    Show();
}

bool LiveReload::StartReload() {
    if (TamGameplay::GameManager::Exist()) {
        TamGameplay::GameManager* game = TamGameplay::GameManager::Instance();
        // A reload already on its way picks the new files up only if it has not loaded yet: wait.
        if (game->IsRestarting()) return false;
        game->Restart();
    } else if (Ink::Scene* active = Ink::SceneManager::GetActiveScene()) {
        // A showcase scene outside the game: open it again.
        Ink::SceneManager::LoadSceneAsync(active->name(), Ink::LoadSceneMode::Single);
    } else {
        // With neither a game nor an active scene there is nothing to reload yet; the caller keeps
        // the request.
        return false;
    }
    ++m_reloads;
    Log::Info("Live reload: content changed; reloading");
    return true;
}

std::optional<Ink::ContentProblem> LiveReload::Problem() const {
    if (m_broken.empty()) return std::nullopt;
    // The map is ordered by path, so this is the first path in sort order, not the first to break:
    // if Configs/B breaks and then Configs/A, the problem of Configs/A is returned.
    return m_broken.begin()->second;
}

std::string LiveReload::ShownText() const {
    Ink::GameObject* notice = m_notice.Get();
    Ink::Text* text = m_noticeText.Get();
    return notice && text && notice->activeSelf() ? text->text() : std::string();
}

void LiveReload::Show() {
    const std::optional<Ink::ContentProblem> problem = Problem();
    if (!problem) {
        if (Ink::GameObject* notice = m_notice.Get()) notice->SetActive(false);
        return;
    }
    // The notice is built on the first problem and afterwards only hidden, shown or given new
    // text.
    if (!m_notice.Get()) {
        // A canvas of its own in the persistent scene: stage reloads and screen changes keep it.
        Ink::GameObject* root = Ink::GameObject::Create("LiveReloadNotice", Ink::SceneManager::PersistentScene());
        root->AddComponent<Ink::RectTransform>();
        root->AddComponent<Ink::CanvasScaler>();
        root->AddComponent<Ink::Canvas>()->SetSortingOrder(NOTICE_SORTING_ORDER);
        Ink::GameObject* panel = Ink::GameObject::Create("Panel", Ink::SceneManager::PersistentScene());
        panel->transform()->SetParent(root->transform(), false);
        auto* rect = panel->AddComponent<Ink::RectTransform>();
        rect->SetAnchorMin({0.f, 1.f});
        rect->SetAnchorMax({1.f, 1.f});
        rect->SetPivot({0.5f, 1.f});
        rect->SetSizeDelta({0.f, NOTICE_HEIGHT});
        rect->SetAnchoredPosition({0.f, 0.f});
        auto* back = panel->AddComponent<Ink::Image>();
        back->SetColor(Ink::Color(0.45f, 0.05f, 0.07f, 0.98f));
        // Neither the panel nor the label takes part in raycasts, so the notice does not catch
        // input meant for the game below it.
        back->SetRaycastTarget(false);
        Ink::GameObject* label = Ink::GameObject::Create("Message", Ink::SceneManager::PersistentScene());
        label->transform()->SetParent(panel->transform(), false);
        auto* labelRect = label->AddComponent<Ink::RectTransform>();
        labelRect->SetStretch();
        // The stretched label is made smaller than its panel to leave a margin: of the 420 units
        // of height, 380 remain for text.
        labelRect->SetSizeDelta({-48.f, -40.f});
        auto* text = label->AddComponent<Ink::Text>();
        text->SetFontSize(34.f);
        text->SetColor(Ink::Color::White());
        // Markup is off so that characters quoted from a broken file show as they are.
        text->SetRichText(false);
        text->SetRaycastTarget(false);
        m_notice = Ink::Ref<Ink::GameObject>(root);
        m_noticeText = Ink::Ref<Ink::Text>(text);
    }
    std::string message = problem->Text();
    // With three broken files the text describes one and adds "(and 2 more file(s))".
    if (m_broken.size() > 1) message += "\n(and " + std::to_string(m_broken.size() - 1) + " more file(s))";
    m_noticeText.Get()->SetText(message + "\n\n" + NOTICE_HINT);
    m_notice.Get()->SetActive(true);
}

}  // namespace InkApp
