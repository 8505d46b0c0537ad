/*
 * Drives the shared ScreenManager through pushes, replaces and pops, and compares the outcome with
 * expected strings. The fixture hands the manager a new root canvas and five one-letter screen
 * templates before each test. Two text snapshots do the checking: one reads the manager's stack,
 * the other the canvas children, because stack order and drawing order can differ. Stack changes
 * show at once, while removed objects stay under the canvas until a frame has run, so tests tick a
 * frame before relying on what remains there.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "ui/ScreenManager.h"
#include "UiGameFixture.h"

using namespace Ink;
using TamUserInterface::Screen;
using TamUserInterface::ScreenManager;

namespace {

class ScreenManagerTest : public InkTest::UiGameFixture {
public:
    // The base SetUp must run first, since it creates the m_root that the manager is given here.
    // Each letter doubles as the object name and, less 'A', as the array index, so "C" lands in
    // slot 2.
    void SetUp() override {
        UiGameFixture::SetUp();
        m_manager = ScreenManager::Instance();
        m_manager->SetRootCanvas(m_root);
        for (const char* name : {"A", "B", "C", "D", "E"})
            m_screens[name[0] - 'A'] = Template(name, std::string(R"({"name": ")") + name +
                R"(", "components": [{"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}, {"type": "Screen"}]})");
    }
    // Accepts only 'A' to 'E'; the letter is turned into an index without a range check.
    const Prefab* S(char name) const { return m_screens[name - 'A']; }
    /// The stack bottom first, each as name plus '+' when active or '-' when hidden.
    std::string Stack() const {
        // A null entry in the stack is written as "?" so that it shows up in a failed comparison
        // instead of crashing the helper.
        std::string out;
        for (const Ref<Screen>& s : m_manager->GetScreenStack())
            out += s ? s->gameObject()->GetName() + (s->gameObject()->activeSelf() ? "+" : "-") : "?";
        return out;
    }
    /// Live screens under the root canvas in sibling (drawing) order.
    std::string Drawn() const {
        std::string out;
        // Objects already marked destroyed are still children until the frame ends, so they are
        // skipped by name here.
        for (int i = 0; i < m_root->transform()->childCount(); ++i) {
            GameObject* go = m_root->transform()->GetChild(i)->gameObject();
            if (!go->IsDestroyed()) out += go->GetName();
        }
        return out;
    }

    ScreenManager* m_manager = nullptr;
    const Prefab* m_screens[5] = {};
};

// The scenarios are lambdas without captures, because only those convert to the plain function
// pointer in Case. That is why the manager and the fixture come in as arguments.
TEST_F(ScreenManagerTest, StackOperations) {
    struct Case {
        const char* name;
        void (*run)(ScreenManager&, const ScreenManagerTest&);
        const char* stack;
        const char* drawn;
    };
    const Case cases[] = {
        {"push keeping the previous screen, then pop",
         [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             // The second argument places the new screen behind the others and the third disables
             // the previous one. Left out, they act as false and true, which is why a plain push
             // of B over A gives "A-B+".
             m.PushScreen(t.S('B'), false, false);
             EXPECT_EQ(t.Stack(), "A+B+");
             // PopScreen returns the screen that becomes current, not the one it removed.
             EXPECT_EQ(m.PopScreen()->gameObject()->GetName(), "A");
         },
         "A+", "A"},
        {"push disabling the previous screen", [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             m.PushScreen(t.S('B'));
         }, "A-B+", "AB"},
        {"push behind: current, but drawn below", [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             Screen* b = m.PushScreen(t.S('B'), true, false);
             EXPECT_EQ(m.GetCurrentScreen(), b);
         }, "A+B+", "BA"},
        {"replace keeps the screens below as they were", [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             m.PushScreen(t.S('B'));
             // A was hidden by the push of B and must stay hidden: C takes B's place directly,
             // without A being shown in between as a finished pop would leave it.
             m.ReplaceScreen(t.S('C'));
         }, "A-C+", "AC"},
        {"replace all", [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             m.PushScreen(t.S('B'));
             m.PushScreen(t.S('C'));
             m.ReplaceAllScreens(t.S('D'));
         }, "D+", "D"},
        {"replace at a level above the stack pops nothing and hides the top",
         [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'), false, false);
             m.PushScreen(t.S('B'), false, false);
             // Level 5 lies above the two entries, so E is simply added as the third. B, active
             // until then, is hidden, while A keeps its active state.
             m.ReplaceScreenAtStackLevel(t.S('E'), 5);
         }, "A+B-E+", "ABE"},
        {"replace at level 1", [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             m.PushScreen(t.S('B'));
             m.PushScreen(t.S('C'));
             // Levels count from 0 at the bottom, so level 1 removes C and B and puts D directly
             // above A.
             m.ReplaceScreenAtStackLevel(t.S('D'), 1);
         }, "A-D+", "AD"},
        {"pop on a single screen", [](ScreenManager& m, const ScreenManagerTest& t) {
             m.PushScreen(t.S('A'));
             EXPECT_EQ(m.PopScreen(), nullptr);
             EXPECT_EQ(m.GetCurrentScreen(), nullptr);
         }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*m_manager, *this);
        Frame();  // destroyed screens leave at the end of the frame
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(Drawn(), c.drawn);
        // All cases share one manager, so each must leave it empty. Replacing everything with E
        // leaves a single screen for the pop to remove; the last case has already emptied the
        // stack and skips this.
        if (m_manager->GetScreenStackCount() > 0) {
            m_manager->ReplaceAllScreens(S('E'));
            m_manager->PopScreen();
        }
        Frame();
        // An assertion that stops the test, as leftovers would falsify the drawn order of every
        // later case.
        ASSERT_EQ(Drawn(), "");
    }
}

TEST_F(ScreenManagerTest, EmptyStackOperationsLogAndChangeNothing) {
    LogCapture capture;
    // The baseline is taken before the calls and compared after a frame, so a screen copy left
    // behind by a refused replace would raise the count.
    const size_t before = Engine::LiveObjectCount();
    EXPECT_EQ(m_manager->PopScreen(), nullptr);
    EXPECT_EQ(m_manager->ReplaceScreen(S('A')), nullptr);
    EXPECT_EQ(m_manager->ReplaceScreenAtStackLevel(S('A'), 0), nullptr);
    Frame();
    EXPECT_EQ(capture.Count(LogLevel::Error, "empty stack"), 3);
    EXPECT_EQ(Engine::LiveObjectCount(), before) << "no copy was made";
    EXPECT_EQ(m_manager->GetScreenStackCount(), 0);
}

TEST_F(ScreenManagerTest, ScreensLoadByPathAndReportTheCanvas) {
    Screen* s = m_manager->PushScreen("Prefabs/Screens/UiDemoScreen");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->transform()->parent(), m_root->transform());
    EXPECT_EQ(m_manager->GetCanvas(), m_root);
    EXPECT_EQ(m_manager->GetCanvasRefResolution(), Vector2(1080, 1920));
    EXPECT_EQ(m_manager->GetCanvasResolution(), Vector2(1080, 1920));
    LogCapture capture;
    // A default push hides the previous screen, so s staying active shows that a missing prefab is
    // noticed before the stack or the current screen is touched.
    EXPECT_EQ(m_manager->PushScreen("Prefabs/Screens/NoSuchScreen"), nullptr);
    EXPECT_EQ(m_manager->ReplaceScreen("Prefabs/Screens/NoSuchScreen"), nullptr);
    EXPECT_EQ(m_manager->GetScreenStackCount(), 1);
    EXPECT_TRUE(s->gameObject()->activeSelf()) << "a failed push or replace changes nothing";
    EXPECT_GE(capture.Count(LogLevel::Error), 1);
    // A template without a Screen is refused and its copy removed.
    const Prefab* plain = Template("Plain", R"({"name": "Plain", "components": [{"type": "RectTransform"}]})");
    EXPECT_EQ(m_manager->PushScreen(plain), nullptr);
    Frame();
    EXPECT_EQ(Drawn(), "UiDemoScreen");
}

TEST_F(ScreenManagerTest, ScreenBackOperationsPopTheTop) {
    m_manager->PushScreen(S('A'));
    Screen* b = m_manager->PushScreen(S('B'));
    b->OnBackPressed();
    EXPECT_EQ(Stack(), "A+");
    m_manager->PushScreen(S('C'));
    // At this point the stack is A-C+, so front() is the hidden A. Its request removes C and
    // brings A back.
    m_manager->GetScreenStack().front()->OnBlackClicked();  // pops the top, whichever screen asks
    EXPECT_EQ(Stack(), "A+");
}

}  // namespace
