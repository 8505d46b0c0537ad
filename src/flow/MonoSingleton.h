#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "flow/BaseBehaviour.h"

namespace TamCore::Utils {

/// Shared "the application is quitting" flag of one singleton type.
struct QuitFlag {
    bool value = false;
};

/// Base of every manager: one instance of T per run, reached as T::Instance(), kept across
/// scene loads, set up once through Init. T is the concrete component type itself.
/// Subclasses that override Awake or OnApplicationQuit call the base version first.
template <class T>
class MonoSingleton : public BaseBehaviour {
public:
    /// True when a registered instance exists and is not destroyed; never creates one.
    static bool Exist() { return static_cast<bool>(s_instance); }

    /// The registered instance, found in the loaded scenes or created on demand; none while
    /// quitting when no live instance is left.
    static T* Instance() {
        if (T* live = s_instance.Get()) return live;
        if (QuittingFlag()->value) return nullptr;
        if (T* found = Ink::FindObjectOfType<T>(true)) {
            s_instance = Ink::Ref<T>(found);
        } else {
            s_isTemporaryInstance = true;
            Ink::GameObject* go = Ink::GameObject::Create(TypeName());
            // Awake of the new component registers and initialises it.
            T* made = go->AddComponent<T>();
            if (!s_instance) s_instance = Ink::Ref<T>(made);
        }
        InitialiseRegistered();
        return s_instance.Get();
    }

    static bool isTemporaryInstance() { return s_isTemporaryInstance; }
    static bool IsInitialized() { return s_isInitialized; }

    virtual bool PerisistBetweenScenes() const { return false; }

    void Awake() override {
        if (!s_instance) {
            s_instance = Ink::Ref<T>(static_cast<T*>(this));
        } else if (s_instance.Get() != static_cast<T*>(this)) {
            Ink::DestroyImmediate(this);
            return;
        }
        InitialiseRegistered();
    }

    void OnApplicationQuit() override { QuittingFlag()->value = true; }

protected:
    /// The manager's one-time set-up; called by this base, never by the subclass itself.
    virtual void Init() {}

private:
    static std::shared_ptr<QuitFlag>& QuittingFlag() {
        static std::shared_ptr<QuitFlag> flag = std::make_shared<QuitFlag>();
        return flag;
    }
    static std::string TypeName() {
        if (const Ink::TypeInfo* info = Ink::TypeRegistry::Get<T>()) return info->name;
        return typeid(T).name();
    }
    // A replacement registered after the first instance died is set up like the first one,
    // so a manager is never left half-initialised.
    static void InitialiseRegistered() {
        T* inst = s_instance.Get();
        if (!inst || s_initializedFor.Get() == inst) return;
        s_initializedFor = Ink::Ref<T>(inst);
        Ink::DontDestroyOnLoad(inst->transform()->root()->gameObject());
        s_isInitialized = true;
        static_cast<MonoSingleton*>(inst)->Init();
    }

    static inline Ink::Ref<T> s_instance;
    static inline Ink::Ref<T> s_initializedFor;
    static inline bool s_isInitialized = false;
    static inline bool s_isTemporaryInstance = false;
};

}  // namespace TamCore::Utils
