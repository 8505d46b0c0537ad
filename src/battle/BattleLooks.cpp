/*
 * Dresses a battle model by matching the ids equipped in the shop against the look lists of this
 * asset. Both Dress methods gather the ids anew through Equipped, let Pick choose one entry per
 * list, recolour parts by name and then swap a built-in part for a template. Colours and the
 * swapped part are independent, so a missing hat or flag does not stop the painting.
 */
#include "battle/BattleLooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Renderers.h"
#include "rewards/CosmeticManager.h"
#include "rewards/ObjectCustomisationManager.h"

using namespace Ink;

INK_REGISTER_TYPE(BattleLooks);

namespace {

bool Named(const GameObject* go, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), go->GetName()) != names.end();
}

void Recolour(GameObject* root, const std::vector<std::string>& parts, const Color& colour) {
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
        if (Named(r->gameObject(), parts)) {
            r->m_color = colour;
            if (Material* m = r->material()) m->color = colour;
        }
}

void Hide(GameObject* root, const std::vector<std::string>& parts) {
    // The root is skipped, so a model whose own name is on the list does not vanish as a whole.
    for (Transform* t : root->GetComponentsInChildren<Transform>(true))
        if (t->gameObject() != root && Named(t->gameObject(), parts)) t->gameObject()->SetActive(false);
}

Transform* FindPart(GameObject* root, const std::string& name) {
    for (Transform* t : root->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->GetName() == name) return t;
    return nullptr;
}

}  // namespace

std::vector<std::string> BattleLooks::Equipped() {
    std::vector<std::string> ids;
    using TamGameplay::CosmeticManager;
    using TamGameplay::ObjectCustomisationManager;
    if (ObjectCustomisationManager::Exist()) ids = ObjectCustomisationManager::Instance()->GetEquippedItemsClientIDs();
    if (CosmeticManager::Exist())
        if (const auto* look = CosmeticManager::Instance()->GetEquippedCosmetic()) ids.push_back(look->clientID);
    return ids;
}

template <class T>
const T* BattleLooks::Pick(const std::vector<T>& looks, const std::vector<std::string>& equipped) {
    // The order of the look list decides, not that of the equipped ids: with looks A, B and
    // equipped B, A the result is A.
    for (const T& look : looks)
        if (std::find(equipped.begin(), equipped.end(), look.clientID) != equipped.end()) return &look;
    return nullptr;
}

void BattleLooks::DressVehicle(GameObject* model) const {
    if (!model) return;
    const std::vector<std::string> equipped = Equipped();
    if (const PaintLook* paint = Pick(m_paints, equipped)) {
        Recolour(model, m_mainParts, paint->m_main);
        Recolour(model, m_accentParts, paint->m_accent);
    }
    const PartLook* flag = Pick(m_flags, equipped);
    const Prefab* flagTemplate = flag ? flag->m_template.Get() : nullptr;
    Transform* parent = FindPart(model, m_flagParent);
    // Both must be found before anything is hidden; otherwise the model would lose its own flag
    // and get none in return.
    if (!flagTemplate || !parent) return;
    Hide(model, m_flagHides);
    if (GameObject* put = Instantiate(flagTemplate, parent)) put->transform()->SetLocalPosition(m_flagPosition);
}

void BattleLooks::DressCrew(GameObject* crew) const {
    if (!crew) return;
    const std::vector<std::string> equipped = Equipped();
    if (const CrewLook* look = Pick(m_crewLooks, equipped)) {
        Recolour(crew, m_shirtParts, look->m_shirt);
        Recolour(crew, m_sleeveParts, look->m_sleeve);
    }
    const PartLook* hat = Pick(m_hats, equipped);
    const Prefab* hatTemplate = hat ? hat->m_template.Get() : nullptr;
    Transform* head = FindPart(crew, m_hatParent);
    if (!hatTemplate || !head) return;
    // Hiding comes before the hat is made, since Hide searches by name and would also switch off a
    // part of the new hat called, say, Feather.
    Hide(crew, m_hatHides);
    Instantiate(hatTemplate, head);
}
