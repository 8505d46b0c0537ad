#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/BaseBehaviour.h"
#include "rewards/ObjectCustomisationItem.h"

namespace TamGameplay {

/// The customisable object: collects its parts (inactive ones included) and keeps each shown
/// exactly while its item is equipped.
class ObjectCustomisationController : public TamCore::BaseBehaviour {
public:
    void Awake() override;
    /// Refreshes the parts again: ownership is loaded before the first frame, after Awake.
    void Start() override;
    void OnDestroy() override;
    /// The first active part below this object, or none.
    Ink::GameObject* GetCurrentCustomization() const;
    /// The parts of an item id (empty when none).
    std::vector<ObjectCustomisationItem*> PartsOf(const std::string& clientID) const;

private:
    void Collect();

    std::vector<Ink::Ref<ObjectCustomisationItem>> m_cosmetics;
    std::unordered_map<std::string, std::vector<Ink::Ref<ObjectCustomisationItem>>> m_sortedCosmetics;
    bool m_collected = false;
};

}  // namespace TamGameplay
