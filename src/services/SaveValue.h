#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TamCore::SaveData {

/// One JSON value of the save store, typed the way the store reads numbers back: 32-bit int,
/// 64-bit int or 32-bit float. Objects keep their members in text order (duplicates included).
class SaveValue {
public:
    enum class Kind { Null, Bool, Int, Long, Float, String, Array, Object };
    using Array = std::vector<SaveValue>;
    using Object = std::vector<std::pair<std::string, SaveValue>>;

    SaveValue() = default;
    static SaveValue Bool(bool v) { return Integer(Kind::Bool, v ? 1 : 0); }
    static SaveValue Int(int32_t v) { return Integer(Kind::Int, v); }
    static SaveValue Long(int64_t v) { return Integer(Kind::Long, v); }
    static SaveValue Float(float v) {
        SaveValue s;
        s.m_kind = Kind::Float;
        s.m_float = v;
        return s;
    }
    static SaveValue String(std::string v) {
        SaveValue s;
        s.m_kind = Kind::String;
        s.m_string = std::move(v);
        return s;
    }
    static SaveValue MakeArray(Array v) {
        SaveValue s;
        s.m_kind = Kind::Array;
        s.m_array = std::move(v);
        return s;
    }
    static SaveValue MakeObject(Object v) {
        SaveValue s;
        s.m_kind = Kind::Object;
        s.m_object = std::move(v);
        return s;
    }

    Kind GetKind() const { return m_kind; }
    bool IsNumber() const { return m_kind == Kind::Int || m_kind == Kind::Long || m_kind == Kind::Float; }

    /// Raw accessors; meaningful only for the matching kind.
    bool AsBool() const { return m_integer != 0; }
    int32_t AsInt() const { return static_cast<int32_t>(m_integer); }
    int64_t AsLong() const { return m_integer; }
    float AsFloat() const { return m_float; }
    const std::string& AsString() const { return m_string; }
    const Array& AsArray() const { return m_array; }
    const Object& AsObject() const { return m_object; }

    /// Numeric reads across kinds: true when the stored number is exactly representable as the
    /// asked kind (a whole float as an int, a 64-bit value within int range); false otherwise.
    bool ToInt(int32_t& out) const;
    bool ToLong(int64_t& out) const;
    /// Any number converts to float (64-bit values to the nearest float).
    bool ToFloat(float& out) const;

    /// The last member named key of an object, or null when absent or not an object.
    const SaveValue* FindMember(const std::string& key) const;

    bool operator==(const SaveValue& other) const;
    /// Kind name for messages ("int", "text", ...).
    static const char* KindName(Kind kind);

private:
    static SaveValue Integer(Kind kind, int64_t v) {
        SaveValue s;
        s.m_kind = kind;
        s.m_integer = v;
        return s;
    }

    // A tagged record rather than a variant: only one member is in use at a time.
    Kind m_kind = Kind::Null;
    int64_t m_integer = 0;
    float m_float = 0.f;
    std::string m_string;
    Array m_array;
    Object m_object;
};

/// A bucket's table: full key to value.
using SaveTable = std::map<std::string, SaveValue>;

}  // namespace TamCore::SaveData
