/*
 * Converts stored numbers between kinds, finds object members and compares values. The conversions
 * matter because the JSON text does not keep a number's exact kind. On failure they return false
 * and leave out untouched.
 */
#include "services/SaveValue.h"

#include <cmath>

namespace TamCore::SaveData {

// Goes through ToLong, so a whole float such as 3.0 works too, while 3000000000 is out of range
// and fails.
bool SaveValue::ToInt(int32_t& out) const {
    int64_t wide = 0;
    if (!ToLong(wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    out = static_cast<int32_t>(wide);
    return true;
}

bool SaveValue::ToLong(int64_t& out) const {
    switch (GetKind()) {
        case Kind::Int: out = AsInt(); return true;
        case Kind::Long: out = AsLong(); return true;
        case Kind::Float: {
            // A whole-valued float is written without a point and may have been stored as one.
            double d = AsFloat();
            // The cast below is undefined outside the 64-bit range, so the limits come first.
            // -2^63 is itself valid, but 2^63 is one too many, hence < and >=.
            if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
                return false;
            out = static_cast<int64_t>(d);
            return true;
        }
        default: return false;
    }
}

// Integers beyond 2^24 may be rounded: 16777217 gives 16777216.
bool SaveValue::ToFloat(float& out) const {
    switch (GetKind()) {
        case Kind::Int: out = static_cast<float>(AsInt()); return true;
        case Kind::Long: out = static_cast<float>(AsLong()); return true;
        case Kind::Float: out = AsFloat(); return true;
        default: return false;
    }
}

const SaveValue* SaveValue::FindMember(const std::string& key) const {
    if (GetKind() != Kind::Object) return nullptr;
    const Object& members = AsObject();
    // Searched from the back so that the last of several equal names wins.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

bool SaveValue::operator==(const SaveValue& other) const {
    // No numeric conversion takes place, so an int 2 and a float 2 are different.
    if (m_kind != other.m_kind) return false;
    switch (m_kind) {
        case Kind::Null: return true;
        case Kind::Float: return m_float == other.m_float;
        case Kind::String: return m_string == other.m_string;
        case Kind::Array: return m_array == other.m_array;
        case Kind::Object: return m_object == other.m_object;
        // Bool, Int and Long share the integer field.
        default: return m_integer == other.m_integer;
    }
}

const char* SaveValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Long: return "64-bit int";
        case Kind::Float: return "float";
        case Kind::String: return "text";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "?";
}

}  // namespace TamCore::SaveData
