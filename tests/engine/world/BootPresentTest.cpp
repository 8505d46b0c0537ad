/*
 * Checks when the render system begins to present frames while scene loads are still queued. The
 * fixture resets the engine, installs a scene builder that accepts every name and reports a
 * window. The tests then arm the hold, queue a load and call OnRender directly, so each call
 * stands for one frame and no load completes unless ProcessPending is called.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/world/RenderSystem.h"

using namespace Ink;

namespace {

class BootPresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::SetBuilder([](const std::string&, Scene&) { return true; },
                                 [] { return std::vector<std::string>{"Main", "Stage"}; });
        RenderSystem::Get().SetHasWindow(true);
    }
    void TearDown() override {
        RenderSystem::Get().SetHasWindow(false);
        Engine::Reset();
    }
};

TEST_F(BootPresentTest, FirstFrameWaitsForQueuedScenesThenEveryFrameShows) {
    RenderSystem& render = RenderSystem::Get();
    auto* device = new NullRenderDevice();
    // Ownership moves into the render system here; the raw pointer is kept only to read
    // RenderCount().
    render.SetDevice(std::unique_ptr<RenderDevice>(device));
    render.HoldFirstPresentUntilLoaded();
    SceneManager::LoadSceneAsync("Main");
    render.OnRender();
    EXPECT_EQ(render.PresentedFrames(), 0);
    EXPECT_EQ(device->RenderCount(), 0) << "a held frame is not drawn";
    SceneManager::ProcessPending();
    render.OnRender();
    EXPECT_EQ(render.PresentedFrames(), 1);
    EXPECT_EQ(device->RenderCount(), 1);
    // Later loads (a stage restart) no longer hold frames back.
    SceneManager::LoadSceneAsync("Stage", LoadSceneMode::Additive);
    render.OnRender();
    EXPECT_EQ(render.PresentedFrames(), 2);
    EXPECT_EQ(device->RenderCount(), 2);
}

TEST_F(BootPresentTest, ALoadThatNeverEndsHoldsOnlyABoundedNumberOfFrames) {
    RenderSystem& render = RenderSystem::Get();
    render.HoldFirstPresentUntilLoaded();
    SceneManager::LoadSceneAsync("Main");
    // ProcessPending is never called, so "Main" stays queued throughout: exactly BOOT_HOLD_FRAMES
    // calls are held and the next one presents anyway.
    for (int i = 0; i < RenderSystem::BOOT_HOLD_FRAMES; ++i) render.OnRender();
    EXPECT_EQ(render.PresentedFrames(), 0);
    render.OnRender();
    EXPECT_EQ(render.PresentedFrames(), 1);
}

}  // namespace
