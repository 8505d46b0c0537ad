/*
 * Builds objects from inline JSON templates and checks what their platform components do to them.
 * The depth test compares a camera's texture mode with the expected flags right after
 * instantiation and again after a frame. The placeholder test calls the components' methods
 * directly and then checks that the object, its child and its component count are as they were at
 * the start.
 */
#include <string>

#include "UiGameFixture.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/world/Camera.h"
#include "ui/AndroidAdIcon.h"
#include "ui/BannerBackgroundController.h"
#include "ui/FixDepthForAndroid.h"
#include "ui/NoIAPS.h"

namespace {

using Ink::Camera;
using PlatformComponentsTest = InkTest::UiGameFixture;

// The depth flag joins whatever the camera already asks for; a camera-less object is left alone.
TEST_F(PlatformComponentsTest, FixDepthAddsTheDepthFlagAndKeepsTheOthers) {
    struct Case { int before, after; };
    // The depth flag is OR-ed in: none becomes depth, motion vectors become motion vectors plus
    // depth, and a mode that already holds depth stays the same.
    const Case cases[] = {{Camera::DepthTextureNone, Camera::DepthTextureDepth},
                          {Camera::DepthTextureMotionVectors, Camera::DepthTextureMotionVectors | Camera::DepthTextureDepth},
                          {Camera::DepthTextureDepth | Camera::DepthTextureDepthNormals,
                           Camera::DepthTextureDepth | Camera::DepthTextureDepthNormals}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string json = R"({"name": "Eye", "components": [{"type": "Camera", "m_depthTextureMode": )" +
                                 std::to_string(c.before) + R"(}, {"type": "FixDepthForAndroid"}]})";
        // The mode is part of the template name, so the cases do not share one.
        Ink::GameObject* go = Ink::Instantiate(Template("Eye" + std::to_string(c.before), json));
        EXPECT_EQ(go->GetComponent<Camera>()->m_depthTextureMode, c.after) << "set on creation, before any frame";
        Frame();
        // Repeated after a frame, so that an update that drops the flag or rewrites the mode would
        // also fail.
        EXPECT_EQ(go->GetComponent<Camera>()->m_depthTextureMode, c.after);
        Ink::Destroy(go);
    }
    // With no camera beside it, the component has to get through creation and a frame without
    // adding one.
    Ink::GameObject* bare = Ink::Instantiate(Template("Bare", R"({"name": "Bare", "components": [{"type": "FixDepthForAndroid"}]})"));
    Frame();
    EXPECT_EQ(bare->GetComponent<Camera>(), nullptr);
}

// The placeholders load by name from content, take their bound calls, and change nothing.
TEST_F(PlatformComponentsTest, PlaceholdersLoadByNameAndLeaveTheScreenAsAuthored) {
    Ink::GameObject* go = Ink::Instantiate(Template("Shop", R"({"name": "Shop", "components": [
        {"type": "RectTransform"}, {"type": "AndroidAdIcon"}, {"type": "NoIAPS"}, {"type": "BannerBackgroundController"}],
        "children": [{"name": "Backdrop", "components": [{"type": "RectTransform"}]}]})"), m_root->transform());
    auto* icon = go->GetComponent<TamGameplay::AndroidAdIcon>();
    auto* noIaps = go->GetComponent<TamGameplay::NoIAPS>();
    auto* banner = go->GetComponent<TamGameplay::BannerBackgroundController>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(noIaps, nullptr);
    ASSERT_NE(banner, nullptr);
    // Counted before any frame or call, so the final comparison covers both.
    const size_t components = go->GetComponents<Ink::Component>().size();
    Frames(2);
    icon->OnIconPressed();
    noIaps->Apply();
    banner->SetBannerShown(true);
    banner->SetBannerShown(false);
    Frame();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(go->transform()->Find("Backdrop")->gameObject()->activeSelf());
    EXPECT_EQ(go->GetComponents<Ink::Component>().size(), components) << "nothing removed, nothing added";
}

}  // namespace
