#pragma once
#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace TamCore::SaveData {

/// Lists and dictionaries are stored as the JSON text of a holder: {"savedList":[...]} for a list,
/// {"key":[...],"value":[...]} (parallel lists) for a dictionary. Element types need nlohmann
/// to_json/from_json. Never throws.
class SaveHolderText {
public:
    template <class T>
    static std::string ListToText(const std::vector<T>& list) {
        try {
            return Dump(nlohmann::json {{"savedList", list}});
        } catch (const std::exception&) {
            return {};
        }
    }

    /// False (list untouched) when text is not a list holder of T.
    template <class T>
    static bool TextToList(const std::string& text, std::vector<T>& list) {
        nlohmann::json holder = nlohmann::json::parse(text, nullptr, false);
        if (holder.is_discarded() || !holder.is_object() || !holder.contains("savedList")) return false;
        try {
            list = holder["savedList"].template get<std::vector<T>>();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    template <class K, class V>
    static std::string DictionaryToText(const std::map<K, V>& dictionary) {
        try {
            nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
            for (const auto& [k, v] : dictionary) {
                keys.push_back(k);
                values.push_back(v);
            }
            return Dump(nlohmann::json {{"key", std::move(keys)}, {"value", std::move(values)}});
        } catch (const std::exception&) {
            return {};
        }
    }

    /// False (dictionary untouched) when text is not a dictionary holder of K and V with lists of equal length.
    template <class K, class V>
    static bool TextToDictionary(const std::string& text, std::map<K, V>& dictionary) {
        nlohmann::json holder = nlohmann::json::parse(text, nullptr, false);
        if (holder.is_discarded() || !holder.is_object() || !holder.contains("key") || !holder.contains("value"))
            return false;
        try {
            auto keys = holder["key"].template get<std::vector<K>>();
            auto values = holder["value"].template get<std::vector<V>>();
            if (keys.size() != values.size()) return false;
            std::map<K, V> result;
            for (size_t i = 0; i < keys.size(); ++i) result[keys[i]] = values[i];
            dictionary = std::move(result);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    static std::string Dump(const nlohmann::json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace TamCore::SaveData
