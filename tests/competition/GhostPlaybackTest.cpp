/*
 * Plays hand-made tracks through GhostPlayer and checks what reaches its controller. Frame i of a
 * track lies at x = i and the usual rate is 30 frames per second, so the expected x is simply the
 * playback time times 30. Player() starts a playback with the fixture's fake controller, which
 * keeps the last pose and counts poses, events and finishes. Time advances through explicit Step
 * calls, so results do not depend on how fast the test runs.
 */
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "competition/GhostManager.h"
#include "competition/GhostPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "CompetitionFixture.h"

namespace InkTest {
namespace {

using TamGameplay::GhostData;
using TamGameplay::GhostFrame;
using TamGameplay::GhostMetadata;
using TamGameplay::GhostPlayer;
using TamGameplay::IGhostPlayer;

/// Records what the player hands over.
struct FakeController : IGhostPlayer {
    void SetRecordData(const Ink::Vector3& p, const Ink::Quaternion& r, const std::vector<GhostMetadata>* m) override {
        position = p;
        rotation = r;
        // -1 stands for a null list, which keeps it apart from a list that is present but empty
        // (0).
        items = m ? static_cast<int>(m->size()) : -1;
        ++poses;
    }
    void TriggerEvent(int32_t e, const std::vector<GhostMetadata>*) override { events.push_back(e); }
    void Finish() override { ++finished; }
    bool IsMoving() override { return moving; }
    float RubberBandingValue() override { return rubberBand; }

