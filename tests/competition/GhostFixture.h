#pragma once
#include "competition/GhostManager.h"
#include "CompetitionFixture.h"

namespace InkTest {

/// The competition fixture with the ghost manager on a clock the test moves (m_now, seconds).
class GhostFixture : public CompetitionFixture {
protected:
    void SetUp() override {
        CompetitionFixture::SetUp();
        TamGameplay::GhostManager::SetClock([this] { return m_now; });
        m_ghosts = TamGameplay::GhostManager::Instance();
    }
    void TearDown() override {
        TamGameplay::GhostManager::SetClock({});
        CompetitionFixture::TearDown();
    }

    float m_now = 0.f;
    TamGameplay::GhostManager* m_ghosts = nullptr;
};

}  // namespace InkTest
