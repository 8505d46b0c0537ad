/*
 * Loads a pop-up template, places it on the host's canvas and carries it through to its
 * destruction. Show creates the copy and InitialiseBase counts it and subscribes it to the back
 * button; OnDestroy undoes both, however the pop-up goes away. Close may play an outro first, and
 * FinishClose then calls the closed callback and destroys the object. The static count is shared
 * by all pop-ups and decides whether the back button acts.
 */
#include "ui/PopUpBase.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/Canvas.h"
#include "ui/IPopupHost.h"

namespace TamCore::UI {

INK_REGISTER_TYPE_AS(PopUpBase, "PopUpBase");
INK_REGISTER_METHOD(PopUpBase, Close);
INK_REGISTER_METHOD(PopUpBase, OnClosedPopUpPressed);

// Pop-ups go without hooks when the engine resets; the count follows them to zero.
class PopupCountReset : public Ink::EngineSystem {
public:
    // The function-local static runs its initialiser once, so however many pop-ups call this, one
    // system is added.
    static void Ensure() {
        static PopupCountReset* system = [] {
            auto* s = new PopupCountReset();
            Ink::Engine::AddSystem(s);
            return s;
        }();
        (void)system;
    }
    void OnReset() override { PopUpBase::s_numPopupsActive = 0; }
};

PopUpBase* PopUpBase::Show(const std::string& path, const Action& closedCallback, Pick pick, const char* typeName) {
    const Ink::Prefab* prefab = Ink::Resources::LoadPrefab(path);
    if (!prefab) return nullptr;
    IPopupHost& host = PopupHost::Get();
    Ink::Canvas* canvas = host.StudioCanvas();
    if (!canvas) {
        Ink::Log::Error("ShowPopup('" + path + "'): there is no studio canvas to show it on; create the '" +
                        std::string(DefaultPopupHost::STUDIO_CANVAS_NAME) + "' canvas first");
        return nullptr;
    }
    Ink::GameObject* copy = Ink::Instantiate(prefab, canvas->transform());
    if (!copy) return nullptr;
    copy->transform()->SetAsLastSibling();
    PopUpBase* popup = pick(copy);
    if (!popup) {
        Ink::Log::Error("ShowPopup('" + path + "'): the template has no pop-up of type " + typeName);
        Ink::Destroy(copy);
        return nullptr;
    }
    // The host hears of the pop-up before it is counted, so PopupShown comes ahead of the matching
    // PopupCountChanged.
    host.PopupShown(popup);
    popup->InitialiseBase(closedCallback);
    return popup;
}

void PopUpBase::InitialiseBase(const Action& closedCallback) {
    PopupCountReset::Ensure();
    m_closedCallback = closedCallback;
    m_baseInitialised = true;
    ++s_numPopupsActive;
    m_uiAnimator = Ink::Ref<Ink::UiAnimator>(GetComponent<Ink::UiAnimator>());
    IPopupHost& host = PopupHost::Get();
    host.PopupCountChanged(s_numPopupsActive);
    host.BackButton() += Action(this, &PopUpBase::OnBackButtonPressed);
}

void PopUpBase::Close() {
    if (m_closing) return;
    m_closing = true;
    IPopupHost& host = PopupHost::Get();
    host.PlaySound(PopupSound::ButtonNegative);
    Ink::UiAnimator* animator = m_uiAnimator.Get();
    // An animator that is disabled or lacks the state is passed over, so closing does not wait for
    // an outro that cannot run.
    if (animator && animator->HasState(ANIM_OUTRO) && animator->IsActiveAndEnabled())
        animator->Play(ANIM_OUTRO, Action::Lambda([this] { FinishClose(); }, this));
    else
        FinishClose();
    if (m_analyticsSchemaKey >= 0) host.CloseAnalyticsEvent(m_analyticsSchemaKey, m_closeType);
}

void PopUpBase::FinishClose() {
    if (m_closedCalled) return;
    m_closedCalled = true;
    // The member is emptied before the call and the flag above is already set, so the callback
    // runs at most once even if it leads back here.
    Action callback = m_closedCallback;
    m_closedCallback = {};
    callback();
    Ink::Destroy(gameObject());
}

void PopUpBase::OnClosedPopUpPressed() {
    if (m_closeType.empty()) m_closeType = "Close";
    Close();
}

void PopUpBase::OnBackButtonPressed() {
    // With two pop-ups open a press closes neither. The count falls only in OnDestroy, so one
    // still playing its outro counts as open.
    if (s_numPopupsActive == 1 && AllowHardBackButtonPress()) Close();
}

void PopUpBase::OnDestroy() {
    BaseBehaviour::OnDestroy();
    // A pop-up that did not come through Show was never counted or subscribed, so there is nothing
    // to undo.
    if (!m_baseInitialised) return;
    m_baseInitialised = false;
    IPopupHost& host = PopupHost::Get();
    host.PopupClosed(this);
    // An engine reset may already have set the count to zero, and it must not go negative.
    if (s_numPopupsActive > 0) --s_numPopupsActive;
    host.PopupCountChanged(s_numPopupsActive);
    host.BackButton() -= Action(this, &PopUpBase::OnBackButtonPressed);
}

}  // namespace TamCore::UI