    Ink::Vector3 position{0.f};
    Ink::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    int items = -1, poses = 0, finished = 0;
    std::vector<int32_t> events;
    bool moving = true;
    float rubberBand = 1.f;
};

/// n frames at 30 per second, frame i at x = i, with the given event masks.
std::shared_ptr<GhostData> Track(int n, std::vector<std::pair<int, uint32_t>> events = {}) {
    auto data = std::make_shared<GhostData>();
    data->m_frameRate = 30.f;
    for (int i = 0; i < n; ++i) {
        GhostFrame f;
        f.position = {static_cast<float>(i), 0.f, 0.f};
        data->m_frames.push_back(f);
    }
    // Each frame number must lie below n, since the index is not checked.
    for (auto [frame, mask] : events) data->m_frames[static_cast<size_t>(frame)].events = mask;
    return data;
}

class GhostPlaybackTest : public CompetitionFixture {
protected:
    // The object is placed at x = -30 before playback starts, which gives the blend-in a known
    // origin well away from the track. The default lerpTime of 0 leaves the blend out, so tests
    // see recorded positions. The player is given a pointer to m_ai, a fixture member that is
    // still alive when TearDown resets the engine.
    GhostPlayer* Player(std::shared_ptr<GhostData> data, float lerpTime = 0.f) {
        Ink::GameObject* go = Ink::GameObject::Create("Ghost");
        go->transform()->SetPosition({-30.f, 0.f, 0.f});
        auto* player = go->AddComponent<GhostPlayer>();
        player->m_lerpTime = lerpTime;
        player->ResetPlayback();
        player->RegisterAIController(&m_ai);
        player->StartPlayback(std::move(data));
        return player;
    }
    FakeController m_ai;
};

TEST_F(GhostPlaybackTest, PositionInterpolatesBetweenTheFramesAroundTheClock) {
    GhostPlayer* player = Player(Track(40));
    player->Step(0.525f);  // t = 15.75
    EXPECT_NEAR(m_ai.position.x, 15.75f, 1e-4f);
    EXPECT_EQ(player->LastFrame(), 15);
    EXPECT_EQ(m_ai.items, -1);  // no frame carried items
}

TEST_F(GhostPlaybackTest, BlendInStartsFromTheObjectsPosition) {
    GhostPlayer* player = Player(Track(200), 3.f);
    // One second of a three second blend gives a weight of 1/3; the distance from -30 to 30 is 60,
    // so x = -30 + 60 / 3 = -10.
    player->Step(1.f);  // a third of the blend-in: a third of the way from -30 to frame 30
    EXPECT_NEAR(m_ai.position.x, -30.f + (30.f + 30.f) / 3.f, 1e-3f);
    player->Step(2.5f);  // past the blend-in: the recorded position itself
    EXPECT_NEAR(m_ai.position.x, 3.5f * 30.f, 1e-3f);
}

TEST_F(GhostPlaybackTest, EventsOfPassedFramesReplayOnceFromBitZeroUp) {
    // Mask 0x80000004 holds bits 2 and 31 and mask 2 holds bit 1, hence the order 2, 31, 1 below:
    // frames in order, and bits from low to high within a frame.
    GhostPlayer* player = Player(Track(10, {{0, 1u}, {2, 0x80000004u}, {3, 2u}, {9, 8u}}));
    player->Step(0.05f);  // t = 1.5
    EXPECT_TRUE(m_ai.events.empty());  // frame 0's events are never replayed
    player->Step(0.06f);  // t = 3.3: frames 2 and 3
    EXPECT_EQ(m_ai.events, (std::vector<int32_t>{2, 31, 1}));
    // Only 0.11 s have been played, so going back a full second stops at 0. The mark of frames
    // already replayed does not move back with the clock.
    player->Rewind(1.f);
    EXPECT_EQ(player->PlaybackTime(), 0.f);
    player->Step(0.2f);  // t = 6: passes frames 2 and 3 again, replays nothing twice
    EXPECT_EQ(m_ai.events.size(), 3u);
    // The last frame has index 9, so t = 36 is past the end. Event 3 of frame 9 (mask 8) is not
    // sent, and a further Step must not call Finish again.
    player->Step(1.f);  // t = 36: runs out before the last frame's events
    EXPECT_EQ(m_ai.finished, 1);
    EXPECT_EQ(m_ai.events.size(), 3u);
    EXPECT_FALSE(player->IsPlaying());
    player->Step(1.f);
    EXPECT_EQ(m_ai.finished, 1);
}

TEST_F(GhostPlaybackTest, ShortGhostsFinishAtTheirLastFrame) {
    // Five frames end at index 4, which is 4/30 s: a millisecond earlier the ghost still plays,
    // exactly there it finishes. With one frame or none there is nothing to interpolate, so the
    // first step finishes.
    const struct { int frames; float dt; int finished; } cases[] = {{1, 0.01f, 1}, {0, 0.01f, 1}, {5, 4.f / 30.f - 0.001f, 0}, {5, 4.f / 30.f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // The cases share one controller, so its finish count has to start from zero each time.
        m_ai = FakeController{};
        Player(Track(c.frames))->Step(c.dt);
        EXPECT_EQ(m_ai.finished, c.finished);
    }
}

TEST_F(GhostPlaybackTest, SpeedFactorsAndRubberBanding) {
    GhostPlayer* player = Player(Track(100));
    player->SetSpeedModifier(2.f);
    player->Step(0.1f);
    EXPECT_NEAR(player->PlaybackTime(), 0.2f, 1e-6f);
    // From 0.2 s, one second at factor -5 would lead to -4.8 s; the clock is held at 0.
    player->SetSpeedModifier(-5.f);
    player->Step(1.f);
    EXPECT_EQ(player->PlaybackTime(), 0.f);  // never before the start
    EXPECT_FALSE(std::isnan(m_ai.position.x));

    m_ai.moving = false;
    player->SetSpeedModifier(1.f);
    player->Step(1.f);
    EXPECT_EQ(player->PlaybackTime(), 0.f);  // a controller that does not move holds the ghost

    m_ai.moving = true;
    m_ai.rubberBand = 3.f;
    TamGameplay::GhostManager::Instance()->m_useRubberBandingOnPlay = true;
    GhostPlayer::SendGhostResetEvent();
    // The clock still stands at 0 and the speed factor is 1, so 0.1 s times the rubber band value
    // 3 gives 0.3 s.
    player->Step(0.1f);
    EXPECT_NEAR(player->PlaybackTime(), 0.3f, 1e-6f);
}

TEST_F(GhostPlaybackTest, AGhostMadeWithANegativeRateNeverReadsBeforeItsFirstFrame) {
    auto data = Track(5);
    // At this rate one second corresponds to frame -30; the pose has to hold at frame 0 rather
    // than index below the list.
    data->m_frameRate = -30.f;
    Player(data)->Step(1.f);
    EXPECT_EQ(m_ai.position.x, 0.f);
    EXPECT_EQ(m_ai.finished, 0);
}

TEST_F(GhostPlaybackTest, ItemsOfTheCurrentFrameGoWithThePose) {
    auto data = Track(10);
    data->m_frames[2].metadata = std::make_shared<std::vector<GhostMetadata>>(std::vector<GhostMetadata>{{1, 2}, {3, 4.f}});
    GhostPlayer* player = Player(data);
    // t = 2.5 passes frame 2 and hands over its two items; the next step only reaches t = 2.6,
    // which passes no frame.
    player->Step(2.5f / 30.f);
    EXPECT_EQ(m_ai.items, 2);
    player->Step(0.1f / 30.f);
    EXPECT_EQ(m_ai.items, -1);  // no frame passed: none
}

TEST(GhostNlerp, OppositeSignsOfOneRotationBlendWithoutNaN) {
    const Ink::Quaternion q = Ink::Quat::Euler(10.f, 70.f, 0.f);
    // A quaternion and its negation are the same rotation. Blending them without aligning the
    // signs gives zero at t = 0.5, and normalising that would divide by zero.
    const Ink::Quaternion negated(-q.w, -q.x, -q.y, -q.z);
    for (float t : {0.f, 0.25f, 0.5f, 1.f}) {
        SCOPED_TRACE(t);
        Ink::Quaternion r = GhostPlayer::Nlerp(q, negated, t);
        EXPECT_FALSE(std::isnan(r.w) || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z));
        // An absolute dot product of 1 means the same rotation, whichever sign the result has.
        EXPECT_NEAR(std::fabs(r.w * q.w + r.x * q.x + r.y * q.y + r.z * q.z), 1.f, 1e-5f);
    }
    const Ink::Quaternion a = Ink::Quat::Identity(), b = Ink::Quat::Euler(0.f, 90.f, 0.f);
    Ink::Quaternion half = GhostPlayer::Nlerp(a, b, 0.5f);
    EXPECT_NEAR(Ink::Quat::ToEuler(half).y, 45.f, 1e-3f);
    EXPECT_EQ(GhostPlayer::Nlerp(a, Ink::Quaternion(0.f, 0.f, 0.f, 0.f), 1.f), a);  // degenerate: stays put
}

TEST_F(GhostPlaybackTest, AControllerDestroyedWithItsObjectStopsThePlayback) {
    // Being a component as well, this controller lives and dies with its game object, unlike m_ai,
    // which it replaces in the player below.
    struct ObjectController : Ink::Component, FakeController {};
    auto* ai = Ink::GameObject::Create("AI")->AddComponent<ObjectController>();
    GhostPlayer* player = Player(Track(50));
    player->RegisterAIController(ai);
    player->Step(0.1f);
    EXPECT_EQ(ai->poses, 1);
    Ink::Destroy(ai->gameObject());
    // The clock stays at 0.1 s because the step has no controller to drive. From here on ai must
    // not be read, as its object has been destroyed.
    player->Step(0.1f);  // reads as none at once: no call into it
    EXPECT_NEAR(player->PlaybackTime(), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace InkTest
