#pragma once
// How field values travel to and from JSON. Specialise Serializer<T> for a new field type, or
// give a record type a static Reflect (it then reads and writes as a JSON object).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"

namespace Ink {

class GameObject;
class Component;

/// State of one load (a scene, template or config file): local ids, deferred reference
/// fix-ups, and the place being read for error messages.
class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    void RegisterId(const std::string& id, Object* object) { m_ids[id] = object; }
    Object* FindId(const std::string& id) const {
        auto it = m_ids.find(id);
        return it == m_ids.end() ? nullptr : it->second;
    }
    void AddFixup(std::function<void()> fixup) { m_fixups.push_back(std::move(fixup)); }
    /// Runs the reference fix-ups once every object of the file exists.
    void RunFixups();

    /// Where in the file we are, for messages ("object 'Tray' > component 'Image' > field 'm_color'").
    std::string& Where() { return m_where; }
    const std::string& File() const { return m_file; }
    /// Logs one error naming the file, the place and the field.
    void Error(const std::string& message);
    void Warning(const std::string& message);
    int ErrorCount() const { return m_errors; }

private:
    std::string m_file;
    std::string m_where;
    std::unordered_map<std::string, Object*> m_ids;
    std::vector<std::function<void()>> m_fixups;
    int m_errors = 0;
};

/// State of one write (copying live objects): local ids for the objects being written.
class SaveContext {
public:
    void Assign(const Object* object, std::string id) { m_ids[object] = std::move(id); }
    const std::string* IdOf(const Object* object) const {
        auto it = m_ids.find(object);
        return it == m_ids.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<const Object*, std::string> m_ids;
};

/// Resolves a loaded reference target to the wanted type: a scene object, one of its
/// components, or the object that owns a component.
Object* ResolveReference(Object* target, const std::function<Object*(Object*)>& asWanted);
GameObject* ReferenceOwner(Object* target);

template <class T, class = void>
struct Serializer;

/// Names for enumeration values, so files may say "Archer" instead of 0.
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, int>>& List() {
        static std::vector<std::pair<std::string, int>> list;
        return list;
    }
    static bool Register(std::vector<std::pair<std::string, int>> names) {
        List() = std::move(names);
        return true;
    }
};

template <>
struct Serializer<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0.0;
        else ctx.Error("expected true or false");
    }
    static void Write(const bool& v, nlohmann::json& out, SaveContext&) { out = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if (j.is_number_integer()) v = j.get<T>();
        else if (j.is_number()) v = static_cast<T>(j.get<double>());
        else if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
        else ctx.Error("expected a whole number");
    }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) { out = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if (j.is_number()) v = j.get<T>();
        else ctx.Error("expected a number");
    }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) { out = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        if (j.is_number_integer()) { v = static_cast<T>(j.get<int>()); return; }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<T>::List())
                if (name == j.get<std::string>()) { v = static_cast<T>(value); return; }
            ctx.Error("unknown value '" + j.get<std::string>() + "'");
            return;
        }
        ctx.Error("expected a value name or number");
    }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) {
        for (auto& [name, value] : EnumNames<T>::List())
            if (value == static_cast<int>(v)) { out = name; return; }
        out = static_cast<int>(v);
    }
};

template <>
struct Serializer<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) {
        if (j.is_string()) v = j.get<std::string>();
        else if (j.is_null()) v.clear();
        else ctx.Error("expected a text");
    }
    static void Write(const std::string& v, nlohmann::json& out, SaveContext&) { out = v; }
};

namespace detail {
template <int N>
bool ReadFloats(const nlohmann::json& j, float* out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) {
        ctx.Error("expected an array of " + std::to_string(N) + " numbers");
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) { ctx.Error("expected numbers in the array"); return false; }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

template <>
struct Serializer<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, LoadContext& ctx) { detail::ReadFloats<2>(j, &v.x, ctx); }
    static void Write(const Vector2& v, nlohmann::json& out, SaveContext&) { out = {v.x, v.y}; }
};
template <>
struct Serializer<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, LoadContext& ctx) { detail::ReadFloats<3>(j, &v.x, ctx); }
    static void Write(const Vector3& v, nlohmann::json& out, SaveContext&) { out = {v.x, v.y, v.z}; }
};
template <>
struct Serializer<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& v, LoadContext& ctx) { detail::ReadFloats<4>(j, &v.x, ctx); }
    static void Write(const Vector4& v, nlohmann::json& out, SaveContext&) { out = {v.x, v.y, v.z, v.w}; }
};
/// Rotations: Euler degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct Serializer<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& q, LoadContext& ctx);
    static void Write(const Quaternion& q, nlohmann::json& out, SaveContext&) { out = {q.x, q.y, q.z, q.w}; }
};
/// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Serializer<Color> {
    static void Read(const nlohmann::json& j, Color& c, LoadContext& ctx);
    static void Write(const Color& c, nlohmann::json& out, SaveContext&) { out = {c.r, c.g, c.b, c.a}; }
};

