/*
 * Checks the flock's steering: attraction to the leader, repulsion between neighbours, velocity
 * matching, the speed limit and the membership list. The fixture's FlockLead takes its velocity
 * from a FixedLead, which a test sets by hand, and Agent() creates a member whose Mover records
 * what it is given. Force tests set the other weightings to zero and ask for a result directly,
 * while velocity tests run a frame and read the Mover. The last test replaces these helpers with
 * the transform-based lead and movers and lets a flock walk.
 */
#include <cmath>

#include "engine/base/Random.h"
#include "motion/FlockAgent.h"
#include "motion/FlockLead.h"
#include "motion/FlockTransformLead.h"
#include "motion/FlockTransformMover.h"
#include "motion/MotionFixture.h"

using namespace Ink;
using TamGameplay::FlockAgent;
using TamGameplay::FlockLead;

namespace {

// Records what the flock hands out.
struct Mover : Component, TamGameplay::IFlockableAgent {
    // Starts away from zero, so a test can tell a zero velocity that was handed out from no call
    // at all.
    Vector3 last{-1.f};
    int calls = 0;
    void SetVelocity(const Vector3& v) override {
        last = v;
        ++calls;
    }
    Vector3 GetCurrentVelocity() override { return last; }
};

struct FixedLead : Component, TamGameplay::IFlockLead {
    Vector3 velocity{0.f};
    Vector3 GetVelocity() override { return velocity; }
    Transform* GetTransform() override { return transform(); }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class FlockTest : public InkTest::MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        GameObject* go = Make("Leader");
        m_lead = go->AddComponent<FlockLead>();
        m_source = go->AddComponent<FixedLead>();
        m_lead->RegisterFlockable(m_source);
    }
    // Creates an agent, connects its mover and then joins it to the fixture's flock. The mover is
    // handed back only if the caller passes a place for it.
    FlockAgent* Agent(Vector3 at, Mover** mover = nullptr) {
        GameObject* go = Make("Agent", at);
        auto* agent = go->AddComponent<FlockAgent>();
        auto* m = go->AddComponent<Mover>();
        agent->RegisterFlockableAgent(m);
        agent->SetFlockLead(m_lead);
        if (mover) *mover = m;
        return agent;
    }
    FlockLead* m_lead = nullptr;
    FixedLead* m_source = nullptr;
};

TEST_F(FlockTest, AttractionGrowsFromTheMinimumToTheMaximumRange) {
    m_lead->m_velocityMatchWeighting = 0.f;
    m_lead->m_attractionWeighting = 1.f;
    struct Case { float distance, factor; };
    // The factor rises linearly from 0 at distance 2 to 1 at distance 8, so 5 gives (5 - 2) / (8 -
    // 2) = 0.5, and it stays at 0 or 1 outside that range. The agent stands on the +x side of the
    // leader, so the pull points to -x.
    for (const Case& c : {Case{5.f, 0.5f}, Case{1.f, 0.f}, Case{9.f, 1.f}, Case{2.f, 0.f}, Case{8.f, 1.f}}) {
        SCOPED_TRACE(c.distance);
        FlockAgent* a = Agent({c.distance, 3.f, 0.f});  // height plays no part
        EXPECT_TRUE(Vec::Approximately(a->DesiredVelocity(), {-c.factor, 0, 0}));
        // Leaves the flock so that the next case's agent is again the only member.
        a->RemoveFlockLead();
    }
}

// At distance 3 the push is 0.5 and points away from the neighbour, so the two agents get opposite
// signs. At 16 it is exactly zero, not merely small.
TEST_F(FlockTest, NeighboursPushApartWithinTenRepulsionRanges) {
    m_lead->m_velocityMatchWeighting = 0.f;
    m_lead->m_attractionWeighting = 0.f;
    FlockAgent* a = Agent({0, 0, 0});
    FlockAgent* b = Agent({3, 0, 0});
    EXPECT_TRUE(Vec::Approximately(m_lead->CumulativeRepulsiveForce(a), {-0.5f, 0, 0}));
    EXPECT_TRUE(Vec::Approximately(m_lead->CumulativeRepulsiveForce(b), {0.5f, 0, 0}));
    b->transform()->SetPosition({16, 0, 0});
    EXPECT_EQ(m_lead->CumulativeRepulsiveForce(a), Vector3(0.f));
    EXPECT_FLOAT_EQ(m_lead->RepulsiveForce(3.f), 0.5f);
}

