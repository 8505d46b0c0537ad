/*
 * Gives the mode's name, with every value except PLAY_MODE reading as EDIT_MODE.
 */
#include "devtools/UnitTestType.h"

namespace TamCore::UnitTest {

const char* UnitTestTypeName(UnitTestType type) { return type == UnitTestType::PLAY_MODE ? "PLAY_MODE" : "EDIT_MODE"; }

}  // namespace TamCore::UnitTest
