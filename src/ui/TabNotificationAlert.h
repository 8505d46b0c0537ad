#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/BaseBehaviour.h"
#include "rewards/ObjectCustomisationCategoryUIItem.h"

/// Badge of a shop tab: lit while a random unlock of the tab's category is affordable.
class TabNotificationAlert : public TamCore::BaseBehaviour {
public:
    void Awake() override;
    void Start() override { Check(0); }
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_notificationAlert", &TabNotificationAlert::m_notificationAlert)
            .Field("m_objectCustomisationCategoryUIItem", &TabNotificationAlert::m_objectCustomisationCategoryUIItem);
    }

private:
    void Check(int64_t);

    Ink::Ref<Ink::GameObject> m_notificationAlert;
    Ink::Ref<TamGameplay::ObjectCustomisationCategoryUIItem> m_objectCustomisationCategoryUIItem;
};
