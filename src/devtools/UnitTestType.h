#pragma once
#include <cstdint>

namespace TamCore::UnitTest {

/// When a registered test runs: from the tools outside play, or inside a running game.
enum class UnitTestType : int32_t { EDIT_MODE = 0, PLAY_MODE = 1 };

/// "EDIT_MODE" or "PLAY_MODE": the mode's name in the results file's name.
const char* UnitTestTypeName(UnitTestType type);

}  // namespace TamCore::UnitTest
