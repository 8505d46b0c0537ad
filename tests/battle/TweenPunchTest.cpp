/*
 * Checks the punch curve by itself at chosen times, then runs the scale punch as a coroutine on an
 * object and watches its size frame by frame.
 */
#include "BattleFixture.h"
#include "battle/TweenPunch.h"

using namespace Ink;

namespace BattleTest {

TEST(TweenPunch, ShapeSwingsOutBackAndSettles) {
    EXPECT_FLOAT_EQ(TweenPunch::PunchShape(0.f, 1, 1.f), 0.f);
    EXPECT_NEAR(TweenPunch::PunchShape(1.f, 1, 1.f), 0.f, 1e-6f);
    EXPECT_NEAR(TweenPunch::PunchShape(1.f / 6.f, 1, 1.f), 1.f, 1e-6f) << "the first swing peaks at the full punch";
    EXPECT_LT(TweenPunch::PunchShape(0.5f, 1, 1.f), 0.f) << "the second swing goes back past the start";
    EXPECT_NEAR(TweenPunch::PunchShape(0.5f, 1, 0.f), 0.f, 1e-6f) << "no elasticity: no swing back";
}

class TweenPunchTask : public BattleFixture {};

TEST_F(TweenPunchTask, ScaleGrowsThenReturnsExactly) {
    GameObject* go = GameObject::Create("Punched");
    go->transform()->SetLocalScale(Vec::One() * 0.7f);
    go->AddComponent<Component>();
    // A plain Component is enough here, as it is only needed to run the coroutine.
    go->GetComponent<Component>()->StartCoroutine(
        TweenPunch::PunchScale(go->transform(), Vec::One() * 0.3f, 0.3f, 1, 1.f, TamGameplay::TamEase::Type::OUT_BACK));
    float peak = 0.f;
    // The punch lasts 0.3 s, which is 15 steps of 0.02 s, so 20 steps run past its end.
    for (int i = 0; i < 20; ++i) {
        Step();
        peak = std::max(peak, go->transform()->localScale().x);
    }
    // The full punch would give 0.7 + 0.3 = 1.0; the bound is lower because frames may miss the
    // peak.
    EXPECT_GT(peak, 0.8f);
    EXPECT_EQ(go->transform()->localScale(), Vec::One() * 0.7f);
}

}  // namespace BattleTest
