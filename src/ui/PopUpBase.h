#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiAnimator.h"
#include "flow/BaseBehaviour.h"

namespace Ink {
class GameObject;
}

namespace TamCore::UI {

/// Base of every pop-up: shown from a template path on the studio canvas above everything, counted
/// while it lives, closed with the close sound and an optional "Outro" state of its UI animator.
class PopUpBase : public TamCore::BaseBehaviour {
public:
    using Action = Ink::Callback<void()>;
    static constexpr const char* ANIM_OUTRO = "Outro";

    /// Copies the template at path onto the studio canvas (as its last child) and returns its T,
    /// initialised with closedCallback. None, with one error logged, when the template is missing,
    /// there is no studio canvas, or the template has no T (the copy is then destroyed).
    template <class T>
    static T* ShowPopup(const std::string& path, const Action& closedCallback = {}) {
        static_assert(std::is_base_of_v<PopUpBase, T>, "pop-ups derive from PopUpBase");
        return static_cast<T*>(Show(path, closedCallback, [](Ink::GameObject* go) -> PopUpBase* {
            return go->GetComponent<T>();
        }, typeid(T).name()));
    }

    /// Plays the close sound, then the "Outro" state if the pop-up's UI animator has one, and
    /// after it calls closedCallback and destroys the pop-up. A second call does nothing.
    virtual void Close();
    /// Records the close type "Close" unless one is recorded, then closes.
    void OnClosedPopUpPressed();
    /// Whether the system back button may close this pop-up when it is the only one open.
    virtual bool AllowHardBackButtonPress() const { return true; }

    static bool IsTherePopupActive() { return s_numPopupsActive > 0; }
    static int NumPopupsActive() { return s_numPopupsActive; }

    bool IsClosing() const { return m_closing; }
    const std::string& closeType() const { return m_closeType; }
    void SetCloseType(std::string type) { m_closeType = std::move(type); }

    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) { b.Field("m_analyticsSchemaKey", &PopUpBase::m_analyticsSchemaKey); }

protected:
    /// Key of the pop-up's open analytics event; -1 = none.
    int m_analyticsSchemaKey = -1;

private:
    using Pick = PopUpBase* (*)(Ink::GameObject*);
    static PopUpBase* Show(const std::string& path, const Action& closedCallback, Pick pick, const char* typeName);
    void InitialiseBase(const Action& closedCallback);
    void FinishClose();
    void OnBackButtonPressed();

    Action m_closedCallback;
    bool m_baseInitialised = false;
    bool m_closing = false;
    bool m_closedCalled = false;
    std::string m_closeType;
    Ink::Ref<Ink::UiAnimator> m_uiAnimator;

    static inline int s_numPopupsActive = 0;
    friend class PopupCountReset;
};

}  // namespace TamCore::UI
