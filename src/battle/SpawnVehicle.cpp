/*
 * Calls GetDir on the registered blocks, in the order they were added, when Space is pressed.
 */
#include "battle/SpawnVehicle.h"

#include "engine/input/Input.h"

using namespace Ink;

INK_REGISTER_TYPE(SpawnVehicle);

void SpawnVehicle::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) SpawnVehiclePrefab();
}

void SpawnVehicle::RegisterBlock(GridBlock* block) { m_allGrid.push_back(Ref<GridBlock>(block)); }

void SpawnVehicle::SpawnVehiclePrefab() {
    // Handed to each GetDir call in turn and not read here afterwards.
    Vector3 dir;
    for (const Ref<GridBlock>& ref : m_allGrid)
        if (GridBlock* block = ref.Get()) block->GetDir(dir);
}
