/*
 * Checks that button clicks written as JSON reach methods by name. The panel text is parsed into a
 * prefab and instantiated, and its buttons are pressed while a counter tallies the calls. A copy
 * of the panel then shows that references inside it follow the copy, and an unknown method name is
 * expected to log one error.
 */
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/UiAutomation.h"
#include "UiFixture.h"

using namespace Ink;

namespace {

class Counter : public Component {
public:
    int hits = 0;
    void Bump() { ++hits; }
};

}  // namespace

// Registration lets the JSON name the type and Bump; hits is not registered here.
INK_REGISTER_TYPE(Counter);
INK_REGISTER_METHOD(Counter, Bump);

namespace {

class AuthorEventTest : public InkTest::UiFixture {};

const char* PANEL = R"({
  "name": "Panel", "id": "panel",
  "components": [{"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
                 {"type": "Counter", "id": "counter"}],
  "children": [
    {"name": "Ok", "components": [
       {"type": "RectTransform", "m_sizeDelta": [200, 100]},
       {"type": "Image", "m_color": "#2E7D32"},
       {"type": "Button", "m_onClick": [{"target": {"$ref": "counter"}, "method": "Bump"},
                                        {"target": {"$ref": "panel"}, "method": "Bump"}]}]},
    {"name": "Broken", "components": [
       {"type": "RectTransform", "m_sizeDelta": [200, 100], "m_anchoredPosition": [0, -300]},
       {"type": "Image"},
       {"type": "Button", "m_onClick": [{"target": {"$ref": "counter"}, "method": "NoSuchMethod"}]}]}
  ]})";

TEST_F(AuthorEventTest, ButtonsCallMethodsNamedInData) {
    Prefab prefab("Test/Panel", nlohmann::json::parse(PANEL));
    GameObject* panel = Instantiate(&prefab, Root());
    Counter* counter = panel->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(UiAutomation::Click("Ok"));
    // One click gives two hits: the first entry targets the component, the second the object
    // holding it.
    EXPECT_EQ(counter->hits, 2) << "a call to the object runs on its component that has the method";

    GameObject* copy = Instantiate(panel, Root());
    // The copy brings a second Ok, so its button is pressed directly instead of by name.
    ASSERT_TRUE(copy->transform()->Find("Ok")->GetComponent<Button>()->Press());
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 2) << "copies call their own components";
    EXPECT_EQ(counter->hits, 2);
    // Takes the copy's Broken button away before the click by name below.
    Destroy(copy);
    Frame();

    LogCapture capture;
    EXPECT_TRUE(UiAutomation::Click("Broken"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "NoSuchMethod"), 1);
}

}  // namespace
