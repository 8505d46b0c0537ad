#include "RewardsFixture.h"

#include "rewards/CosmeticButton.h"

using namespace TamGameplay;
using Ids = std::vector<std::string>;

namespace {

/// Looks d (default), a, b, c; a and c carry their own button sprite; v is a VIP look outside the
/// list and w one inside it.
class CosmeticVipTest : public InkTest::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        for (const char* id : {"d", "a", "b", "c", "v", "w"}) {
            nlohmann::json look = {{"type", "CosmeticData"}, {"clientID", id}, {"localKey", std::string("Look ") + id},
                                   {"displayImage", std::string("Sprites/Looks/") + id}};
            if (id == std::string("a") || id == std::string("c")) look["buttonImage"] = std::string("Sprites/Buttons/") + id;
            WriteAsset(std::string("Test/Look/") + id, look);
        }
    }
    void Launch(const Ids& looks, const Ids& vip) {
        MakeManagers({{{"type", "CosmeticManager"}, {"m_subKey", "looks"}, {"m_cosmetics", Paths("Look", looks)},
                       {"m_VIPCosmetics", Paths("Look", vip)}, {"m_defaultCosmetic", "Test/Look/d"}}});
    }
    CosmeticManager& Cosmetics() { return *CosmeticManager::Instance(); }
    static Ids IdsOf(const std::vector<CosmeticData*>& list) {
        Ids out;
        for (const CosmeticData* c : list) out.push_back(c ? c->clientID : "(null)");
        return out;
    }
    /// A cosmetic button with icon, label and counter; displayNext as authored.
    CosmeticButton* MakeButton(bool displayNext) {
        m_templates.push_back(std::make_unique<Ink::Prefab>("Test/CosmeticButton" + std::to_string(m_templates.size()),
                                                            nlohmann::json::parse(R"({
            "name": "CosmeticButton", "components": [{"type": "RectTransform"},
                {"type": "CosmeticButton", "m_cosmeticIcon": {"$ref": "icon"}, "m_cosmeticLabel": {"$ref": "label"},
                 "m_unlockNumDisplay": {"$ref": "count"}, "m_displayNextItem": )" +
                                                                                  std::string(displayNext ? "true" : "false") + R"(}],
            "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "id": "icon"}]},
                         {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "label"}]},
                         {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "id": "count"}]}]})")));
        auto* button = Ink::Instantiate(m_templates.back().get(), m_root->transform())->GetComponent<CosmeticButton>();
        Frame();
        return button;
    }
    template <class C>
    static C* Part(CosmeticButton* b, const char* name) {
        return b->transform()->Find(name)->gameObject()->GetComponent<C>();
    }
    static std::string Icon(CosmeticButton* b) { return Part<Ink::Image>(b, "Icon")->sprite(); }
    static std::string Label(CosmeticButton* b) { return Part<Ink::Text>(b, "Label")->text(); }
};

// VIP looks are always available: the unlocked list ends with them, once each, owned or not; the
// full list is the authored one.
TEST_F(CosmeticVipTest, VipLooksJoinTheUnlockedListOnceAtItsEnd) {
    Launch({"d", "a", "b", "w"}, {"v", "w"});
    Cosmetics().Inventory().UnlockItem("b");
    EXPECT_EQ(IdsOf(Cosmetics().GetAllCosmeticsInGame(false)), (Ids{"d", "a", "b", "w"}));
    EXPECT_EQ(IdsOf(Cosmetics().GetAllCosmeticsInGame(true)), (Ids{"d", "b", "v", "w"}));
    Cosmetics().Inventory().UnlockItem("w");
    EXPECT_EQ(IdsOf(Cosmetics().GetAllCosmeticsInGame(true)), (Ids{"d", "b", "w", "v"})) << "an owned VIP look keeps its place";
    EXPECT_EQ(Cosmetics().ClientIDFromUnlockedIndex(3, true), "v");
    EXPECT_EQ(Cosmetics().ClientIDFromUnlockedIndex(4, true), "d") << "out of range: the first";
    EXPECT_EQ(Cosmetics().ClientIDFromUnlockedIndex(3, false), "w");
}

// The next look after the equipped one runs on into a VIP look as into an unlocked one, owned or not.
TEST_F(CosmeticVipTest, TheNextLookRunsOnIntoTheVipLooks) {
    Launch({"d", "a", "b", "w"}, {"w"});
    Cosmetics().Inventory().UnlockItem("b");
    EXPECT_EQ(Cosmetics().GetNextCosmetic()->clientID, "b");
    Cosmetics().EquipCosmetic("b");
    EXPECT_EQ(Cosmetics().GetIndexBasedOnCurrentEquipped(true), 1);
    EXPECT_EQ(Cosmetics().GetNextCosmetic()->clientID, "w");
    EXPECT_FALSE(Cosmetics().HasUnlockedCosmetic("w"));
    EXPECT_EQ(Cosmetics().GetCosmeticFromClientID("v")->clientID, "d") << "outside the list: the default";
}

// The button shows the next look (or the equipped one): its own button sprite when it has one,
// else its display image, and its name.
TEST_F(CosmeticVipTest, TheButtonShowsItsLookSpriteAndName) {
    Launch({"d", "a", "b", "c"}, {});
    for (const char* id : {"a", "b", "c"}) Cosmetics().Inventory().UnlockItem(id);
    struct Case { const char* equipped; bool next; const char* icon; const char* label; };
    for (const Case& c : {Case{"d", true, "Sprites/Buttons/a", "Look a"}, Case{"a", true, "Sprites/Looks/b", "Look b"},
                          Case{"b", true, "Sprites/Buttons/c", "Look c"}, Case{"c", true, "Sprites/Looks/d", "Look d"},
                          Case{"a", false, "Sprites/Buttons/a", "Look a"}, Case{"b", false, "Sprites/Looks/b", "Look b"}}) {
        SCOPED_TRACE(testing::Message() << c.equipped << (c.next ? " next" : " equipped"));
        Cosmetics().EquipCosmetic(c.equipped);
        CosmeticButton* button = MakeButton(c.next);
        EXPECT_EQ(Icon(button), c.icon);
        EXPECT_EQ(Label(button), c.label);
        EXPECT_EQ(Part<Ink::Text>(button, "Count")->text(), "4/4");
        Ink::Destroy(button->gameObject());
    }
    // A press equips the look shown and moves the button on to the one after it.
    Cosmetics().EquipCosmetic("d");
    CosmeticButton* button = MakeButton(true);
    button->OnCosmticButtonPressed();
    EXPECT_EQ(Cosmetics().Inventory().GetEquippedItems(), Ids{"a"});
    EXPECT_EQ(Icon(button), "Sprites/Looks/b");
    EXPECT_EQ(Label(button), "Look b");
}

}  // namespace
