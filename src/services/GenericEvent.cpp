/*
 * Writes an event's indexed parameters to JSON and looks single ones up. Each kind has its own
 * map, so string 0 and int 0 can both be set.
 */
#include "services/GenericEvent.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace TamCore::Analytics {

namespace {
template <class V>
std::optional<V> Find(const std::map<int, V>& params, int index) {
    // An unset index gives nullopt, which keeps it apart from a stored 0, false or empty text.
    auto it = params.find(index);
    if (it == params.end()) return std::nullopt;
    return it->second;
}
}  // namespace

// Keys come out grouped by kind and by rising index, whatever order they were set in: int 2 set
// before int 0 still follows int_0.
void GenericEvent::WriteParams(nlohmann::ordered_json& params) const {
    if (!m_uniqueKeyForJoin.empty()) params["join_key"] = m_uniqueKeyForJoin;
    for (const auto& [i, v] : m_strings) params["string_" + std::to_string(i)] = v;
    for (const auto& [i, v] : m_ints) params["int_" + std::to_string(i)] = v;
    // JSON has no NaN or infinity; a null keeps the line parseable.
    for (const auto& [i, v] : m_floats) {
        if (std::isfinite(v)) params["float_" + std::to_string(i)] = v;
        else params["float_" + std::to_string(i)] = nullptr;
    }
    for (const auto& [i, v] : m_bools) params["bool_" + std::to_string(i)] = v;
}

std::optional<std::string> GenericEvent::GetStringParam(int index) const { return Find(m_strings, index); }
std::optional<int32_t> GenericEvent::GetIntParam(int index) const { return Find(m_ints, index); }
std::optional<float> GenericEvent::GetFloatParam(int index) const { return Find(m_floats, index); }
std::optional<bool> GenericEvent::GetBoolParam(int index) const { return Find(m_bools, index); }

}  // namespace TamCore::Analytics
