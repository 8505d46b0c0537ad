/*
 * Checks clips that animate properties of objects found by path, through three ways of driving
 * them. UiAnimator plays one named state as frames pass and calls back at its end, a clip can be
 * sampled directly at a chosen time, and Animator runs layers of states with fades and follow-on
 * states. The fixture builds a Root holding the animator, a Knob beneath it and a one-second Slide
 * clip, and counts finished plays in m_done. Times are quarters of a second in most steps, so
 * expected values can be worked out by hand.
 */
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"
#include "UiFixture.h"

using namespace Ink;

namespace {

// t is the key's time in seconds and n the number of components of v that the key uses, such as 2
// for a rectangle's position and 4 for a colour. A scale with n of 1 applies to all three axes.
UiKey Key(float t, Vector4 v, int n) { return UiKey{t, v, n}; }

UiClip Clip(const std::string& name, float length, std::vector<UiTrack> tracks, bool loop = false) {
    UiClip c;
    c.m_name = name;
    c.m_length = length;
    c.m_loop = loop;
    c.m_tracks = std::move(tracks);
    return c;
}

// The path is looked up by name from the object the clip is played on or sampled with, so that
// object must be an ancestor of the target.
UiTrack Track(const std::string& path, UiProperty p, std::vector<UiKey> keys) {
    UiTrack t;
    t.m_path = path;
    t.m_property = p;
    t.m_keys = std::move(keys);
    return t;
}

class UiAnimatorTest : public InkTest::UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because Box needs the fixture's canvas.
        UiFixture::SetUp();
        m_root = Box("Root", 0, 0, 100, 100);
        m_knob = Box("Knob", 0, 0, 10, 10, m_root->transform());
        m_animator = m_root->AddComponent<UiAnimator>();
        // Slide moves the Knob in a straight line from (0, 0) to (40, 8) over one second.
        m_animator->AddState(Clip("Slide", 1.f, {Track("Knob", UiProperty::Position, {Key(0, {0, 0, 0, 0}, 2), Key(1, {40, 8, 0, 0}, 2)})}));
    }
    GameObject* m_root = nullptr;
    GameObject* m_knob = nullptr;
    UiAnimator* m_animator = nullptr;
    int m_done = 0;
    // Each callback made here adds to the same m_done, so a test that plays more than once must
    // reset it or count the total.
    UiAnimator::Finished Done() { return UiAnimator::Finished::Lambda([this] { ++m_done; }); }
};

TEST_F(UiAnimatorTest, PlayWritesAtOnceAndCallsBackOnceAtTheEnd) {
    EXPECT_TRUE(m_animator->HasState("Slide"));
    // State names are matched with their case.
    EXPECT_FALSE(m_animator->HasState("slide"));
    EXPECT_FALSE(m_animator->Play("Missing", Done()));
    // Moves the Knob away first, so reading (0, 0) straight after Play proves that the first pose
    // is written without waiting for a frame.
    m_knob->GetComponent<RectTransform>()->SetAnchoredPosition({99, 99});
    ASSERT_TRUE(m_animator->Play("Slide", Done()));
    EXPECT_EQ(m_knob->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 0));
    Frames(3, 0.25f);
    // Three quarters of the way: 40 * 0.75 = 30 and 8 * 0.75 = 6.
    EXPECT_EQ(m_knob->GetComponent<RectTransform>()->anchoredPosition(), Vector2(30, 6));
    EXPECT_EQ(m_done, 0);
    Frame(0.25f);
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(m_knob->GetComponent<RectTransform>()->anchoredPosition(), Vector2(40, 8));
    // Another full second passes to show that the callback is not repeated. The finished state
    // keeps its name as the current one.
    Frames(4, 0.25f);
    EXPECT_EQ(m_done, 1);
    EXPECT_FALSE(m_animator->IsPlaying());
    EXPECT_EQ(m_animator->CurrentState(), "Slide");
}

