/*
 * Measures how deeply a JSON document nests by walking its arrays and objects with a stack on the
 * heap.
 */
#include "engine/core/JsonNesting.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace Ink {

size_t JsonNestingDepth(const nlohmann::json& doc) {
    struct Item {
        const nlohmann::json* value;
        size_t depth;
    };
    std::vector<Item> pending{{&doc, 0}};
    size_t deepest = 0;
    while (!pending.empty()) {
        Item item = pending.back();
        pending.pop_back();
        if (!item.value->is_structured()) continue;
        size_t depth = item.depth + 1;
        if (depth > deepest) deepest = depth;
        // One level past the limit is enough to refuse a document, so 257 is the largest result.
        if (deepest > MAX_JSON_NESTING) break;
        for (const auto& child : *item.value)
            if (child.is_structured()) pending.push_back({&child, depth});
    }
    return deepest;
}

}  // namespace Ink
