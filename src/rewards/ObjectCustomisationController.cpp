/*
 * Gathers the customisation parts below an object and runs their life cycle: Awake collects and
 * subscribes them, Start refreshes them, OnDestroy unsubscribes them. Parts are kept both in a
 * flat list and grouped by item id for PartsOf.
 */
#include "rewards/ObjectCustomisationController.h"

namespace TamGameplay {

void ObjectCustomisationController::Collect() {
    m_cosmetics.clear();
    m_sortedCosmetics.clear();
    // True includes inactive parts; they must subscribe too, or equipping their item could not
    // activate them.
    for (ObjectCustomisationItem* part : gameObject()->GetComponentsInChildren<ObjectCustomisationItem>(true)) {
        m_cosmetics.emplace_back(part);
        const ObjectCustomisationItemData* data = part->Data();
        // Parts without data are grouped under the empty id.
        m_sortedCosmetics[data ? data->clientID : std::string()].emplace_back(part);
    }
    m_collected = true;
}

void ObjectCustomisationController::Awake() {
    Collect();
    for (auto& part : m_cosmetics)
        if (ObjectCustomisationItem* p = part.Get()) p->Config();
}

void ObjectCustomisationController::Start() {
    for (auto& part : m_cosmetics)
        if (ObjectCustomisationItem* p = part.Get()) p->UpdateItem();
}

void ObjectCustomisationController::OnDestroy() {
    // Covers destruction before Awake has collected anything.
    if (!m_collected) Collect();
    for (auto& part : m_cosmetics)
        if (ObjectCustomisationItem* p = part.Get()) p->Clean();
    BaseBehaviour::OnDestroy();
}

Ink::GameObject* ObjectCustomisationController::GetCurrentCustomization() const {
    for (const auto& part : m_cosmetics)
        if (const ObjectCustomisationItem* p = part.Get(); p && p->gameObject()->activeInHierarchy())
            return p->gameObject();
    return nullptr;
}

std::vector<ObjectCustomisationItem*> ObjectCustomisationController::PartsOf(const std::string& clientID) const {
    std::vector<ObjectCustomisationItem*> out;
    auto it = m_sortedCosmetics.find(clientID);
    if (it == m_sortedCosmetics.end()) return out;
    // Skips parts destroyed since Collect.
    for (const auto& part : it->second)
        if (ObjectCustomisationItem* p = part.Get()) out.push_back(p);
    return out;
}

}  // namespace TamGameplay

using TamGameplay::ObjectCustomisationController;
INK_REGISTER_TYPE(ObjectCustomisationController);