TEST_F(UiAnimatorTest, ScaledTimeStopsAtTimeScaleZeroUnscaledDoesNot) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        m_done = 0;
        m_animator->SetUnscaledTime(unscaled);
        Time::SetTimeScale(0.f);
        m_animator->Play("Slide", Done());
        // Five frames make 1.25 seconds, longer than the clip, so only a stopped clock can keep it
        // from finishing.
        Frames(5, 0.25f);
        EXPECT_EQ(m_done, unscaled ? 1 : 0);
        // The time scale is global, so it is put back before the next pass.
        Time::SetTimeScale(1.f);
        m_animator->Stop();
    }
}

TEST_F(UiAnimatorTest, ReplayingDropsTheEarlierCallbackAndLoopsNeverFinish) {
    m_animator->AddState(Clip("Spin", 0.5f, {Track("", UiProperty::Rotation, {Key(0, {0, 0, 0, 0}, 1), Key(0.5f, {90, 0, 0, 0}, 1)})}, true));
    int first = 0;
    m_animator->Play("Slide", UiAnimator::Finished::Lambda([&] { ++first; }));
    Frame(0.25f);
    m_animator->Play("Spin", Done());
    // These 2.5 seconds would have been enough to finish Slide and cover five rounds of Spin, yet
    // neither callback may run.
    Frames(10, 0.25f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(m_done, 0);
    EXPECT_TRUE(m_animator->IsPlaying());
}

TEST_F(UiAnimatorTest, TracksWriteEveryProperty) {
    GameObject* target = m_knob;
    // With a canvas group present the alpha track writes to the group, which leaves the image's
    // colour to the Color case.
    auto* group = target->AddComponent<CanvasGroup>();
    struct Case { UiProperty property; UiKey key; };
    const Case cases[] = {
        {UiProperty::Alpha, Key(0, {0.25f, 0, 0, 0}, 1)},
        {UiProperty::Scale, Key(0, {2, 0, 0, 0}, 1)},
        {UiProperty::Rotation, Key(0, {30, 0, 0, 0}, 1)},
        {UiProperty::Color, Key(0, {1, 0, 0, 0.5f}, 4)},
        {UiProperty::Active, Key(0, {0, 0, 0, 0}, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.property));
        // Every case reuses the name One, so Play must pick the clip added last. The length is 0
        // and no frame runs: the values come from the write made by Play itself.
        m_animator->AddState(Clip("One", 0.f, {Track("Knob", c.property, {c.key})}));
        m_animator->Play("One");
    }
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_EQ(target->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(target->transform()->localEulerAngles().z, 30.f, 1e-3f);
    EXPECT_EQ(target->GetComponent<Image>()->color(), Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(UiAnimatorTest, SamplingFollowsComponentsAddedOrDestroyedLater) {
    // The same clip object is sampled throughout, so a target found by an earlier sample must not
    // be relied on once the components change.
    UiClip clip = Clip("Fade", 0.f, {Track("Knob", UiProperty::Alpha, {Key(0, {0.25f, 0, 0, 0}, 1)})});
    Image* image = m_knob->GetComponent<Image>();
    clip.Sample(m_root, 0.f);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);

    image->SetColor(Color::White());
    auto* group = m_knob->AddComponent<CanvasGroup>();
    clip.Sample(m_root, 0.f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f) << "a canvas group added later takes the alpha";
    EXPECT_FLOAT_EQ(image->color().a, 1.f);

    // No frame runs between the destroy and the sample, so the group must be passed over at once.
    Destroy(group);
    clip.Sample(m_root, 0.f);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f) << "a destroyed group reads as none at once";

    // One component gone and another come between two samples: the same count, another list.
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(m_root->transform(), false);
    auto* other = plain->AddComponent<UiAnimator>();
    UiClip fade = Clip("FadePlain", 0.f, {Track("Plain", UiProperty::Alpha, {Key(0, {0.25f, 0, 0, 0}, 1)})});
    // Plain has neither an image nor a canvas group yet, so this sample finds nowhere to put the
    // alpha.
    fade.Sample(m_root, 0.f);
    Destroy(other);
    // The frame lets the destroyed component leave the list before the new one joins.
    Frame(0.02f);
    auto* late = plain->AddComponent<CanvasGroup>();
    ASSERT_EQ(plain->Components().size(), 2u);
    fade.Sample(m_root, 0.f);
    EXPECT_FLOAT_EQ(late->alpha(), 0.25f) << "a part added after one left is found";
}

TEST_F(UiAnimatorTest, SamplingLeavesAnUnchangedPoseAloneAndRestoresAMovedOne) {
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(m_root->transform(), false);
    // The rotation holds 90 from 0.5 to 1, so samples at 0.5 and 0.75 give the same pose. Arm has
    // a plain transform, so its position takes three components.
    UiClip clip = Clip("Swing", 1.f, {Track("Arm", UiProperty::Rotation, {Key(0, {0, 0, 0, 0}, 1), Key(0.5f, {90, 0, 0, 0}, 1), Key(1, {90, 0, 0, 0}, 1)}),
                                      Track("Arm", UiProperty::Position, {Key(0, {1, 2, 3, 0}, 3)})});
    Transform* t = arm->transform();
    clip.Sample(m_root, 0.25f);
    EXPECT_NEAR(t->localEulerAngles().z, 45.f, 1e-3f);
    clip.Sample(m_root, 0.5f);
    EXPECT_NEAR(t->localEulerAngles().z, 90.f, 1e-3f);
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));

    t->hasChanged = false;
    clip.Sample(m_root, 0.75f);
    EXPECT_FALSE(t->hasChanged) << "the same values again write nothing";

    // The sample time stays at 0.75 while the pose is changed from outside. Comparing only with
    // the values last written would wrongly skip this write.
    t->SetLocalRotation(Quat::Identity());
    t->SetLocalPosition(Vector3(0.f));
    clip.Sample(m_root, 0.75f);
    EXPECT_NEAR(t->localEulerAngles().z, 90.f, 1e-3f) << "a pose moved by others is written again";
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 3));
}

