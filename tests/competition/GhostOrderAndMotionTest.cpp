#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "competition/GhostFile.h"
#include "competition/GhostManager.h"
#include "competition/GhostPlayer.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "GhostFixture.h"

namespace InkTest {
namespace {

namespace fs = std::filesystem;
using TamGameplay::GhostData;
using TamGameplay::GhostFile;
using TamGameplay::GhostFrame;
using TamGameplay::GhostManager;
using TamGameplay::GhostMetadata;
using TamGameplay::GhostPlayer;
using TamGameplay::IGhostPlayer;

/// Keeps the last pose handed over.
struct PoseController : IGhostPlayer {
    void SetRecordData(const Ink::Vector3& p, const Ink::Quaternion& r, const std::vector<GhostMetadata>*) override {
        position = p;
        rotation = r;
    }
    void TriggerEvent(int32_t, const std::vector<GhostMetadata>*) override {}
    void Finish() override {}
    bool IsMoving() override { return true; }
    float RubberBandingValue() override { return 1.f; }
    Ink::Vector3 position{0.f};
    Ink::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

/// Heading about the vertical axis in degrees: where the rotation turns the forward direction.
float Yaw(const Ink::Quaternion& q) {
    const Ink::Vector3 f = q * Ink::Vector3(0.f, 0.f, 1.f);
    return std::atan2(f.x, f.z) * 180.f / 3.14159265f;
}

class GhostOrderAndMotionTest : public GhostFixture {
protected:
    void WriteGhost(const std::string& name, int frames) {
        GhostData data;
        data.m_recordingTime = 1.f;
        data.m_frames.resize(static_cast<size_t>(frames));
        fs::create_directories(GhostManager::WriteFolder());
        std::ofstream(GhostManager::WriteFolder() / (name + ".bytes")) << GhostFile::Write(data);
    }
    /// The RANDOM order after seeding, as the ghosts' lengths less 3 ("012" is the loaded order).
    std::string RandomOrder(uint32_t seed, const std::string& level) {
        Ink::Random::InitState(seed);
        std::string order;
        const int n = m_ghosts->BuildFileNamesForLevel(level, GhostManager::CompareType::RANDOM);
        for (int i = 0; i < n; ++i) order += std::to_string(m_ghosts->GetGhostData(i)->m_frames.size() - 3);
        return order;
    }
    /// Two frames 1/30 s apart, turning from `from` to `to`.
    GhostPlayer* Turning(const Ink::Quaternion& from, const Ink::Quaternion& to, float lerpTime = 0.f) {
        auto data = std::make_shared<GhostData>();
        data->m_frameRate = 30.f;
        data->m_frames.resize(3);
        data->m_frames[0].rotation = from;
        data->m_frames[1].rotation = to;
        data->m_frames[2].rotation = to;
        Ink::GameObject* go = Ink::GameObject::Create("Ghost");
        go->transform()->SetRotation(Ink::Quat::Euler({0.f, -60.f, 0.f}));
        auto* player = go->AddComponent<GhostPlayer>();
        player->m_lerpTime = lerpTime;
        player->ResetPlayback();
        player->RegisterAIController(&m_ai);
        player->StartPlayback(std::move(data));
        return player;
    }

    PoseController m_ai;
};

// The shuffle is the engine's seeded one: the same seed gives the same order, and over many
// seeds every order of three ghosts comes up about equally often.
TEST_F(GhostOrderAndMotionTest, RandomOrderIsAnEvenSeededShuffle) {
    for (int i = 0; i < 3; ++i) WriteGhost("Track_lR_g" + std::to_string(i), 3 + i);  // told apart by length
    WriteGhost("Track_lS_g0", 3);
    std::map<std::string, int> seen;
    for (uint32_t seed = 1; seed <= 600; ++seed) ++seen[RandomOrder(seed, "R")];
    EXPECT_EQ(seen.size(), 6u) << "every order of three";
    for (const auto& [order, count] : seen) {
        SCOPED_TRACE(order);
        EXPECT_GT(count, 60);
        EXPECT_LT(count, 140);
    }
    EXPECT_EQ(RandomOrder(77, "R"), RandomOrder(77, "R"));
    EXPECT_EQ(RandomOrder(5, "S"), "0") << "one ghost stays in place";
}

// An event belongs to the frame written after it: the frames after that one carry none, however
// many are written, until a new event is queued.
TEST_F(GhostOrderAndMotionTest, EventsAreClearedOnceTheirFrameIsWritten) {
    m_now = 0.f;
    m_ghosts->StartRecording({}, Ink::Quat::Identity());
    m_ghosts->RecordEvent(3);
    for (int i = 1; i <= 5; ++i) {
        if (i == 4) m_ghosts->RecordEvent(7);
        m_now = static_cast<float>(i) * 0.04f;
        m_ghosts->Record({}, Ink::Quat::Identity());
    }
    std::vector<uint32_t> masks;
    for (const auto& f : m_ghosts->RecordedFrames()) masks.push_back(f.events);
    EXPECT_EQ(masks, (std::vector<uint32_t>{0u, 1u << 3, 0u, 0u, 1u << 7, 0u}));
}

// Between two frames the rotation turns by normalised linear interpolation, the short way round,
// and the blend-in from the object's own pose moves the position only.
TEST_F(GhostOrderAndMotionTest, RotationTurnsBetweenFramesTheShortWayRound) {
    const Ink::Quaternion ahead = Ink::Quat::Identity();
    const Ink::Quaternion right = Ink::Quat::Euler({0.f, 90.f, 0.f});
    struct Case { const char* what; Ink::Quaternion to; float at; float yaw; };
    const Case cases[] = {
        {"halfway", right, 0.5f, 45.f},
        {"a quarter: nlerp lags slerp's 22.5", right, 0.25f, 2.f * std::atan(0.25f * std::sin(0.785398f) /
                                                                          (0.75f + 0.25f * std::cos(0.785398f))) *
                                                                180.f / 3.14159265f},
        {"the same turn written negated", -right, 0.5f, 45.f},
        {"at the frame", right, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GhostPlayer* player = Turning(ahead, c.to);
        player->Step(c.at / 30.f);
        EXPECT_NEAR(Yaw(m_ai.rotation), c.yaw, 0.05f);
        const float length = std::sqrt(m_ai.rotation.w * m_ai.rotation.w + m_ai.rotation.x * m_ai.rotation.x +
                                       m_ai.rotation.y * m_ai.rotation.y + m_ai.rotation.z * m_ai.rotation.z);
        EXPECT_NEAR(length, 1.f, 1e-5f);
        Ink::Destroy(player->gameObject());
    }
    GhostPlayer* blended = Turning(ahead, right, 3.f);
    blended->Step(0.5f / 30.f);
    EXPECT_NEAR(Yaw(m_ai.rotation), 45.f, 0.05f) << "not blended from the object's -60";
}

}  // namespace
}  // namespace InkTest
