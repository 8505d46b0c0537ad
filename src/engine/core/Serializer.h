#pragma once
// How field values travel to and from JSON. Specialise Serializer<T> for a new field type, or
// give a record type a static Reflect (it then reads and writes as a JSON object).
//
// Only the JSON forward declarations are visible here: the codecs that look inside a document
// live in Serializer.cpp, so component sources do not compile the whole JSON library. A
// specialisation declares its Read/Write here and defines them in its own .cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

    /// Ids are scoped: every template placed in a file opens a scope, so two copies of one
    /// template keep their own ids. An id is also known to the scopes around its own (the last
    /// one placed wins there, an id of the scope itself always does), so a file can name an
    /// object inside a template it places once.
    void RegisterId(const std::string& id, Object* object);
    /// The object of id as seen from the current scope: its own ids first, then outwards.
    Object* FindId(const std::string& id) const { return FindId(id, m_scope); }
    Object* FindId(const std::string& id, int scope) const;
    /// Opens a scope inside the current one and makes it current; returns the one it replaced.
    int OpenScope();
    int Scope() const { return m_scope; }
    void SetScope(int scope) { m_scope = scope; }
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
    int WarningCount() const { return m_warnings; }
    /// Counts errors and warnings without logging them (a dry read that checks content).
    void SetQuiet(bool quiet) { m_quiet = quiet; }

private:
    std::string m_file;
    std::string m_where;
    struct IdEntry {
        Object* object = nullptr;
        bool own = false;  // registered in this scope, not in one inside it
    };
    struct IdScope {
        int parent = -1;
        std::unordered_map<std::string, IdEntry> ids;
    };
    std::vector<IdScope> m_scopes{IdScope{}};
    int m_scope = 0;
    std::vector<std::function<void()>> m_fixups;
    int m_errors = 0;
    int m_warnings = 0;
    bool m_quiet = false;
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

/// The codecs behind the Serializer templates; defined in Serializer.cpp.
namespace detail {
using EnumNameList = std::vector<std::pair<std::string, int>>;

/// Numbers: a value that does not fit T is an error and leaves v unchanged. Instantiated for
/// every integer and floating-point type.
template <class T>
void ReadNumber(const nlohmann::json& j, T& v, LoadContext& ctx);
template <class T>
void WriteNumber(T v, nlohmann::json& out);

void ReadBool(const nlohmann::json& j, bool& v, LoadContext& ctx);
void WriteBool(bool v, nlohmann::json& out);
void ReadText(const nlohmann::json& j, std::string& v, LoadContext& ctx);
void WriteText(const std::string& v, nlohmann::json& out);
/// A text that may be null (cleared), e.g. an asset path; what names the expected form.
void ReadPath(const nlohmann::json& j, std::string& v, LoadContext& ctx, const char* what);
/// Enumerations by name or number; false (one error) when the value is neither.
bool ReadEnum(const nlohmann::json& j, const EnumNameList& names, int& v, LoadContext& ctx);
void WriteEnum(int v, const EnumNameList& names, nlohmann::json& out);
/// N numbers as an array into out; false (one error) otherwise.
bool ReadFloats(const nlohmann::json& j, int n, float* out, LoadContext& ctx);
template <int N>
bool ReadFloats(const nlohmann::json& j, float* out, LoadContext& ctx) { return ReadFloats(j, N, out, ctx); }
void WriteFloats(const float* v, int n, nlohmann::json& out);

/// Arrays: the element count (0 = any) or false (one error) when j is no such array.
bool ListSize(const nlohmann::json& j, size_t wanted, size_t& count, LoadContext& ctx);
const nlohmann::json& ListElement(const nlohmann::json& j, size_t i);
void MakeList(nlohmann::json& out);
/// Appends a null element to the array out and returns it.
nlohmann::json& AppendElement(nlohmann::json& out);
bool IsNull(const nlohmann::json& j);
void MakeNull(nlohmann::json& out);

/// References, typed by the caller's cast: wanted maps an object to the wanted type (or null),
/// set stores the resolved object into slot (now or once the file's objects exist).
void ReadReference(const nlohmann::json& j, LoadContext& ctx, Object* (*wanted)(Object*), void* slot,
                   void (*set)(void* slot, Object*));
void WriteReference(const Object* target, nlohmann::json& out, SaveContext& ctx);
}  // namespace detail

