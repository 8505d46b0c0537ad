#pragma once
#include "flow/GameplayEvents.h"

namespace TamGameplay {

class ObjectCustomisationItemData;
class ObjectCustomisationCategoryData;

/// What the customisation model and its shop screen tell the rest of the game. Raised only
/// through the Send operations, synchronously, in subscription order.
class ObjectCustomisationEvents {
public:
    using ItemDelegate = Ink::Callback<void(ObjectCustomisationItemData*)>;
    using CategoryDelegate = Ink::Callback<void(ObjectCustomisationCategoryData*)>;

    ObjectCustomisationEvents() = delete;

    static inline EventList<void(ObjectCustomisationItemData*), ObjectCustomisationEvents> ItemPurchased;
    static inline EventList<void(ObjectCustomisationItemData*), ObjectCustomisationEvents> ItemEquipped;
    static inline EventList<void(ObjectCustomisationCategoryData*), ObjectCustomisationEvents> CategorySelected;
    /// True when the shop screen shows, false when the player leaves it.
    static inline EventList<void(bool), ObjectCustomisationEvents> ObjectCustomisationScreenShown;
    static inline EventList<void(), ObjectCustomisationEvents> ObjectCustomisationButtonPressed;

    /// Raise the matching event when anybody listens.
    static void SendItemPurchased(ObjectCustomisationItemData* item);
    static void SendItemEquipped(ObjectCustomisationItemData* item);
    static void SendCategorySelected(ObjectCustomisationCategoryData* category);
    static void SendObjectCustomisationScreenShown(bool shown);
    static void SendObjectCustomisationButtonPressed();
};

}  // namespace TamGameplay
