#pragma once
#include <chrono>
#include <optional>
#include <utility>

#include "app/AutoplayReport.h"
#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace InkApp {

/// Plays fights through the real input path, as a player would: presses away pop-ups in the way,
/// taps the start screen, drags crew from the tray onto platforms, sometimes draws a stroke,
/// presses Drive, steers towards the enemy, waits for the fight to end, goes on from the result
/// screens, and repeats. Outside a campaign every fight is on the first fight's stage; in one, it
/// plays on through the levels and buys upgrades between fights. Decisions come from its own
/// generator seeded with --seed, so runs repeat exactly.
class Autoplay : public Ink::Component {
public:
    int m_fights = 1;
    uint32_t m_seed = 1;
    /// Plays the campaign on: spends coins between fights and counts the fights each level takes.
    bool m_campaign = false;
    /// Levels of the list: a campaign run ends once the last is finished (0: only --fights ends it).
    int m_levelCount = 0;

    void Start() override;
    void FixedUpdate() override { ++m_report.fixedSteps; }
    void OnDestroy() override;

    bool Finished() const { return m_finished; }
    bool Failed() const { return m_failed; }
    /// The figures so far (wall clock and memory filled in on read).
    AutoplayReport Report() const;

private:
    Ink::Task Run();
    Ink::Task PlayOneFight();
    Ink::Task PlaceCrew();
    Ink::Task DrawStroke();
    Ink::Task DriveAndSteer();
    Ink::Task Drag(Ink::Vector2 from, Ink::Vector2 to, int frames);
    Ink::Task WaitForStartScreen();
    /// Presses through every open pop-up as a player would.
    Ink::Task ClosePopUps();
    /// After a fight: through the result screens back to the start screen, then records the fight.
    Ink::Task FinishFight();
    static int64_t Money();
    /// On the start screen: opens the upgrades, buys the cheapest affordable one until none is
    /// affordable, and goes back.
    Ink::Task SpendCoins();
    /// On the start screen: opens the shop and buys the cheapest look the balance covers.
    Ink::Task BuyALook();
    void OnGameFinished(bool playerLost);
    void OnDrive() { m_driven = true; }
    void OnSceneLoaded(int handle, Ink::LoadSceneMode mode);
    void Fail(const std::string& why);
    void SampleBodies();
    static std::string FightState();

    Ink::Random::Generator m_rng;
    AutoplayReport m_report;
    std::chrono::steady_clock::time_point m_startWall;
    double m_startStepSeconds = 0.0, m_startFixedStepSeconds = 0.0;
    AutoplayReport::Fight m_current;
    // Outside a campaign every fight is on the stage of the first: progress a win made is undone.
    std::optional<std::pair<int, int>> m_pinnedStage;
    float m_driveTime = 0.f;
    int64_t m_coinsAtStart = 0;
    bool m_driven = false;
    bool m_fightOver = false;
    bool m_playerLost = false;
    bool m_finished = false;
    bool m_failed = false;
};

}  // namespace InkApp
