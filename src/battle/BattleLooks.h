#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/resources/Resources.h"

namespace Ink {
class GameObject;
}

/// A paint of the shop as the battle vehicle wears it: the body in the main colour, the trim in
/// the accent.
struct PaintLook {
    std::string clientID;
    Ink::Color m_main = Ink::Color::White();
    Ink::Color m_accent = Ink::Color::White();

    template <class B>
    static void Reflect(B& b) {
        b.Field("clientID", &PaintLook::clientID).Field("m_main", &PaintLook::m_main).Field("m_accent", &PaintLook::m_accent);
    }
};

/// A part of the shop (hat, flag) as a template put on the battle vehicle or crew.
struct PartLook {
    std::string clientID;
    Ink::PrefabRef m_template;

    template <class B>
    static void Reflect(B& b) { b.Field("clientID", &PartLook::clientID).Field("m_template", &PartLook::m_template); }
};

/// A crew look of the shop as the battle crew wears it: shirt and sleeves in its colours.
struct CrewLook {
    std::string clientID;
    Ink::Color m_shirt = Ink::Color::White();
    Ink::Color m_sleeve = Ink::Color::White();

    template <class B>
    static void Reflect(B& b) {
        b.Field("clientID", &CrewLook::clientID).Field("m_shirt", &CrewLook::m_shirt).Field("m_sleeve", &CrewLook::m_sleeve);
    }
};

/// What the looks equipped in the shop (paint, hats, flags from the customisation model, the crew
/// look from the cosmetics) do to the player's battle vehicle and crew. Items it does not list
/// (the shop's defaults) leave the battle's own look. Parts are found by object name.
class BattleLooks : public Ink::Asset {
public:
    static constexpr const char* PATH = "Prefabs/Battle/Data/BattleLooks";

    std::vector<PaintLook> m_paints;
    std::vector<PartLook> m_hats;
    std::vector<PartLook> m_flags;
    std::vector<CrewLook> m_crewLooks;
    std::vector<std::string> m_mainParts{"Hull"};
    std::vector<std::string> m_accentParts{"Bumper", "Cab", "Tank"};
    std::string m_flagParent = "Chassis";
    Ink::Vector3 m_flagPosition{-4.45f, 1.6f, 0.f};  // under m_flagParent
    std::vector<std::string> m_flagHides{"Flag", "FlagCloth"};
    std::string m_hatParent = "Head";
    std::vector<std::string> m_hatHides{"Hood", "Feather", "Helmet", "Crest"};
    std::vector<std::string> m_shirtParts{"TorsoMesh"};
    std::vector<std::string> m_sleeveParts{"ArmLMesh", "ArmRMesh"};

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_paints", &BattleLooks::m_paints)
            .Field("m_hats", &BattleLooks::m_hats)
            .Field("m_flags", &BattleLooks::m_flags)
            .Field("m_crewLooks", &BattleLooks::m_crewLooks)
            .Field("m_mainParts", &BattleLooks::m_mainParts)
            .Field("m_accentParts", &BattleLooks::m_accentParts)
            .Field("m_flagParent", &BattleLooks::m_flagParent)
            .Field("m_flagPosition", &BattleLooks::m_flagPosition)
            .Field("m_flagHides", &BattleLooks::m_flagHides)
            .Field("m_hatParent", &BattleLooks::m_hatParent)
            .Field("m_hatHides", &BattleLooks::m_hatHides)
            .Field("m_shirtParts", &BattleLooks::m_shirtParts)
            .Field("m_sleeveParts", &BattleLooks::m_sleeveParts);
    }

    /// Paints the vehicle model and puts up the equipped flag.
    void DressVehicle(Ink::GameObject* model) const;
    /// Puts the equipped hat on the crew member and dresses it in the equipped crew look.
    void DressCrew(Ink::GameObject* crew) const;

    /// The client ids equipped now: the customisation model's items and the cosmetic look (none
    /// without their managers).
    static std::vector<std::string> Equipped();

private:
    template <class T>
    static const T* Pick(const std::vector<T>& looks, const std::vector<std::string>& equipped);
};