template <class T>
struct Serializer<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) { ctx.Error("expected an array"); return; }
        v.clear();
        v.resize(j.size());  // sized once: reference fix-ups keep element addresses
        for (size_t i = 0; i < j.size(); ++i) Serializer<T>::Read(j[i], v[i], ctx);
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out, SaveContext& ctx) {
        out = nlohmann::json::array();
        for (const auto& e : v) {
            nlohmann::json item;
            Serializer<T>::Write(e, item, ctx);
            out.push_back(std::move(item));
        }
    }
};

template <class T, size_t N>
struct Serializer<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N) { ctx.Error("expected an array of " + std::to_string(N)); return; }
        for (size_t i = 0; i < N; ++i) Serializer<T>::Read(j[i], v[i], ctx);
    }
    static void Write(const std::array<T, N>& v, nlohmann::json& out, SaveContext& ctx) {
        out = nlohmann::json::array();
        for (const auto& e : v) {
            nlohmann::json item;
            Serializer<T>::Write(e, item, ctx);
            out.push_back(std::move(item));
        }
    }
};

/// References to objects of the same file: {"$ref": "id"}; to live objects when copying:
/// {"$obj": [index, generation]}; null for none.
template <class T>
struct Serializer<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        v.Reset();
        if (j.is_null()) return;
        auto wanted = [](Object* o) -> Object* { return dynamic_cast<T*>(o); };
        if (j.is_object() && j.contains("$obj")) {
            const auto& a = j["$obj"];
            Object* o = ObjectRegistry::Lookup({a[0].get<uint32_t>(), a[1].get<uint32_t>()});
            v = Ref<T>(static_cast<T*>(ResolveReference(o, wanted)));
            return;
        }
        if (!j.is_object() || !j.contains("$ref") || !j["$ref"].is_string()) {
            ctx.Error("expected a reference {\"$ref\": \"id\"} or null");
            return;
        }
        std::string id = j["$ref"].get<std::string>();
        std::string where = ctx.Where();
        ctx.AddFixup([&v, id, where, &ctx, wanted] {
            Object* o = ResolveReference(ctx.FindId(id), wanted);
            if (!o) {
                std::string saved = ctx.Where();
                ctx.Where() = where;
                ctx.Error("reference '" + id + "' names no object of the wanted type in this file");
                ctx.Where() = saved;
                return;
            }
            v = Ref<T>(static_cast<T*>(o));
        });
    }
    static void Write(const Ref<T>& v, nlohmann::json& out, SaveContext& ctx) {
        T* t = v.Get();
        if (!t) { out = nullptr; return; }
        const Object* o = static_cast<const Object*>(t);
        if (const std::string* id = ctx.IdOf(o)) out = {{"$ref", *id}};
        else out = {{"$obj", {o->GetId().index, o->GetId().generation}}};
    }
};

namespace detail {
template <class T, class = void>
struct HasJsonMethods : std::false_type {};
template <class T>
struct HasJsonMethods<T, std::void_t<decltype(T::FromJson(std::declval<const nlohmann::json&>())),
                                     decltype(std::declval<const T&>().ToJson())>> : std::true_type {};
}  // namespace detail

/// Types that bring their own FromJson/ToJson.
template <class T>
struct Serializer<T, std::enable_if_t<detail::HasJsonMethods<T>::value>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        try {
            v = T::FromJson(j);
        } catch (const std::exception& e) {
            ctx.Error(e.what());
        }
    }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) { out = v.ToJson(); }
};

}  // namespace Ink
