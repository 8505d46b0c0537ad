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

    /// False (list untouched) when text is not a list holder. An element that is not a T is left
    /// out and counted in dropped (when given): one bad element must not cost the others.
    template <class T>
    static bool TextToList(const std::string& text, std::vector<T>& list, size_t* dropped = nullptr) {
        nlohmann::json holder = nlohmann::json::parse(text, nullptr, false);
        if (holder.is_discarded() || !holder.is_object() || !holder.contains("savedList")) return false;
        const nlohmann::json& items = holder["savedList"];
        if (!items.is_array()) return false;
        std::vector<T> result;
        size_t bad = 0;
        for (const nlohmann::json& item : items) {
            try {
                result.push_back(item.template get<T>());
            } catch (const std::exception&) {
                ++bad;
            }
        }
        list = std::move(result);
        if (dropped) *dropped = bad;
        return true;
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

    /// False (dictionary untouched) when text is not a dictionary holder with key and value lists of
    /// equal length. A pair whose key or value is not of its type is left out and counted in dropped.
    template <class K, class V>
    static bool TextToDictionary(const std::string& text, std::map<K, V>& dictionary, size_t* dropped = nullptr) {
        nlohmann::json holder = nlohmann::json::parse(text, nullptr, false);
        if (holder.is_discarded() || !holder.is_object() || !holder.contains("key") || !holder.contains("value"))
            return false;
        const nlohmann::json& keys = holder["key"];
        const nlohmann::json& values = holder["value"];
        if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) return false;
        std::map<K, V> result;
        size_t bad = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            try {
                result[keys[i].template get<K>()] = values[i].template get<V>();
            } catch (const std::exception&) {
                ++bad;
            }
        }
        dictionary = std::move(result);
        if (dropped) *dropped = bad;
        return true;
    }

private:
    static std::string Dump(const nlohmann::json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace TamCore::SaveData
