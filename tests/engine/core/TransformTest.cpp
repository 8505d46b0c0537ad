/*
 * Checks rotation conventions and that a transform's world pose, matrices and sibling order follow
 * from its local values and its parents. Vectors are compared through ExpectVec, as results carry
 * rounding error; exact comparison is kept for the identity rotation, indices and names. The chain
 * test builds its own matrix product and holds every level of the hierarchy against it, before and
 * after a change.
 */
#include "CoreFixture.h"

using namespace Ink;

namespace {

class TransformTest : public InkTest::CoreFixture {};

void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathConventions, EulerIsZThenXThenYInALeftHandedFrame) {
    ExpectVec(Quat::Euler(0, 90, 0) * Vec::Forward(), Vec::Right());
    ExpectVec(Quat::Euler(90, 0, 0) * Vec::Forward(), Vec::Down());
    ExpectVec(Quat::Euler(0, 0, 90) * Vec::Right(), Vec::Up());
    // z first, then x, then y: rolling then pitching then yawing the right vector.
    ExpectVec(Quat::Euler(90, 90, 90) * Vec::Right(), Quat::Euler(0, 90, 0) * (Quat::Euler(90, 0, 0) * (Quat::Euler(0, 0, 90) * Vec::Right())));
    // The round trip compares rotations, not angles, since different angle triples can mean the
    // same rotation. The two range checks pin x at 0 or more and y below 360, so an x of 350 must
    // not come back as -10.
    const Vector3 angles[] = {{10, 20, 30}, {350, 5, 270}, {45, 180, 0}, {0, 0, 0}, {80, 300, 10}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vector3 back = Quat::ToEuler(Quat::Euler(e));
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 1e-2f);
        EXPECT_GE(back.x, 0.f);
        EXPECT_LT(back.y, 360.f);
    }
    // A zero direction gives identity, and a vector of length 1e-6 normalises to zero instead of
    // to a unit vector.
    EXPECT_EQ(Quat::LookRotation(Vector3(0.f)), Quat::Identity());
    ExpectVec(Quat::LookRotation(Vec::Right()) * Vec::Forward(), Vec::Right());
    ExpectVec(Vec::Normalized(Vector3(1e-6f, 0, 0)), Vector3(0.f));
    // 1 + 1e-7 rounds to the next float above 1, so this is a real, if tiny, difference.
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
}

TEST_F(TransformTest, WorldPoseFollowsParentsAndSetParentCanKeepIt) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C");
    p->transform()->SetPosition({1, 0, 0});
    p->transform()->SetRotation(Quat::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    c->transform()->SetParent(p->transform(), false);
    c->transform()->SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), the 90 degree yaw takes it to
    // (2, 0, 0), and the parent's position adds 1 for (3, 0, 0).
    ExpectVec(c->transform()->position(), {3, 0, 0});
    ExpectVec(c->transform()->forward(), Vec::Right());
    ExpectVec(c->transform()->lossyScale(), {2, 2, 2});
    ExpectVec(p->transform()->InverseTransformPoint({3, 0, 0}), {0, 0, 1});

    Vector3 before = c->transform()->position();
    c->transform()->SetParent(nullptr, true);
    ExpectVec(c->transform()->position(), before);
    c->transform()->SetParent(p->transform(), true);
    ExpectVec(c->transform()->position(), before);
    p->transform()->SetPosition({0, 5, 0});
    // The parent goes from (1, 0, 0) to (0, 5, 0), and the child shifts by that difference because
    // rotation and scale stay.
    ExpectVec(c->transform()->position(), before + Vector3(-1, 5, 0));
}

// A world pose is the product of the local matrices down the chain, skewed or not; the pose and the
// matrix read back agree, and agree again after a change above.
TEST_F(TransformTest, WorldPoseIsTheMatrixProductDownTheChain) {
    struct Level {
        Vector3 position, euler, scale;
    };
    struct Case {
        const char* name;
        std::vector<Level> chain;
    };
    const Case cases[] = {
        {"uniform scales", {{{1, 2, 3}, {0, 30, 0}, {2, 2, 2}}, {{0, 1, 4}, {10, 0, 45}, {0.5f, 0.5f, 0.5f}}, {{1, 1, 1}, {0, 0, 90}, {1, 1, 1}}}},
        {"stretched parent, unturned child", {{{0, 0, 0}, {0, 45, 0}, {3, 1, 1}}, {{1, 1, 0}, {0, 0, 0}, {1, 2, 1}}, {{0, 0, 2}, {0, 0, 0}, {1, 1, 1}}}},
        {"stretched parent, turned child: skewed below", {{{2, 0, 0}, {0, 0, 0}, {3, 1, 1}}, {{1, 0, 0}, {0, 0, 45}, {1, 1, 1}}, {{0, 1, 0}, {30, 0, 0}, {1, 1, 1}}}},
        {"skew deep in the chain", {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 1, 0}, {0, 90, 0}, {1, 4, 1}}, {{1, 0, 0}, {45, 0, 0}, {1, 1, 1}}, {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Transform*> chain;
        for (const Level& l : c.chain) {
            Transform* t = GameObject::Create("Level")->transform();
            if (!chain.empty()) t->SetParent(chain.back(), false);
            t->SetLocalPosition(l.position);
            t->SetLocalEulerAngles(l.euler);
            t->SetLocalScale(l.scale);
            chain.push_back(t);
        }
        // Multiplies translation, rotation and scale of each level onto the product, root first.
        // Column 3 is then the world position, and columns 0 to 2 hold rotation, scale and any
        // skew, which a separate rotation and scale could not express.
        auto check = [&] {
            Matrix4x4 product(1.f);
            for (Transform* t : chain) {
                product = product * glm::translate(Matrix4x4(1.f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                          glm::scale(Matrix4x4(1.f), t->localScale());
                ExpectVec(t->position(), Vector3(product[3]));
                for (int col = 0; col < 3; ++col) ExpectVec(Vector3(t->localToWorldMatrix()[col]), Vector3(product[col]));
                ExpectVec(t->TransformPoint({1, 2, 3}), Vector3(product * Vector4(1, 2, 3, 1)));
            }
        };
        check();
        // The first check has read every world value, so one kept from before these changes would
        // fail the second. Every case has at least three levels, so chain[1] exists.
        chain.front()->SetLocalRotation(Quat::Euler(20, 0, 10));
        chain[1]->SetLocalPosition({0.5f, 0, 0});
        check();
    }
}

TEST_F(TransformTest, SiblingIndexMovesShiftOthers) {
    GameObject* p = GameObject::Create("P");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c", "d"}) {
        kids.push_back(GameObject::Create(n));
        kids.back()->transform()->SetParent(p->transform());
    }
    // abcd becomes dabc, then moving a to the end gives dbca, with b at index 1.
    kids[3]->transform()->SetSiblingIndex(0);
    kids[0]->transform()->SetAsLastSibling();
    std::string order;
    for (int i = 0; i < p->transform()->childCount(); ++i) order += p->transform()->GetChild(i)->gameObject()->GetName();
    EXPECT_EQ(order, "dbca");
    EXPECT_EQ(kids[1]->transform()->GetSiblingIndex(), 1);
}

TEST_F(TransformTest, LookAtAndDirections) {
    GameObject* go = GameObject::Create("A");
    go->transform()->LookAt({0, 0, -5});
    ExpectVec(go->transform()->forward(), Vec::Back());
    // Looking back is a half turn about the up axis, so right flips to left as well.
    ExpectVec(go->transform()->right(), Vec::Left());
}

}  // namespace
