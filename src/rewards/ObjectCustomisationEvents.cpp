/*
 * Forwards customisation news to subscribers, each Send method raising its own event only when
 * somebody listens. Arguments are passed on unchecked, so listeners must expect a null item or
 * category.
 */
#include "rewards/ObjectCustomisationEvents.h"

namespace TamGameplay {

void ObjectCustomisationEvents::SendItemPurchased(ObjectCustomisationItemData* item) {
    if (ItemPurchased.Count() > 0) ItemPurchased.Raise(item);
}
void ObjectCustomisationEvents::SendItemEquipped(ObjectCustomisationItemData* item) {
    if (ItemEquipped.Count() > 0) ItemEquipped.Raise(item);
}
void ObjectCustomisationEvents::SendCategorySelected(ObjectCustomisationCategoryData* category) {
    if (CategorySelected.Count() > 0) CategorySelected.Raise(category);
}
// Sent with the new visibility, so one event serves both opening and leaving the screen.
void ObjectCustomisationEvents::SendObjectCustomisationScreenShown(bool shown) {
    if (ObjectCustomisationScreenShown.Count() > 0) ObjectCustomisationScreenShown.Raise(shown);
}
void ObjectCustomisationEvents::SendObjectCustomisationButtonPressed() {
    if (ObjectCustomisationButtonPressed.Count() > 0) ObjectCustomisationButtonPressed.Raise();
}

}  // namespace TamGameplay
