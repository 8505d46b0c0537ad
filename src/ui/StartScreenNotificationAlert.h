#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/BaseBehaviour.h"

/// Badge of the shop on the start screen: lit while any random unlock is affordable.
class StartScreenNotificationAlert : public TamCore::BaseBehaviour {
public:
    void Start() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) { b.Field("m_shopNotification", &StartScreenNotificationAlert::m_shopNotification); }

private:
    void Check(int64_t);

    Ink::Ref<Ink::GameObject> m_shopNotification;
    bool m_subscribed = false;
};
