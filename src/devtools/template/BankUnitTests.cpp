/*
 * Registers one edit-mode test that takes a bank through a refused and an accepted purchase, then
 * checks the stored balance.
 */
#include "devtools/TamUnitTestRegistry.h"
#include "economy/LocalBank.h"
#include "engine/core/GameObject.h"
#include "services/Tamsel.h"

using TamCore::UnitTest::UnitTestType;
using TamGameplay::LocalBank;

// A purchase is paid from the balance only, and the balance lives in the key-value store.
TAM_UNIT_TEST(LocalBankTests, PurchaseSpendsTheBalance, UnitTestType::EDIT_MODE, "Bank", "A purchase spends the balance", 0) {
    constexpr const char* CURRENCY = "unit_test_coins";
    Ink::GameObject* holder = Ink::GameObject::Create("UnitTestBank");
    LocalBank* bank = holder->AddComponent<LocalBank>();
    // Starts from a known zero, so the sums below do not depend on an earlier balance.
    bank->OverrideMoney(0, CURRENCY);
    bank->AddMoney(100, std::nullopt, "collect", CURRENCY);
    // One coin more than the 100 held must be refused and leave all 100; the purchase of 60 then
    // leaves 40.
    const bool refused = !bank->Purchase(101, "too dear", CURRENCY) && bank->Money(CURRENCY) == 100;
    const bool bought = bank->Purchase(60, "unit test", CURRENCY) && bank->Money(CURRENCY) == 40;
    // Asks the store rather than the bank. A missing key reads as -1 and fails the test.
    const bool stored = TamGameplay::Tamsel::GetLong(LocalBank::MONEY_KEY, -1, CURRENCY) == 40;
    Ink::Destroy(holder);
    if (refused && bought && stored) callback.Success();
    else callback.Failed();
}
