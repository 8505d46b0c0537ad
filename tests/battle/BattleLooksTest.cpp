/*
 * Buys and equips items in the shop's managers, then builds crews and vehicles and checks which
 * parts and colours they wear. The managers are created in SetUp and reached through their shared
 * instances, so what a test equips is seen by the objects it makes afterwards. Crews are compared
 * before and after equipping and against an enemy; vehicles are compared before and after the
 * drive event and against a model that isn't driven.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "battle/Characters.h"
#include "battle/SwitchVehicle.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Renderers.h"
#include "rewards/CosmeticManager.h"
#include "rewards/ObjectCustomisationManager.h"

using namespace Ink;
using TamGameplay::CosmeticManager;
using TamGameplay::GameplayEvents;
using TamGameplay::ObjectCustomisationManager;

namespace BattleTest {

/// The bank and the shop's managers as the main scene holds them, over the shipped items and looks.
class BattleLooksTest : public ServicesFixture {
protected:
    // The base fixture has to be set up first. The bank and both managers then sit on one object,
    // and a Step follows, so a test body can use the instances at once.
    void SetUp() override {
        ServicesFixture::SetUp();
        nlohmann::json items = nlohmann::json::array();
        for (const char* id : {"paint_red", "paint_gold", "hat_cap", "hat_wizard", "flag_pennant", "flag_skull"})
            items.push_back(std::string("Configs/Customisation/Items/") + id);
        // The lists hold content paths, not the items themselves, so the names in them must match
        // shipped files.
        nlohmann::json model = {{"type", "ObjectCustomisationManager"},
                                {"m_categoryOrder", {"Configs/Customisation/Categories/Paint",
                                                     "Configs/Customisation/Categories/Hats",
                                                     "Configs/Customisation/Categories/Flags"}},
                                {"m_itemsOrder", items},
                                {"m_showDefaultItems", true}};
        nlohmann::json looks = {{"type", "CosmeticManager"},
                                {"m_subKey", "crew_looks"},
                                {"m_cosmetics", {"Configs/Cosmetics/look_scout", "Configs/Cosmetics/look_ninja"}},
                                {"m_defaultCosmetic", "Configs/Cosmetics/look_scout"}};
        // The prefab is handed over as a raw pointer, and the fixture keeps owning it for as long
        // as the test runs.
        m_managers = std::make_unique<Prefab>("Test/Managers", nlohmann::json{{"name", "Managers"}, {"components", {{{"type", "LocalBank"}}, model, looks}}});
        Instantiate(m_managers.get());
        Step();
    }
    // Needs the managers from SetUp and an id from the list there. The tests rely on the item
    // being worn, not just owned, after this call.
    static void Equip(const std::string& id) {
        ObjectCustomisationManager* shop = ObjectCustomisationManager::Instance();
        shop->PurchaseCustomisation(shop->FindItem(id), true);
    }
    /// A player's archer from the shipped template.
    GameObject* Archer() {
        // Makes a new archer on each call. The looks are checked on crews created after the
        // equipping, so a test that equips something needs a fresh one.
        GameObject* go = Instantiate(Resources::LoadPrefab("Prefabs/Battle/Archer"));
        Step();
        return go;
    }
    /// A player's vehicle model shaped like the stages': a chassis with its hull, trim and flag.
    GameObject* Model(const std::string& name) {
        // Black is a neutral start: any paint applied later shows as a different colour. The
        // renderers are added before the parts are made active, and the chassis is switched on
        // after its parts are in place.
        GameObject* model = GameObject::Create(name);
        GameObject* chassis = Make("Chassis", Vector3(0.f), model->transform());
        for (const char* part : {"Hull", "Bumper", "Flag"}) {
            GameObject* go = Make(part, Vector3(0.f), chassis->transform());
            go->AddComponent<MeshRenderer>()->m_color = Color::Black();
            go->SetActive(true);
        }
        chassis->SetActive(true);
        return model;
    }
    // Searches inactive objects too, as the tests must find a hood or flag that has been hidden.
    // The first match counts, and null means there is no such part.
    static Transform* Part(GameObject* root, const std::string& name) {
        for (Transform* t : root->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->GetName() == name) return t;
        return nullptr;
    }
    // Text that isn't a colour fails the test here instead of quietly comparing against a default.
    static Color Hex(const char* text) {
        Color c;
        EXPECT_TRUE(Color::FromHex(text, c));
        return c;
    }
    // A missing part reads as black, the same as an unpainted one from Model(). A part that does
    // exist must have a MeshRenderer.
    static Color ColourOf(GameObject* root, const std::string& name) {
        Transform* t = Part(root, name);
        return t ? t->gameObject()->GetComponent<MeshRenderer>()->m_color : Color::Black();
    }

private:
    // Owns the template that the managers were instantiated from.
    std::unique_ptr<Prefab> m_managers;
};

TEST_F(BattleLooksTest, TheEquippedHatAndCrewLookAreWornByThePlayersCrewOnly) {
    // Made before anything is equipped, so it shows the crew's own look and supplies the shirt
    // colour to compare with later.
    GameObject* plain = Archer();
    EXPECT_FALSE(Part(plain, "Hat_hat_wizard"));
    EXPECT_TRUE(Part(plain, "Hood")->gameObject()->activeSelf()) << "the shop's defaults keep the crew's own look";
    const Color ownShirt = ColourOf(plain, "TorsoMesh");

    Equip("hat_wizard");
    // The look comes from another manager than the hat; the same new archer must show both.
    CosmeticManager::Instance()->UnlockCosmeticWithClientID("look_ninja", true);
    GameObject* dressed = Archer();
    Transform* hat = Part(dressed, "Hat_hat_wizard");
    ASSERT_TRUE(hat) << "the wizard hat is on";
    EXPECT_EQ(hat->parent(), Part(dressed, "Head")) << "on the head, so it goes where the head goes";
    EXPECT_FALSE(Part(dressed, "Hood")->gameObject()->activeSelf()) << "in place of the hood";
    EXPECT_EQ(ColourOf(dressed, "TorsoMesh"), Hex("#2B2B3A")) << "in the ninja's colours";
    // Guards the check above: if the crew's own shirt already had this colour, the match would say
    // nothing about the look.
    EXPECT_NE(ColourOf(dressed, "TorsoMesh"), ownShirt);

    // Created while the hat is still equipped, so its absence is due to whose crew it is and not
    // to the timing.
    GameObject* enemy = Instantiate(Resources::LoadPrefab("Prefabs/Battle/EnemyArcher"));
    Step();
    EXPECT_FALSE(Part(enemy, "Hat_hat_wizard")) << "the enemy wears nothing from the player's shop";
}

TEST_F(BattleLooksTest, TheDrivingVehicleWearsTheEquippedPaintAndFlag) {
    Equip("paint_gold");
    Equip("flag_skull");
    GameObject* chosen = Model("PlayerModel1");
    GameObject* other = Model("PlayerModel2");
    GameObject* go = Make("Switch");
    // Both models are assigned before the object is switched on, so the component has them when it
    // first runs.
    auto* sw = go->AddComponent<SwitchVehicle>();
    sw->PlayerVehicle1 = Ref<GameObject>(chosen);
    sw->PlayerVEhicle2 = Ref<GameObject>(other);
    go->SetActive(true);
    Step();
    // A Step has already passed with paint and flag equipped, so the hull staying black shows that
    // equipping and activation alone don't dress the model.
    EXPECT_EQ(ColourOf(chosen, "Hull"), Color::Black()) << "dressed at the drive, not before";
    GameplayEvents::DriveVehicle.Invoke();
    Step();
    // One paint sets two colours: the hull gets the main one and the bumper a darker one.
    EXPECT_EQ(ColourOf(chosen, "Hull"), Hex("#E8B923"));
    EXPECT_EQ(ColourOf(chosen, "Bumper"), Hex("#B08712"));
    Transform* flag = Part(chosen, "Flag_flag_skull");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->parent(), Part(chosen, "Chassis")) << "the flag rides on the chassis";
    // The cart's flag is hidden, not removed, so it can still be found by name.
    EXPECT_FALSE(Part(chosen, "Flag")->gameObject()->activeSelf()) << "in place of the cart's own";
    // The test never sets which vehicle is chosen, so it relies on the first one being driven by
    // default.
    EXPECT_EQ(ColourOf(other, "Hull"), Color::Black()) << "the model not driven is left alone";
}

}  // namespace BattleTest
