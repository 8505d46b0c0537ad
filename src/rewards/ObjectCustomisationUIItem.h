/*
 * Declares a shop button that keeps a pointer to its item data and the last View computed for it.
 * Callers hand it an item through Config; after that, presses and the money and equip events lead
 * to UpdateButton, which recomputes the View from the model instead of adjusting the old one. The
 * serialized references come from the prefab through Reflect, and the code checks each before use.
 */
#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"
#include "rewards/ObjectCustomisationItemData.h"
#include "ui/AnimatorHelper.h"

namespace TamGameplay {

/// One item button of the shop: shows whether the item is owned, equipped, affordable, a video
/// or progress reward, and buys, unlocks by video or equips on press.
class ObjectCustomisationUIItem : public TamCore::BaseBehaviour {
public:
    using Action = Ink::Callback<void()>;
    // These strings must equal the animator's state names: Play checks each with IsNamedState and
    // skips the animation when there is no match.
    static constexpr const char* ANIM_EQUIPPED = "Equipped";
    static constexpr const char* ANIM_LOCKED = "Locked";
    static constexpr const char* ANIM_EQUIP = "Equip";
    static constexpr const char* ANIM_PURCHASE = "Purchase";
    static constexpr const char* ANIM_RVLOCKED = "RVLocked";
    static constexpr const char* ANIM_CANTAFFORD = "CantAfford";
    static constexpr const char* ANIM_LOCKEDNOPRICE = "LockedNoPrice";
    static constexpr const char* ANIM_PROGRESSREWARD = "ProgressReward";
    static constexpr const char* ANIM_HIGHLIGHTEDAVAILABLE = "HighlightedAvailable";
    static constexpr const char* ANIM_RANDOM_SELECTION_PICK_HINT = "RandomSelectionPickHint";
    static constexpr const char* ANIM_RANDOM_SELECTION_PICKED = "RandomSelectionPicked";

    /// What UpdateButton decided, for the screen and tests.
    struct View {
        bool mainInteractable = false;
        bool videoVisible = false;
        bool priceVisible = false;
        bool lockVisible = false;
        // Points to one of the ANIM_ literals, which live as long as the program, so a View can be
        // copied freely.
        const char* state = "";
    };

    // Passing null drops the stored item but leaves the labels, icon and client id of the previous
    // one in place.
    void Config(ObjectCustomisationItemData* data);
    void Config();
    void OnEnable() override;
    void OnDisable() override;
    /// Bound to the main button.
    void OnButtonPressed();
    virtual void UpdateButton();
    // The callback also runs, immediately, when the animation cannot be played.
    void PlayRandomSelectionPickHint(const Action& callback = {});
    void PlayRandomSelectionPicked(const Action& callback = {});
    void ShowVFX();

    /// The state table of UpdateButton for the item as the model sees it now.
    static View Decide(const ObjectCustomisationItemData* item);
    // A snapshot from the last UpdateButton; model changes since then are not in it. Call Decide
    // for the current answer.
    const View& LastView() const { return m_view; }
    ObjectCustomisationItemData* CustomisationItemData() const { return m_customisationItemData; }
    AnimatorHelper* Animator() const { return m_animator.Get(); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_icon", &ObjectCustomisationUIItem::m_icon)
            .Field("m_lockedImage", &ObjectCustomisationUIItem::m_lockedImage)
            .Field("m_unlockTextFormat", &ObjectCustomisationUIItem::m_unlockTextFormat)
            .Field("m_lockedText", &ObjectCustomisationUIItem::m_lockedText)
            .Field("m_price", &ObjectCustomisationUIItem::m_price)
            .Field("m_mainButton", &ObjectCustomisationUIItem::m_mainButton)
            .Field("m_videoRewardButton", &ObjectCustomisationUIItem::m_videoRewardButton)
            .Field("m_animator", &ObjectCustomisationUIItem::m_animator)
            .Field("m_vfx", &ObjectCustomisationUIItem::m_vfx)
            .Field("m_vfxParent", &ObjectCustomisationUIItem::m_vfxParent)
            .Field("m_priceFormat", &ObjectCustomisationUIItem::m_priceFormat);
    }

private:
    // The new amount is ignored because Decide asks the model again. An empty client id means
    // Config has not yet supplied an item.
    void Refresh(int64_t) { if (!m_clientId.empty()) UpdateButton(); }
    // Redraws whichever item was equipped, since that event can also change the state of a button
    // showing another item.
    void RefreshOnEquip(ObjectCustomisationItemData*) { if (!m_clientId.empty()) UpdateButton(); }
    void OnVideoUnlocked();
    void Play(const char* state, const Action& callback = {});

    Ink::Ref<Ink::Image> m_icon;
    Ink::Ref<Ink::Image> m_lockedImage;
    // A plain prefix despite its name: a space and the level number are appended, with no
    // placeholder replaced.
    std::string m_unlockTextFormat = "LEVEL";
    Ink::Ref<Ink::Text> m_lockedText;
    Ink::Ref<Ink::Text> m_price;
    Ink::Ref<Ink::Button> m_mainButton;
    Ink::Ref<Ink::Button> m_videoRewardButton;
    Ink::Ref<AnimatorHelper> m_animator;
    Ink::PrefabRef m_vfx;
    Ink::Ref<Ink::Transform> m_vfxParent;
    // Only tested for being empty; any text here keeps Config from writing the price label.
    std::string m_priceFormat;
    // Not owned: this class never deletes it, so the data must outlive its use by the button.
    ObjectCustomisationItemData* m_customisationItemData = nullptr;
    // Copied from the item by Config; used for the ownership test and as the sign that the button
    // is configured.
    std::string m_clientId;
    ObjectCustomisationCategoryData* m_upgradeCategory = nullptr;
    View m_view;
};

}  // namespace TamGameplay
