// The browser build's order of group names: without ICU, byte by byte, as the ICU build does when
// it has no collation data.
#include "devtools/GroupNameOrder.h"

namespace TamCore::UnitTest {

bool GroupNameOrder::operator()(const std::string& a, const std::string& b) const { return a < b; }

}  // namespace TamCore::UnitTest
