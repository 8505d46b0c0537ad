#pragma once
#include <chrono>

#include "app/AutoplayReport.h"
#include "engine/base/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace InkApp {

/// Plays fights through the real input path, as a player would: taps the start screen, drags
/// crew from the tray onto platforms, sometimes draws a stroke, presses Drive, steers towards
/// the enemy, waits for the fight to end and the stage to reload, and repeats. Decisions come
/// from its own generator seeded with --seed, so runs repeat exactly.
class Autoplay : public Ink::Component {
public:
    int m_fights = 1;
    uint32_t m_seed = 1;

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
    void OnGameFinished(bool playerLost);
    void OnSceneLoaded(int handle, Ink::LoadSceneMode mode);
    void Fail(const std::string& why);
    void SampleBodies();
    static std::string FightState();

    Ink::Random::Generator m_rng;
    AutoplayReport m_report;
    std::chrono::steady_clock::time_point m_startWall;
    double m_startStepSeconds = 0.0, m_startFixedStepSeconds = 0.0;
    bool m_fightOver = false;
    bool m_playerLost = false;
    bool m_finished = false;
    bool m_failed = false;
};

}  // namespace InkApp
