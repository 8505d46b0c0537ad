#pragma once
#include <string>

namespace TamCore::UnitTest {

/// Orders group names as a person reading the user's language expects (ICU collation of the
/// default locale; the root order when that is the C/POSIX locale). Names that collate equal
/// fall back to byte order, so distinct names never merge.
struct GroupNameOrder {
    bool operator()(const std::string& a, const std::string& b) const;
};

}  // namespace TamCore::UnitTest
