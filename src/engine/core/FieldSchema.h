#pragma once
// What JSON a field's reader takes, as a JSON Schema fragment, so editors can complete and check
// content files. Derived from the field's C++ type next to its Serializer: a Serializer that
// reads a form of its own may say so with a static Schema(nlohmann::json&); one that does not is
// described as any value (never refusing what its reader takes).
#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Serializer.h"

namespace Ink {

struct TypeInfo;

namespace detail {
void SchemaAny(nlohmann::json& out);
void SchemaBool(nlohmann::json& out);
void SchemaText(nlohmann::json& out);
/// A path to content (a template, an asset) or null for none; what describes it.
void SchemaPath(nlohmann::json& out, const char* what);
/// Whole numbers (a fraction is cut, true and false read as 1 and 0) from min to max.
void SchemaWhole(nlohmann::json& out, double min, double max, const char* kind);
/// Numbers from -limit to limit.
void SchemaReal(nlohmann::json& out, double limit);
void SchemaEnum(nlohmann::json& out, const std::vector<std::pair<std::string, int>>& names);
void SchemaFloats(nlohmann::json& out, int n, const char* what);
void SchemaQuaternion(nlohmann::json& out);
void SchemaColor(nlohmann::json& out);
/// count 0: any length.
void SchemaList(nlohmann::json& out, size_t count, void (*element)(nlohmann::json&));
void SchemaReference(nlohmann::json& out);
/// A record: an object of its fields (unknown ones are refused: the reader ignores them).
void SchemaRecord(nlohmann::json& out, const TypeInfo& info);

template <class T, class = void>
struct HasSerializerSchema : std::false_type {};
template <class T>
struct HasSerializerSchema<T, std::void_t<decltype(Serializer<T>::Schema(std::declval<nlohmann::json&>()))>>
    : std::true_type {};
template <class T, class = void>
struct HasRecordInfo : std::false_type {};
template <class T>
struct HasRecordInfo<T, std::void_t<decltype(Serializer<T>::Info())>> : std::true_type {};
}  // namespace detail

template <class T, class = void>
struct FieldSchema {
    static void Write(nlohmann::json& out) {
        if constexpr (detail::HasSerializerSchema<T>::value) Serializer<T>::Schema(out);
        else if constexpr (detail::HasRecordInfo<T>::value) detail::SchemaRecord(out, Serializer<T>::Info());
        else detail::SchemaAny(out);
    }
};

template <>
struct FieldSchema<bool> {
    static void Write(nlohmann::json& out) { detail::SchemaBool(out); }
};
template <>
struct FieldSchema<std::string> {
    static void Write(nlohmann::json& out) { detail::SchemaText(out); }
};
template <class T>
struct FieldSchema<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Write(nlohmann::json& out) {
        using L = std::numeric_limits<T>;
        if constexpr (std::is_integral_v<T>)
            detail::SchemaWhole(out, static_cast<double>(L::lowest()), static_cast<double>(L::max()),
                                L::is_signed ? "whole number" : "whole number from 0");
        else
            detail::SchemaReal(out, static_cast<double>(L::max()));
    }
};
template <class T>
struct FieldSchema<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Write(nlohmann::json& out) { detail::SchemaEnum(out, EnumNames<T>::List()); }
};
template <>
struct FieldSchema<Vector2> {
    static void Write(nlohmann::json& out) { detail::SchemaFloats(out, 2, "[x, y]"); }
};
template <>
struct FieldSchema<Vector3> {
    static void Write(nlohmann::json& out) { detail::SchemaFloats(out, 3, "[x, y, z]"); }
};
template <>
struct FieldSchema<Vector4> {
    static void Write(nlohmann::json& out) { detail::SchemaFloats(out, 4, "[x, y, z, w]"); }
};
template <>
struct FieldSchema<Quaternion> {
    static void Write(nlohmann::json& out) { detail::SchemaQuaternion(out); }
};
template <>
struct FieldSchema<Color> {
    static void Write(nlohmann::json& out) { detail::SchemaColor(out); }
};
template <class T>
struct FieldSchema<std::vector<T>> {
    static void Write(nlohmann::json& out) { detail::SchemaList(out, 0, &FieldSchema<T>::Write); }
};
template <class T, size_t N>
struct FieldSchema<std::array<T, N>> {
    static void Write(nlohmann::json& out) { detail::SchemaList(out, N, &FieldSchema<T>::Write); }
};
template <class T>
struct FieldSchema<Ref<T>> {
    static void Write(nlohmann::json& out) { detail::SchemaReference(out); }
};

}  // namespace Ink
