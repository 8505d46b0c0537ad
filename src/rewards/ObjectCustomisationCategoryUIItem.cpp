/*
 * Drives one category tab: Config binds it to a screen and category, a click is passed to the
 * screen and then announced as an event, and the selection calls switch its animation. A click
 * does not change m_selected here; that happens only in SetSelected and SetDeselected.
 */
#include "rewards/ObjectCustomisationCategoryUIItem.h"

#include "engine/ui/AuthorEvent.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ObjectCustomisationScreen.h"

namespace TamGameplay {

void ObjectCustomisationCategoryUIItem::Config(ObjectCustomisationScreen* screen,
                                               ObjectCustomisationCategoryData* category) {
    m_screen = Ink::Ref<ObjectCustomisationScreen>(screen);
    m_categoryData = category;
    // The null category is stored first, so a reused tab does not keep its old one.
    if (!category) return;
    if (Ink::Image* image = m_displayImage.Get(); image && !category->displayImage.empty())
        image->SetSprite(category->displayImage);
    if (Ink::Text* text = m_displayText.Get(); text && !category->displayText.empty())
        text->SetText(category->displayText);
}

void ObjectCustomisationCategoryUIItem::TabClicked() {
    // The screen handles the press before listeners hear of it.
    if (ObjectCustomisationScreen* screen = m_screen.Get()) screen->CategoryTabPressed(this);
    ObjectCustomisationEvents::SendCategorySelected(m_categoryData);
}

void ObjectCustomisationCategoryUIItem::SetSelected() {
    m_selected = true;
    Play(ANIM_SELECTED);
}

void ObjectCustomisationCategoryUIItem::SetDeselected() {
    m_selected = false;
    Play(ANIM_NORMAL);
}

void ObjectCustomisationCategoryUIItem::Play(const char* state) {
    // The animator is optional; m_selected changes even without one.
    if (AnimatorHelper* animator = m_animator.Get()) animator->Play(state);
}

}  // namespace TamGameplay

using TamGameplay::ObjectCustomisationCategoryUIItem;
INK_REGISTER_TYPE(ObjectCustomisationCategoryUIItem);
INK_REGISTER_METHOD(ObjectCustomisationCategoryUIItem, TabClicked);
