// The collator of a build without a collation library: none can be opened, so no Collator object
// ever exists and its members below are never reached.
#include "engine/text/Collator.h"

namespace Ink {

struct Collator::Handle {};

std::unique_ptr<Collator> Collator::Open(const std::string& /*locale*/, std::string& error) {
    error = "this build has no collation library";
    return nullptr;
}

std::string Collator::DefaultLocale() { return {}; }

Collator::~Collator() { delete m_handle; }

std::string Collator::SortKey(std::string_view utf8) const { return std::string(utf8); }

int Collator::Compare(std::string_view a, std::string_view b) const {
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
}

}  // namespace Ink
