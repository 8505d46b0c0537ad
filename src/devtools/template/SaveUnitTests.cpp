/*
 * Registers one edit-mode test that writes a value of each type, saves, tears the services down
 * and compares what is read back.
 */
#include <string>

#include "devtools/TamUnitTestRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"

using TamCore::UnitTest::UnitTestType;
using TamGameplay::Tamsel;

// Values written and saved come back typed after the services start again from the device file.
TAM_UNIT_TEST(TamselTests, SaveRoundTrip, UnitTestType::EDIT_MODE, "Save", "Saved values come back after a restart", 0) {
    const std::string SUB = "_unit_test";
    // Mixes non-ASCII letters, quotes, a line break and a tab, which a text format has to encode
    // or escape correctly.
    const std::string text = "Gr\u00fc\u00dfe \"quoted\"\n\ttab";
    Tamsel::SetInt("progress_manager_level_index", 7, SUB);
    // 2^40 does not fit in 32 bits, so a narrowed value would show up.
    Tamsel::SetLong("simple_bank_money", 1LL << 40, SUB);
    // 0.5 is exact in binary, which makes the plain == below fair.
    Tamsel::SetFloat("progress_manager_stage_index", 0.5f, SUB);
    Tamsel::SetBool("MUSIC_ENABLED", true, SUB);
    Tamsel::SetString("current_cosmetic", text, SUB);
    Tamsel::Save();

    // Has to follow Save, as the reads below are meant to see stored values rather than live ones.
    TamCore::Canopy::Shutdown();
    Ink::PlayerPrefs::Reset();
    Tamsel::Initialise();

    // Each default differs from the value written, so a lost key fails the comparison.
    const bool same = Tamsel::GetInt("progress_manager_level_index", -1, SUB) == 7 &&
                      Tamsel::GetLong("simple_bank_money", -1, SUB) == (1LL << 40) &&
                      Tamsel::GetFloat("progress_manager_stage_index", -1.f, SUB) == 0.5f &&
                      Tamsel::GetBool("MUSIC_ENABLED", false, SUB) && Tamsel::GetString("current_cosmetic", {}, SUB) == text;
    if (same) callback.Success();
    else callback.Failed();
}
