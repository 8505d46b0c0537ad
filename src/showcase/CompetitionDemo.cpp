/*
 * Wraps a repeatedly loaded battle scene in a competition: a ranking table, a ghost replay and a
 * tournament. Awake subscribes and creates the ranked entries, Start loads the battle scene, and
 * each arrival of that scene goes through BeginFight. Update opens the fight once the player's
 * chassis is active, then records it and hands out points until OnGameFinished closes it. This
 * object survives scene changes, so scores and notes carry over between fights, while the chassis
 * and ghost belong to one fight.
 */
#include "showcase/CompetitionDemo.h"

#include <array>
#include <cstdio>

#include "competition/GhostManager.h"
#include "competition/GhostPlayer.h"
#include "competition/RandomAINameManager.h"
#include "competition/RankedPlayer.h"
#include "competition/RankingManager.h"
#include "showcase/DemoTournamentManager.h"
#include "showcase/GhostVehicle.h"
#include "showcase/TournamentPanel.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameplayEvents.h"
#include "services/BucketTournaments.h"
#include "services/Canopy.h"

namespace TamGameplay {

namespace {
// These codes are written into recordings and come back through the ghost's m_onEvent, so
// renumbering them would change what earlier recordings mean on replay.
constexpr int32_t EVENT_ENEMY_DOWN = 0;
constexpr int32_t EVENT_CREW_LOST = 1;

/// 0 Latin given name, 1 Chinese, 2 kana, 3 Hangul, 4 handle.
int ScriptOf(const std::string& name) {
    if (name.empty()) return 4;
    auto c0 = static_cast<unsigned char>(name[0]);
    // Joins the payload bits of a three-byte UTF-8 sequence. The bytes E4 B8 AD give 0x4E2D, which
    // falls in the first range and returns 1.
    if (c0 >= 0xE0 && name.size() >= 3) {
        uint32_t cp = ((c0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(name[1]) & 0x3Fu) << 6) |
                      (static_cast<unsigned char>(name[2]) & 0x3Fu);
        if (cp >= 0x4E00 && cp <= 0x9FFF) return 1;
        if (cp >= 0x3040 && cp <= 0x30FF) return 2;
        if (cp >= 0xAC00 && cp <= 0xD7AF) return 3;
    }
    // A dot or digit anywhere marks a handle, as does a first byte outside A to Z: "Mia" gives 0,
    // while "Mia7" and "mia" give 4.
    for (char c : name)
        if (c == '.' || (c >= '0' && c <= '9')) return 4;
    return c0 >= 'A' && c0 <= 'Z' ? 0 : 4;
}
}  // namespace

void CompetitionDemo::Awake() {
    // The game registers no tournament bucket; a game that runs tournaments must.
    auto& store = TamCore::Canopy::Core().Store();
    // Added only when absent, so a bucket that is already registered stays in place. This happens
    // in Awake so that the bucket exists when Start asks for the tournament.
    if (!store.GetBucket(BucketTournaments::NAME)) store.AddBucket(std::make_unique<BucketTournaments>());
    Ink::DontDestroyOnLoad(transform()->root()->gameObject());
    for (const auto& keep : m_keepAcrossFights)
        if (Ink::GameObject* go = keep.Get()) Ink::DontDestroyOnLoad(go->transform()->root()->gameObject());
    // Each subscription here needs its matching removal in OnDestroy; otherwise the static events
    // would keep calling a destroyed component.
    GameplayEvents::DriveVehicle += Ink::Callback<void()>(this, &CompetitionDemo::OnDrive);
    GameplayEvents::PlayerDie += Ink::Callback<void(bool)>(this, &CompetitionDemo::OnPlayerDie);
    GameplayEvents::GameFinished += Ink::Callback<void(bool)>(this, &CompetitionDemo::OnGameFinished);
    Ink::SceneManager::sceneLoaded() += Ink::Callback<void(int, Ink::LoadSceneMode)>(this, &CompetitionDemo::OnSceneLoaded);
    CreateCompetitors();
}

void CompetitionDemo::OnDestroy() {
    GameplayEvents::DriveVehicle -= Ink::Callback<void()>(this, &CompetitionDemo::OnDrive);
    GameplayEvents::PlayerDie -= Ink::Callback<void(bool)>(this, &CompetitionDemo::OnPlayerDie);
    GameplayEvents::GameFinished -= Ink::Callback<void(bool)>(this, &CompetitionDemo::OnGameFinished);
    Ink::SceneManager::sceneLoaded() -= Ink::Callback<void(int, Ink::LoadSceneMode)>(this, &CompetitionDemo::OnSceneLoaded);
}

void CompetitionDemo::CreateCompetitors() {
    RandomAINameManager::ShuffleList(0);
    // Draw from the pool until every script has a face in the field, then take what comes.
    std::vector<std::string> names;
    std::array<bool, 5> seen{};
    size_t pool = RandomAINameManager::NameList().size();
    // The cap on draws guarantees an end even when the pool lacks one of the five scripts; the
    // field may then be smaller than m_opponentCount. A pool of 50 names allows 108 draws.
    for (size_t draws = 0; names.size() < static_cast<size_t>(m_opponentCount) && draws < 2 * pool + 8; ++draws) {
        std::string name = RandomAINameManager::GetRandomName();
        int script = ScriptOf(name);
        bool allSeen = seen[0] && seen[1] && seen[2] && seen[3] && seen[4];
        // Until all five scripts are present, a name of a script already seen is dropped: after
        // one Latin name, the next Latin one is skipped but a Chinese one is taken.
        if (name.empty() || (!allSeen && seen[static_cast<size_t>(script)])) continue;
        seen[static_cast<size_t>(script)] = true;
        names.push_back(name);
    }
    auto make = [this](const std::string& name, bool isPlayer) {
        Ink::GameObject* go = Ink::GameObject::Create(isPlayer ? "Player" : "Opponent " + name, gameObject()->GetScene());
        // Parenting the entries to this object makes them survive scene changes with it, which
        // keeps their scores from fight to fight.
        go->transform()->SetParent(transform(), false);
        auto* entry = go->AddComponent<RankedPlayer>();
        entry->Init(name, isPlayer);
        return Ink::Ref<RankedPlayer>(entry);
    };
    m_player = make("You", true);
    for (const std::string& name : names) m_opponents.push_back(make(name, false));
    // Announced once, after the whole field exists, rather than once per entry.
    RankingManager::ScoreChanged();
}

void CompetitionDemo::Start() {
    // The tournament must exist before the panel below reads it.
    if (DemoTournamentManager* tournament = m_tournament.Get()) tournament->EnsureTournament();
    if (TournamentPanel* panel = m_tournamentPanel.Get())
        if (m_tournament) panel->Refresh(*m_tournament.Get(), m_tournamentNote);
    Ink::SceneManager::LoadSceneAsync(m_battleScene, Ink::LoadSceneMode::Additive);
}

void CompetitionDemo::OnSceneLoaded(int handle, Ink::LoadSceneMode) {
    Ink::Scene* scene = Ink::SceneManager::GetSceneByHandle(handle);
    // Other scenes may load too; only the battle scene starts a new fight.
    if (!scene || scene->name() != m_battleScene) return;
    BeginFight();
}

void CompetitionDemo::BeginFight() {
    ++m_fight;
    // Clears what belonged to the previous copy of the battle scene. Scores, m_lastSaved and the
    // tournament note are kept on purpose of showing progress across fights.
    m_fighting = false;
    m_drivePending = false;
    m_chassis = nullptr;
    m_ghostEvents.clear();
    GhostManager* ghosts = GhostManager::Instance();
    // The file list must be built before GetGhostData(0) picks from it. The replay is chosen
    // before recording starts, so a fight never replays itself.
    m_ghostsFound = ghosts ? ghosts->BuildFileNamesForLevel(m_levelId, GhostManager::CompareType::FRAMES) : 0;
    m_replay = ghosts ? ghosts->GetGhostData(0) : nullptr;
    m_recordingName = ghosts ? ghosts->NextFreeName(m_levelId) : "";
    ShowGhostStatus();
    RebuildTable();
    ShowPanels(false);
}

void CompetitionDemo::ShowPanels(bool shown) {
    for (const auto& panel : m_hideWhileDrawing)
        if (Ink::GameObject* go = panel.Get()) go->SetActive(shown);
}

Ink::Transform* CompetitionDemo::FindChassis() const {
    Ink::Scene* scene = Ink::SceneManager::GetSceneByName(m_battleScene);
    if (!scene) return nullptr;
    for (Ink::GameObject* root : scene->GetRootGameObjects()) {
        // An inactive vehicle is passed over, so the result stays null until the driving vehicle
        // is switched on; Update simply tries again next frame.
        if (root->GetName() != "PlayerVehicle" || !root->activeInHierarchy()) continue;
        for (Ink::Transform* t : root->GetComponentsInChildren<Ink::Transform>())
            if (t->gameObject()->GetName() == "Chassis") return t;
    }
    return nullptr;
}

void CompetitionDemo::Update() {
    if (m_drivePending) {
        // The driving vehicles are switched on by the same press, after this listener heard it.
        if (Ink::Transform* chassis = FindChassis()) {
            m_drivePending = false;
            m_fighting = true;
            // Set before SpawnGhost, which reads m_chassis and creates nothing without it.
            m_chassis = chassis;
            if (GhostManager* ghosts = GhostManager::Instance()) ghosts->StartRecording(chassis->position(), chassis->rotation());
            SpawnGhost();
            ShowPanels(true);
            m_nextOpponentScore = Ink::Time::time() + 0.5f;
        }
    }
    if (!m_fighting) return;
    if (Ink::Transform* chassis = m_chassis.Get())
        if (GhostManager* ghosts = GhostManager::Instance()) ghosts->Record(chassis->position(), chassis->rotation());
    // AddPoints receives whole points, so the fraction is carried over. At 10 points a second and
    // 0.016 s frames, the seventh frame reaches 1.12: one point is given and 0.12 stays.
    m_pointsCarry += m_pointsPerSecond * Ink::Time::deltaTime();
    if (m_pointsCarry >= 1.f) {
        int whole = static_cast<int>(m_pointsCarry);
        m_pointsCarry -= static_cast<float>(whole);
        if (RankedPlayer* player = m_player.Get()) player->AddPoints(whole);
    }
    if (Ink::Time::time() >= m_nextOpponentScore && !m_opponents.empty()) {
        m_nextOpponentScore = Ink::Time::time() + Ink::Random::Range(0.3f, 0.9f);
        // The pick is used as an index, so this relies on the integer Range leaving out its upper
        // bound.
        int pick = Ink::Random::Range(0, static_cast<int>(m_opponents.size()));
        if (RankedPlayer* opponent = m_opponents[static_cast<size_t>(pick)].Get()) opponent->AddPoints(Ink::Random::Range(5, 30));
    }
}

void CompetitionDemo::SpawnGhost() {
    Ink::Transform* chassis = m_chassis.Get();
    if (!m_replay || !chassis) return;
    // Created in the chassis's scene rather than this object's, so the ghost goes away with the
    // battle scene it was made for.
    Ink::GameObject* go = Ink::GameObject::Create("GhostVehicle", chassis->gameObject()->GetScene());
    // Starts at the first recorded position; a recording without frames falls back to the live
    // chassis instead of indexing an empty list.
    go->transform()->SetPositionAndRotation(m_replay->m_frames.empty() ? chassis->position() : m_replay->m_frames[0].position,
                                            chassis->rotation());
    auto* ghost = go->AddComponent<GhostVehicle>();
    // The chassis has a parent here: FindChassis accepts only an object named "Chassis" beneath a
    // root named "PlayerVehicle".
    ghost->BuildFrom(*chassis->parent(), *chassis, m_ghostColor);
    ghost->SetMoving(true);
    ghost->SetOffset(m_ghostOffset);
    ghost->m_onEvent = [this](int32_t e) { OnGhostEvent(e); };
    ghost->m_onFinish = [this] {
        m_ghostEvents.push_back("the ghost's run is over");
        ShowGhostStatus();
    };
    auto* player = go->AddComponent<GhostPlayer>();
    player->m_lerpTime = 0.5f;
    // The controller and its callbacks are in place before playback starts, so that no early event
    // is missed.
    player->RegisterAIController(ghost);
    player->StartPlayback(m_replay);
    m_ghost = ghost;
}

void CompetitionDemo::OnGhostEvent(int32_t recordedEvent) {
    // Keeps the status short by dropping the oldest line: with three lines present, a fourth event
    // pushes out the first.
    if (m_ghostEvents.size() >= 3) m_ghostEvents.erase(m_ghostEvents.begin());
    m_ghostEvents.push_back(recordedEvent == EVENT_ENEMY_DOWN ? "event: the ghost downs an enemy" : "event: the ghost loses a crew member");
    ShowGhostStatus();
}

void CompetitionDemo::OnPlayerDie(bool isPlayer) {
    // Deaths before the drive begins or after the result is known neither score nor enter the
    // recording.
    if (!m_fighting) return;
    GhostManager* ghosts = GhostManager::Instance();
    if (ghosts && ghosts->IsRecording()) {
        ghosts->RecordEvent(isPlayer ? EVENT_CREW_LOST : EVENT_ENEMY_DOWN);
        if (Ink::Transform* chassis = m_chassis.Get()) ghosts->AddMetadata(isPlayer ? EVENT_CREW_LOST : EVENT_ENEMY_DOWN, chassis->position());
    }
    if (!isPlayer) {
        if (RankedPlayer* player = m_player.Get()) player->AddPoints(m_pointsPerKill);
    } else if (!m_opponents.empty()) {
        // A loss on the player's side rewards one random opponent with half the points of a kill,
        // so the table moves in both directions.
        int pick = Ink::Random::Range(0, static_cast<int>(m_opponents.size()));
        if (RankedPlayer* opponent = m_opponents[static_cast<size_t>(pick)].Get()) opponent->AddPoints(m_pointsPerKill / 2);
    }
}

void CompetitionDemo::OnGameFinished(bool playerLost) {
    // Cleared first, so Update stops recording and scoring while the result is processed.
    m_fighting = false;
    // A fight can end before driving started; there is then no recording to finish and m_lastSaved
    // keeps its earlier name.
    if (GhostManager* ghosts = GhostManager::Instance(); ghosts && ghosts->IsRecording()) {
        ghosts->FinishRecording(m_levelId);
        // The name was obtained in BeginFight, so this relies on FinishRecording storing under the
        // name that NextFreeName gave then.
        m_lastSaved = m_recordingName;
    }
    if (GhostVehicle* ghost = m_ghost.Get()) ghost->SetMoving(false);
    if (DemoTournamentManager* tournament = m_tournament.Get()) {
        switch (tournament->ReportFight(playerLost)) {
            case DemoTournamentManager::Outcome::ROUND_LOST: m_tournamentNote = "Round lost: a fresh field, same round"; break;
            case DemoTournamentManager::Outcome::ROUND_WON: m_tournamentNote = "Round won: the two weakest are out"; break;
            case DemoTournamentManager::Outcome::TOURNAMENT_WON: m_tournamentNote = "Tournament won: a new badge!"; break;
        }
        if (TournamentPanel* panel = m_tournamentPanel.Get()) panel->Refresh(*tournament, m_tournamentNote);
    }
    ShowGhostStatus();
    // The table is built once per copy: a fresh copy shows the order after this fight.
    RankingManager::Instance()->SortIfChanged();
    RebuildTable();
}

void CompetitionDemo::RebuildTable() {
    Ink::GameObject* model = m_tableTemplate.Get();
    Ink::Transform* parent = m_tableParent.Get();
    if (!model || !parent) return;
    // On the first build there is no old copy. With the template or parent missing, the method has
    // already returned and any existing table stays.
    if (Ink::GameObject* old = m_table.Get()) Ink::Destroy(old);
    Ink::GameObject* table = Ink::Instantiate(model, parent);
    table->SetActive(true);
    m_table = table;
}

void CompetitionDemo::ShowGhostStatus() {
    Ink::Text* text = m_ghostText.Get();
    if (!text) return;
    // The whole text is rebuilt from the current fields on each call, so callers need only update
    // a field and call this again.
    std::string status = "<b>Ghost</b>  fight " + std::to_string(m_fight) + "\n";
    if (m_replay) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(m_replay->m_recordingTime));
        // m_ghostsFound was counted in BeginFight, so the recording of the current fight is not
        // included until the next one.
        status += "replaying the longest of " + std::to_string(m_ghostsFound) + " (" + seconds + " s):\n" + m_replay->m_fileName;
    } else {
        status += "no ghost yet: this fight is the first recording";
    }
    status += "\nrecording this fight as\n" + m_recordingName;
    if (!m_lastSaved.empty()) status += "\nlast saved in GhostData/:\n" + m_lastSaved;
    for (const std::string& line : m_ghostEvents) status += "\n<color=#7FC8FF>" + line + "</color>";
    text->SetText(status);
}

}  // namespace TamGameplay

using TamGameplay::CompetitionDemo;
INK_REGISTER_TYPE_AS(CompetitionDemo, "CompetitionDemo");
