#pragma once
#include <string>

#include "engine/resources/Resources.h"

/// The two crew types.
enum class CharcterType : int { Archer = 0, Sword = 1 };

/// One crew type offered in a stage: its tray picture, how many may be placed, and the template
/// of the crew member (a template carrying a Characters component).
class CharacterData : public Ink::Asset {
public:
    std::string Warrior;  // sprite path under assets/, without extension
    int Number = 0;
    CharcterType Characters = CharcterType::Archer;
    Ink::PrefabRef SpawnCharcter;

    template <class B>
    static void Reflect(B& b) {
        b.Field("Warrior", &CharacterData::Warrior)
            .Field("Number", &CharacterData::Number)
            .Field("Characters", &CharacterData::Characters)
            .Field("SpawnCharcter", &CharacterData::SpawnCharcter);
    }
};
