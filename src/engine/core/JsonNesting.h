#pragma once
// Documents from files may nest without bound, and copying, comparing or printing a document
// recurses once per level: loaders refuse anything deeper than this before touching it.
#include <cstddef>

#include <nlohmann/json_fwd.hpp>

namespace Ink {

/// Deepest nesting of arrays and objects a content document may have.
constexpr size_t MAX_JSON_NESTING = 256;

/// Nesting depth of doc (0 for a plain value), found without recursion; stops counting once
/// past MAX_JSON_NESTING.
size_t JsonNestingDepth(const nlohmann::json& doc);

}  // namespace Ink