// Seen from above, a and b are at distance zero, so there is no direction to push in, and
// normalising the gap would divide by zero. The pair is skipped, and only the agent 3 units away
// counts, with the same 0.5 as in the test before.
TEST_F(FlockTest, CoincidentAgentsGetNoPushAndNoNaN) {
    FlockAgent* a = Agent({1, 0, 1});
    FlockAgent* b = Agent({1, 5, 1});  // same spot seen from above
    Agent({4, 0, 1});
    Frame();
    for (FlockAgent* agent : {a, b}) {
        Vector3 push = m_lead->CumulativeRepulsiveForce(agent);
        EXPECT_TRUE(Finite(push));
        EXPECT_TRUE(Vec::Approximately(push, {-0.5f, 0, 0}));  // only the third agent pushes
        EXPECT_TRUE(Finite(agent->LastKnownVelocity()));
    }
}

TEST_F(FlockTest, TheHandedOutVelocityIsLimitedToTheFlocksMaximum) {
    m_source->velocity = {100, 0, 0};
    Mover* mover = nullptr;
    FlockAgent* a = Agent({0, 0, 0}, &mover);
    Frame();
    // Half of 100 is still 50, which is cut to the flock's maximum of 10. The agent remembers the
    // velocity after the cut, the same one its mover received.
    EXPECT_NEAR(Vec::Magnitude(mover->last), 10.f, 1e-4f);
    EXPECT_EQ(a->LastKnownVelocity(), mover->last);

    m_source->velocity = {2, 0, 0};
    Frame();
    // Velocity matching at half weight, no attraction at this distance, no neighbours.
    EXPECT_TRUE(Vec::Approximately(mover->last, {1, 0, 0}));
}

// The agent is 20 units away from a moving leader, so it would be drawn along if it were allowed
// to move. Standing still means that zero is actually handed out, not that the mover is left
// alone.
TEST_F(FlockTest, AnAgentWithoutAFlockOrNotAllowedToMoveStandsStill) {
    m_source->velocity = {4, 0, 0};
    Mover* mover = nullptr;
    FlockAgent* a = Agent({20, 0, 0}, &mover);
    a->SetCanMove(false);
    Frame();
    EXPECT_EQ(mover->last, Vector3(0.f));
    a->SetCanMove(true);
    a->RemoveFlockLead();
    EXPECT_EQ(m_lead->SizeOfFlock(), 0);
    for (int i = 0; i < 3; ++i) {
        // Overwritten before each frame, so the zero has to be sent again every time and an old
        // one cannot pass.
        mover->last = {-1, -1, -1};
        Frame();
        EXPECT_EQ(mover->last, Vector3(0.f));
    }
}

TEST_F(FlockTest, ClosestAgentsHonourOthersPredicateAndSquaredRadius) {
    FlockAgent* from = Agent({0, 0, 0});
    FlockAgent* near = Agent({2.5f, 0, 0});
    FlockAgent* far = Agent({0, 0, 5});
    FlockAgent* twin = Agent({0, 0, -5});  // as far as `far`: the first one listed wins
    // The asking agent is in the flock too, at distance 0 from itself, so it must be left out or
    // it would win.
    EXPECT_EQ(m_lead->GetClosestAgent(from), near);
    auto notNear = [near](FlockAgent* a) { return a != near; };
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(from, notNear), far);
    auto any = [](FlockAgent*) { return true; };
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(from, any, 4.f), nullptr);  // 2.5² = 6.25 ≥ 4
    // The limit is compared with the squared distance: 7 admits 6.25, although the agent is only
    // 2.5 units away.
    EXPECT_EQ(m_lead->GetClosestAgentThatCanDoSomething(from, any, 7.f), near);
    (void)twin;
    FlockLead* lonely = Make("Lonely")->AddComponent<FlockLead>();
    EXPECT_EQ(lonely->GetClosestAgent(from), nullptr);
}

