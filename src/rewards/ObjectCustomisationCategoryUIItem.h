/*
 * Holds a tab's widget references, its category and its selection state. The widgets are filled
 * through reflection, while the screen and category come from Config at run time. TabClicked is
 * registered by name in the source file, so renaming it breaks bindings that use that name.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"
#include "rewards/ObjectCustomisationCategoryData.h"
#include "ui/AnimatorHelper.h"

namespace TamGameplay {

// A forward declaration is enough for the reference and keeps the screen's header out of this one.
class ObjectCustomisationScreen;

/// One category tab of the shop.
class ObjectCustomisationCategoryUIItem : public TamCore::BaseBehaviour {
public:
    // Must match the state names in the tab's animator.
    static constexpr const char* ANIM_NORMAL = "Normal";
    static constexpr const char* ANIM_SELECTED = "Selected";

    /// Remembers the screen and category; shows the category's image and caption when set.
    void Config(ObjectCustomisationScreen* screen, ObjectCustomisationCategoryData* category);
    /// Bound to the tab's button: selects this tab, then raises CategorySelected.
    virtual void TabClicked();
    // Updates the flag and the animation only; raises no event.
    virtual void SetSelected();
    virtual void SetDeselected();

    Ink::Button* button() const { return m_button.Get(); }
    // Null until Config has run with a category.
    ObjectCustomisationCategoryData* categoryData() const { return m_categoryData; }
    bool IsSelected() const { return m_selected; }

    template <class B>
    static void Reflect(B& b) {
        // These strings are the keys of the serialised data and must stay in step with it.
        b.Field("m_animator", &ObjectCustomisationCategoryUIItem::m_animator)
            .Field("m_displayImage", &ObjectCustomisationCategoryUIItem::m_displayImage)
            .Field("m_displayText", &ObjectCustomisationCategoryUIItem::m_displayText)
            .Field("m_button", &ObjectCustomisationCategoryUIItem::m_button);
    }

private:
    void Play(const char* state);

    Ink::Ref<AnimatorHelper> m_animator;
    Ink::Ref<Ink::Image> m_displayImage;
    Ink::Ref<Ink::Text> m_displayText;
    Ink::Ref<Ink::Button> m_button;
    Ink::Ref<ObjectCustomisationScreen> m_screen;
    // Not owned; the category must outlive the tab or be replaced through Config.
    ObjectCustomisationCategoryData* m_categoryData = nullptr;
    bool m_selected = false;
};

}  // namespace TamGameplay
