#pragma once
#include <vector>

#include "battle/CharacterData.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Characters;

/// One crew type's place in the tray: what is left to place and what it spawns.
struct CharctersClass {
    CharcterType Charcters = CharcterType::Archer;
    int Noofcharcter = 0;
    Ink::PrefabRef Template;

    /// The record of a tray entry, starting with all of its crew members available.
    static CharctersClass From(const CharacterData& data) { return {data.Characters, data.Number, data.SpawnCharcter}; }
};

/// The stage's crew building: spawns crew members from the tray under the finger, drags them,
/// drops them onto the player's platforms, and fixes and arms them at the Drive press.
class CharacterManger : public Ink::Component {
public:
    std::vector<Ink::AssetRef<CharacterData>> m_Data;  // tray order
    Ink::Ref<Ink::Transform> m_spawnPos;
    std::vector<CharctersClass> m_charctersList;
    std::vector<Ink::Ref<Characters>> m_characterClone;
    Ink::Ref<Ink::Transform> m_CharcterAllign;
    Ink::Vector3 m_ZSpawnPOint{0.f};
    int m_groundLayers = 0;  // layer mask of the ground a dragged crew member is kept above (0: none)
    bool m_touched = false;
    Ink::Ref<Ink::GameObject> m_Charcter;
    Ink::Ref<Characters> m_clickedCharcter;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_Data", &CharacterManger::m_Data)
            .Field("m_spawnPos", &CharacterManger::m_spawnPos)
            .Field("m_CharcterAllign", &CharacterManger::m_CharcterAllign)
            .Field("m_groundLayers", &CharacterManger::m_groundLayers);
    }

    /// Subscribes to SpawnEnemy, GameStarted and DriveVehicle.
    void Awake() override;
    /// Builds the tray records and the dragging depth.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Appends one tray record per crew type, in m_Data order.
    void Initialise();
    /// Publishes the crew list through GameplayEvents::Data.
    void Asign();
    /// Tray press: spawns a crew member of that type under the pointer; returns how many remain.
    int Click(CharcterType type);
    /// Spawns one crew member of the record under the pointer; returns the count left.
    int Spawn(CharctersClass& record);
    /// Keeps the dragged crew member under the held pointer.
    void Move();
    /// Shows the shadow on the platform under the dragged crew member.
    void ShowAvatar();
    /// Pointer released: the dragged crew member falls.
    void Up();
    /// Drive press: lines the crew up, fixes each to its platform and arms it.
    void Reassign();

    /// The player's crew members standing on a platform, alive.
    int PlacedCount() const;

    /// The crew data of the tray, in order (entries whose asset is missing are left out).
    std::vector<CharacterData*> DataList() const;

private:
    Ink::Vector3 PointerWorld() const;
    /// Where the dragged crew member goes: under the finger at the drag depth, or where the
    /// finger's ray meets the ground when that point is under it.
    Ink::Vector3 DragPoint() const;
};