template <>
struct Serializer<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& ctx) { detail::ReadBool(j, v, ctx); }
    static void Write(const bool& v, nlohmann::json& out, SaveContext&) { detail::WriteBool(v, out); }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) { detail::ReadNumber<T>(j, v, ctx); }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) { detail::WriteNumber<T>(v, out); }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        int value = static_cast<int>(v);
        if (detail::ReadEnum(j, EnumNames<T>::List(), value, ctx)) v = static_cast<T>(value);
    }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) {
        detail::WriteEnum(static_cast<int>(v), EnumNames<T>::List(), out);
    }
};

template <>
struct Serializer<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& ctx) { detail::ReadText(j, v, ctx); }
    static void Write(const std::string& v, nlohmann::json& out, SaveContext&) { detail::WriteText(v, out); }
};

template <>
struct Serializer<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, LoadContext& ctx) { detail::ReadFloats<2>(j, &v.x, ctx); }
    static void Write(const Vector2& v, nlohmann::json& out, SaveContext&) { detail::WriteFloats(&v.x, 2, out); }
};
template <>
struct Serializer<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, LoadContext& ctx) { detail::ReadFloats<3>(j, &v.x, ctx); }
    static void Write(const Vector3& v, nlohmann::json& out, SaveContext&) { detail::WriteFloats(&v.x, 3, out); }
};
template <>
struct Serializer<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& v, LoadContext& ctx) { detail::ReadFloats<4>(j, &v.x, ctx); }
    static void Write(const Vector4& v, nlohmann::json& out, SaveContext&) { detail::WriteFloats(&v.x, 4, out); }
};
/// Rotations: Euler degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct Serializer<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& q, LoadContext& ctx);
    static void Write(const Quaternion& q, nlohmann::json& out, SaveContext&);
};
/// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Serializer<Color> {
    static void Read(const nlohmann::json& j, Color& c, LoadContext& ctx);
    static void Write(const Color& c, nlohmann::json& out, SaveContext&);
};

template <class T>
struct Serializer<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        size_t n = 0;
        if (!detail::ListSize(j, 0, n, ctx)) return;
        v.clear();
        v.resize(n);  // sized once: reference fix-ups keep element addresses
        for (size_t i = 0; i < n; ++i) Serializer<T>::Read(detail::ListElement(j, i), v[i], ctx);
    }
    static void Write(const std::vector<T>& v, nlohmann::json& out, SaveContext& ctx) {
        detail::MakeList(out);
        for (const auto& e : v) Serializer<T>::Write(e, detail::AppendElement(out), ctx);
    }
};

template <class T, size_t N>
struct Serializer<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& v, LoadContext& ctx) {
        size_t n = 0;
        if (!detail::ListSize(j, N, n, ctx)) return;
        for (size_t i = 0; i < N; ++i) Serializer<T>::Read(detail::ListElement(j, i), v[i], ctx);
    }
    static void Write(const std::array<T, N>& v, nlohmann::json& out, SaveContext& ctx) {
        detail::MakeList(out);
        for (const auto& e : v) Serializer<T>::Write(e, detail::AppendElement(out), ctx);
    }
};

/// References to objects of the same file: {"$ref": "id"}; to live objects when copying:
/// {"$obj": [index, generation]}; null for none.
template <class T>
struct Serializer<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
        v.Reset();
        detail::ReadReference(j, ctx, &Wanted, &v, &Set);
    }
    static void Write(const Ref<T>& v, nlohmann::json& out, SaveContext& ctx) {
        T* t = v.Get();
        detail::WriteReference(t ? static_cast<const Object*>(t) : nullptr, out, ctx);
    }

private:
    static Object* Wanted(Object* o) { return dynamic_cast<T*>(o); }
    static void Set(void* slot, Object* o) { *static_cast<Ref<T>*>(slot) = Ref<T>(static_cast<T*>(o)); }
};

namespace detail {
template <class T, class = void>
struct HasJsonMethods : std::false_type {};
template <class T>
struct HasJsonMethods<T, std::void_t<decltype(T::FromJson(std::declval<const nlohmann::json&>())),
                                     decltype(std::declval<const T&>().ToJson())>> : std::true_type {};
void ReportJsonMethodError(const std::exception& e, LoadContext& ctx);
}  // namespace detail

/// Types that bring their own FromJson/ToJson (their header includes the JSON library).
template <class T>
struct Serializer<T, std::enable_if_t<detail::HasJsonMethods<T>::value>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        try {
            v = T::FromJson(j);
        } catch (const std::exception& e) {
            detail::ReportJsonMethodError(e, ctx);
        }
    }
    static void Write(const T& v, nlohmann::json& out, SaveContext&) { out = v.ToJson(); }
};

}  // namespace Ink
