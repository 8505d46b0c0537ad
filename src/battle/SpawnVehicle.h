#pragma once
#include <vector>

#include "battle/GridBlock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

/// Authoring aid: marks the stroke direction of every registered block (developer key Space).
class SpawnVehicle : public Ink::Component {
public:
    Ink::Ref<Ink::GameObject> m_parts;
    std::vector<Ink::Ref<GridBlock>> m_allGrid;

    template <class B>
    static void Reflect(B& b) { b.Field("m_parts", &SpawnVehicle::m_parts); }

    void Update() override;

    /// Appends a block to mark.
    void RegisterBlock(GridBlock* block);
    /// GetDir on every registered block, in order.
    void SpawnVehiclePrefab();
};