TEST_F(UiAnimatorTest, ControllerPlaysCrossFadesAndFollowsNextStates) {
    auto* animator = m_root->AddComponent<Animator>();
    AnimatorLayer layer;
    AnimatorState in;
    // Assigns only the clip part of the state, leaving its other fields, such as m_next, to be set
    // on their own.
    static_cast<UiClip&>(in) = Clip("In", 1.f, {Track("Knob", UiProperty::Position, {Key(0, {0, 0, 0, 0}, 2), Key(1, {100, 0, 0, 0}, 2)})});
    in.m_next = "Idle";
    AnimatorState idle;
    static_cast<UiClip&>(idle) = Clip("Idle", 1.f, {Track("Knob", UiProperty::Position, {Key(0, {200, 0, 0, 0}, 2)})}, true);
    layer.m_states = {in, idle};
    animator->AddLayer(layer);
    RectTransform* knob = m_knob->GetComponent<RectTransform>();

    // Starts in layer 0 half way through the clip. Advance then moves time by hand: 0.5 + 0.25 =
    // 0.75 puts the Knob at 75, and a further 0.5 runs past the end.
    ASSERT_TRUE(animator->Play("In", 0, 0.5f));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 75.f);
    animator->Advance(0.5f);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Idle") << "a finished state moves to its next";

    animator->Play("In");
    // Advances by nothing, so In is still at its start when the fade begins.
    animator->Advance(0.f);
    ASSERT_TRUE(animator->CrossFade("Idle", 0.5f));
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->Advance(0.25f);  // In at 25, Idle at 200, half way through the fade
    // The blend gives 25 + 175 * 0.5 = 112.5.
    EXPECT_NEAR(knob->anchoredPosition().x, 25.f + (200.f - 25.f) * 0.5f, 1e-3f);
    animator->Advance(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 200.f);

    animator->SetSpeed(2.f);
    animator->Play("In");
    Frame(0.25f);
    // At double speed a frame of 0.25 seconds covers half of the one-second clip.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
    animator->SetEnabled(false);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f) << "a disabled controller is frozen";
    EXPECT_FALSE(animator->HasState(0, "Out"));
    EXPECT_FALSE(animator->Play("Out"));
}

}  // namespace
