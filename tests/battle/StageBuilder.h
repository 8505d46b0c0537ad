#pragma once
#include "BattleFixture.h"
#include "battle/CharacterManger.h"
#include "battle/Characters.h"
#include "battle/PlatFormContainer.h"
#include "engine/input/ScriptedInput.h"

namespace BattleTest {

/// A small placement stage built in code: a camera at z = −10, a row of four platforms (ids 1 to
/// 4, from x = −3 to 3, tops at y = 0.15) in a container, and a crew manager whose tray holds the
/// given crew data assets and drags at depth z = 0.
class PlacementFixture : public BattleFixture {
protected:
    void BuildStage(const std::vector<std::string>& tray) {
        camera = MakeCamera({0, 1, -10});
        Ink::GameObject* row = Make("Platforms");
        container = row->AddComponent<PlatFormContainer>();
        for (int id = 1; id <= 4; ++id) {
            Ink::GameObject* p = Make("Platform" + std::to_string(id), {-3.f + 2.f * static_cast<float>(id - 1), 0, 0},
                                      row->transform());
            AddBody(p, true);
            AddBox(p, {1.2f, 0.3f, 1.2f});
            p->AddComponent<PLatFormId>()->m_id = id;
            container->m_allPlatform.emplace_back(p->GetComponent<PLatFormId>());
            platforms.push_back(p);
        }
        row->SetActive(true);
        for (Ink::GameObject* p : platforms) p->SetActive(true);
        Ink::GameObject* spawn = Make("SpawnPos", {0, 3, 0});
        Ink::GameObject* align = Make("Align", {0, 0, 0.25f});
        Ink::GameObject* go = Make("CharacterManger");
        manager = go->AddComponent<CharacterManger>();
        for (const std::string& path : tray) manager->m_Data.push_back({path});
        manager->m_spawnPos = Ink::Ref<Ink::Transform>(spawn->transform());
        manager->m_CharcterAllign = Ink::Ref<Ink::Transform>(align->transform());
        spawn->SetActive(true);
        align->SetActive(true);
        go->SetActive(true);
        Step();
    }
    Ink::Vector2 ScreenOf(Ink::Vector3 world) const {
        Ink::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Presses the tray button of type with the finger at world point from (at depth z = 0), then
    /// drags to above to over a few frames; the finger stays down. Returns the count left.
    int PressAndDrag(CharcterType type, Ink::Vector3 from, Ink::Vector3 to) {
        Ink::Input::QueueMouseMove(ScreenOf(from));
        Step();
        int left = TamGameplay::GameplayEvents::SpawnEnemy.Invoke(type);
        Ink::ScriptedInput::PointerDown(ScreenOf(from));
        for (int i = 1; i <= 5; ++i) {
            Step();
            Ink::ScriptedInput::PointerMove(ScreenOf(from + (to - from) * (static_cast<float>(i) / 5.f)));
        }
        Step(2);
        return left;
    }
    void Release(Ink::Vector3 at) {
        Ink::ScriptedInput::PointerUp(ScreenOf(at));
        Step();
    }
    /// Places a crew member of type on the platform with that id and lets it land.
    Characters* Place(CharcterType type, int platform) {
        Ink::Vector3 above = platforms[static_cast<size_t>(platform - 1)]->transform()->position() + Ink::Vector3(0, 1.2f, 0);
        PressAndDrag(type, above + Ink::Vector3(0, 1, 0), above);
        Characters* crew = manager->m_clickedCharcter.Get();
        Release(above);
        StepSeconds(1.f);
        return crew;
    }

    Ink::Camera* camera = nullptr;
    PlatFormContainer* container = nullptr;
    CharacterManger* manager = nullptr;
    std::vector<Ink::GameObject*> platforms;
};

}  // namespace BattleTest
