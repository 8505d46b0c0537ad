/*
 * Checks that scene loads and unloads are requests carried out by the next frame, not inside the
 * call. SetUp installs a builder, so a load fills a scene with one made-up root object instead of
 * real content; the tests then step frames and inspect SceneManager and the operation returned by
 * the request.
 */
#include "CoreFixture.h"

#include "engine/core/ObjectBuilder.h"

using namespace Ink;

namespace {

class SceneTest : public InkTest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The first callback fills a scene, the second lists the names that may be loaded; a name
        // outside that list, such as Nope below, is refused with null and an error.
        SceneManager::SetBuilder(
            [](const std::string& name, Scene& into) {
                GameObject::Create(name + "-root", &into);
                return true;
            },
            [] { return std::vector<std::string>{"Main", "Stage"}; });
    }
};

TEST_F(SceneTest, AdditiveLoadCompletesAtTheStartOfTheNextFrame) {
    Frame();
    int completedAt = -1;
    auto op = SceneManager::LoadSceneAsync("Stage");
    ASSERT_NE(op, nullptr);
    op->completed += Callback<void()>::Lambda([&] { completedAt = static_cast<int>(Time::frameCount()); });
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetSceneByName("Stage"), nullptr);
    Frame();
    EXPECT_TRUE(op->isDone);
    // Requested in frame 1, so the callback runs in frame 2.
    EXPECT_EQ(completedAt, 2);
    Scene* stage = SceneManager::GetSceneByName("Stage");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->rootCount(), 1);
}

TEST_F(SceneTest, UnloadDestroysRootsNextFrameAndKeepsPersistentObjects) {
    SceneManager::LoadSceneAsync("Main");
    SceneManager::LoadSceneAsync("Stage");
    Frame();
    GameObject* kept = GameObject::Create("Kept", SceneManager::GetSceneByName("Stage"));
    // Takes the object out of Stage's fate, so the unload below does not destroy it.
    DontDestroyOnLoad(kept);
    Ref<GameObject> root(SceneManager::GetSceneByName("Stage")->GetRootGameObjects().front());
    auto op = SceneManager::UnloadSceneAsync("Stage");
    EXPECT_TRUE(root);
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(root);
    EXPECT_EQ(SceneManager::GetSceneByName("Stage"), nullptr);
    EXPECT_TRUE(Ref<GameObject>(kept));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(SceneTest, SingleLoadReplacesEveryOtherSceneAndUnknownNamesAreRefused) {
    SceneManager::LoadSceneAsync("Main");
    Frame();
    SceneManager::LoadSceneAsync("Stage", LoadSceneMode::Single);
    Frame();
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Stage");
    LogCapture capture;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "'Nope' is not in the build"), 1);
}

TEST_F(SceneTest, LoadedNotificationCarriesTheHandle) {
    int handle = 0;
    SceneManager::sceneLoaded() += Callback<void(int, LoadSceneMode)>::Lambda([&](int h, LoadSceneMode) { handle = h; });
    SceneManager::LoadSceneAsync("Main");
    Frame();
    // The event outlives the test and the callback holds a reference to the local handle, so it is
    // cleared, and before an assertion that could return early.
    SceneManager::sceneLoaded().Clear();
    ASSERT_NE(SceneManager::GetSceneByHandle(handle), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByHandle(handle)->name(), "Main");
}

}  // namespace