// The leader counts as a member, so without agents the centre is its own position. With two agents
// the sum is divided by three: x is 3 / 3 = 1, and y and z are 9 / 3 = 3.
TEST_F(FlockTest, CentreAveragesTheLeadAndItsAgents) {
    m_lead->transform()->SetPosition({3, 3, 3});
    EXPECT_EQ(m_lead->GetCentrePosition(), Vector3(3, 3, 3));
    Agent({0, 0, 0});
    Agent({0, 6, 6});
    EXPECT_EQ(m_lead->GetCentrePosition(), Vector3(1, 3, 3));
}

TEST_F(FlockTest, ADestroyedAgentLeavesItsLeadersList) {
    FlockAgent* a = Agent({0, 0, 0});
    Agent({2, 0, 0});
    EXPECT_EQ(m_lead->SizeOfFlock(), 2);
    Destroy(a->gameObject());
    Frame();
    // The list itself must shrink, not just the reported size, so a dead entry is not kept and
    // skipped.
    EXPECT_EQ(m_lead->m_flockAgentPawns.size(), 1u);
    EXPECT_EQ(m_lead->SizeOfFlock(), 1);
    // Switching flocks moves the membership.
    FlockLead* other = Make("Other")->AddComponent<FlockLead>();
    FlockAgent* b = m_lead->m_flockAgentPawns[0].Get();
    // Joining another flock also takes the agent out of the old one, with no call to
    // RemoveFlockLead first.
    b->SetFlockLead(other);
    EXPECT_EQ(m_lead->SizeOfFlock(), 0);
    EXPECT_EQ(other->SizeOfFlock(), 1);
    EXPECT_EQ(m_lead->RegisterFlockAgent(b), 1);
}

TEST_F(FlockTest, PersonalSpaceIsDrawnBetweenItsBoundsAtStart) {
    // A fixed seed makes the draws the same in each run. The agents stand 20 units apart, beyond
    // the reach of repulsion.
    Random::InitState(11);
    std::vector<FlockAgent*> agents;
    for (int i = 0; i < 20; ++i) agents.push_back(Agent({static_cast<float>(i) * 20.f, 0, 0}));
    Frame();
    bool differ = false;
    for (FlockAgent* a : agents) {
        EXPECT_GE(a->PersonalSpaceWeighting(), 0.8f);
        EXPECT_LE(a->PersonalSpaceWeighting(), 1.25f);
        // Bounds alone would accept a constant, so at least one agent must differ from the first.
        differ |= a->PersonalSpaceWeighting() != agents[0]->PersonalSpaceWeighting();
    }
    EXPECT_TRUE(differ);
}

TEST_F(FlockTest, TransformMoversFollowAMovingLeader) {
    GameObject* leader = Make("Walker");
    auto* lead = leader->AddComponent<FlockLead>();
    leader->AddComponent<TamGameplay::FlockTransformLead>();
    std::vector<GameObject*> followers;
    for (int i = 0; i < 6; ++i) {
        // Three columns at x = -2, 0 and 2, in two rows at z = -10 and -12.
        GameObject* go = Make("Follower", {static_cast<float>(i % 3) * 2.f - 2.f, 0, -10.f - static_cast<float>(i / 3) * 2.f});
        go->AddComponent<FlockAgent>()->SetFlockLead(lead);
        go->AddComponent<TamGameplay::FlockTransformMover>();
        followers.push_back(go);
    }
    for (int frame = 0; frame < 300; ++frame) {
        // The leader walks 2 units per second for 5 seconds and ends at z = 10. Followers that
        // stayed put would be at least 20 units behind.
        leader->transform()->SetPosition(leader->transform()->position() + Vector3(0, 0, 2.f / 60.f));
        Frame(1.f / 60.f);
    }
    const Vector3 head = leader->transform()->position();
    for (GameObject* go : followers) {
        Vector3 p = go->transform()->position();
        SCOPED_TRACE(go->GetName());
        ASSERT_TRUE(Finite(p));
        EXPECT_LT(Vec::Distance(p, head), 9.f);  // caught up from 10–12 units behind
        EXPECT_EQ(p.y, 0.f);
    }
    // Compares each pair once: following the same leader must not pull the agents into one spot.
    for (size_t i = 0; i < followers.size(); ++i)
        for (size_t j = i + 1; j < followers.size(); ++j)
            EXPECT_GT(Vec::Distance(followers[i]->transform()->position(), followers[j]->transform()->position()), 0.5f);
}

}  // namespace
