#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competition/GhostData.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace TamGameplay {

class DemoTournamentManager;
class GhostVehicle;
class RankedPlayer;
class TournamentPanel;

/// The competition showcase: runs a battle scene over and over and, around it, a live ranking of
/// the player against named computer opponents (points per enemy crew member downed), the full
/// table after each fight, a tournament advancing by the fights' results, and a ghost of the
/// player's vehicle recorded in each fight and replayed, translucent, in the next.
class CompetitionDemo : public Ink::Component {
public:
    std::string m_battleScene = "BattleTest1Demo";
    std::string m_levelId = "CompetitionDemo";
    int32_t m_opponentCount = 7;
    int32_t m_pointsPerKill = 100;
    float m_pointsPerSecond = 5.f;
    Ink::Color m_ghostColor = Ink::Color(0.55f, 0.8f, 1.f, 0.35f);
    Ink::Vector3 m_ghostOffset{0.f};  // the ghost drives this far from its recorded path (a lane of its own)
    Ink::Ref<Ink::GameObject> m_tableTemplate;
    Ink::Ref<Ink::Transform> m_tableParent;
    Ink::Ref<DemoTournamentManager> m_tournament;
    Ink::Ref<TournamentPanel> m_tournamentPanel;
    Ink::Ref<Ink::Text> m_ghostText;
    std::vector<Ink::Ref<Ink::GameObject>> m_keepAcrossFights;
    std::vector<Ink::Ref<Ink::GameObject>> m_hideWhileDrawing;  // panels over the tray and gauge, shown from the drive on

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_battleScene", &CompetitionDemo::m_battleScene)
            .Field("m_levelId", &CompetitionDemo::m_levelId)
            .Field("m_opponentCount", &CompetitionDemo::m_opponentCount)
            .Field("m_pointsPerKill", &CompetitionDemo::m_pointsPerKill)
            .Field("m_pointsPerSecond", &CompetitionDemo::m_pointsPerSecond)
            .Field("m_ghostColor", &CompetitionDemo::m_ghostColor)
            .Field("m_ghostOffset", &CompetitionDemo::m_ghostOffset)
            .Field("m_tableTemplate", &CompetitionDemo::m_tableTemplate)
            .Field("m_tableParent", &CompetitionDemo::m_tableParent)
            .Field("m_tournament", &CompetitionDemo::m_tournament)
            .Field("m_tournamentPanel", &CompetitionDemo::m_tournamentPanel)
            .Field("m_ghostText", &CompetitionDemo::m_ghostText)
            .Field("m_keepAcrossFights", &CompetitionDemo::m_keepAcrossFights)
            .Field("m_hideWhileDrawing", &CompetitionDemo::m_hideWhileDrawing);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateCompetitors();
    void OnSceneLoaded(int handle, Ink::LoadSceneMode mode);
    void OnDrive() { m_drivePending = true; }
    void OnPlayerDie(bool isPlayer);
    void OnGameFinished(bool playerLost);
    void BeginFight();
    void SpawnGhost();
    void RebuildTable();
    void ShowPanels(bool shown);
    void ShowGhostStatus();
    void OnGhostEvent(int32_t recordedEvent);
    Ink::Transform* FindChassis() const;

    Ink::Ref<RankedPlayer> m_player;
    std::vector<Ink::Ref<RankedPlayer>> m_opponents;
    Ink::Ref<Ink::Transform> m_chassis;
    Ink::Ref<GhostVehicle> m_ghost;
    Ink::Ref<Ink::GameObject> m_table;
    std::shared_ptr<const GhostData> m_replay;
    int m_ghostsFound = 0;
    int m_fight = 0;
    bool m_drivePending = false;
    bool m_fighting = false;
    float m_pointsCarry = 0.f;
    float m_nextOpponentScore = 0.f;
    std::string m_recordingName;
    std::string m_lastSaved;
    std::vector<std::string> m_ghostEvents;  // the last few replayed, for the panel
    std::string m_tournamentNote = "Win the fight to reach the next round";
};

}  // namespace TamGameplay
