#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace Ink {

class LoadContext;
class SaveContext;

/// One author-set field of a registered type: read from and written to JSON by its name.
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(const void* self, nlohmann::json& out, SaveContext& ctx)> write;
    /// The JSON Schema of the values read accepts (editors, the schema command).
    std::function<void(nlohmann::json& out)> schema;
};

/// Description of a registered class: its name, how to create it, and its fields (including
/// those of its bases). Loading, copying and saving all go through it.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;  // null for plain records
    std::function<void*(Object*)> adjust;             // Object* to the class's own this
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(const std::string& field) const;
};

/// Collects the fields of T (and of its bases, by calling their Reflect with this builder).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}
    /// Registers a field by its author-facing name; C is T or a base of T.
    template <class C, class F>
    TypeBuilder& Field(const char* name, F C::*member);

private:
    TypeInfo& m_info;
};

/// Registry of every component, asset and record type by name. Types register once, at
/// static initialisation, with INK_REGISTER_TYPE.
class TypeRegistry {
public:
    template <class T>
    static bool Register(const char* name);

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Get() { return Find(std::type_index(typeid(T))); }
    /// Registered name of the object's dynamic type ("?" when unregistered).
    static const std::string& NameOf(const Object& object);
    static std::vector<std::string> Names();

private:
    static void Add(std::unique_ptr<TypeInfo> info);
};

}  // namespace Ink

#include "engine/core/Serializer.h"
#include "engine/core/FieldSchema.h"

namespace Ink {

template <class T>
template <class C, class F>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
    FieldInfo f;
    f.name = name;
    f.read = [member](void* self, const nlohmann::json& v, LoadContext& ctx) {
        Serializer<F>::Read(v, static_cast<T*>(self)->*member, ctx);
    };
    f.write = [member](const void* self, nlohmann::json& out, SaveContext& ctx) {
        Serializer<F>::Write(static_cast<const T*>(self)->*member, out, ctx);
    };
    f.schema = [](nlohmann::json& out) { FieldSchema<F>::Write(out); };
    // A derived class may re-register a base field with another default: last one wins.
    for (auto& existing : m_info.fields)
        if (existing.name == f.name) { existing = std::move(f); return *this; }
    m_info.fields.push_back(std::move(f));
    return *this;
}

namespace detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
/// A record as a JSON object of its fields (unknown fields: one warning each).
void ReadRecord(const nlohmann::json& j, const TypeInfo& info, void* self, LoadContext& ctx);
void WriteRecord(const TypeInfo& info, const void* self, nlohmann::json& out, SaveContext& ctx);
}  // namespace detail

/// Plain records with a static Reflect read and write as JSON objects of their fields.
template <class T>
struct Serializer<T, std::enable_if_t<detail::HasReflect<T>::value && !std::is_base_of_v<Object, T> &&
                                      !detail::HasJsonMethods<T>::value>> {
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.type = std::type_index(typeid(T));
            TypeBuilder<T> b(i);
            T::Reflect(b);
            return i;
        }();
        return info;
    }
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) { detail::ReadRecord(j, Info(), &v, ctx); }
    static void Write(const T& v, nlohmann::json& out, SaveContext& ctx) { detail::WriteRecord(Info(), &v, out, ctx); }
};

template <class T>
bool TypeRegistry::Register(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    if constexpr (std::is_base_of_v<Object, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info->create = [] { return std::unique_ptr<Object>(new T()); };
        info->adjust = [](Object* o) -> void* { return static_cast<T*>(o); };
    }
    if constexpr (detail::HasReflect<T>::value) {
        TypeBuilder<T> builder(*info);
        T::Reflect(builder);
    }
    Add(std::move(info));
    return true;
}

}  // namespace Ink

#define INK_CONCAT_INNER(a, b) a##b
#define INK_CONCAT(a, b) INK_CONCAT_INNER(a, b)
// Registration variables are numbered by __COUNTER__, not __LINE__: files sharing a unity source
// may register on the same line.
/// Registers a type under its C++ name (put it in the type's .cpp, at namespace scope).
#define INK_REGISTER_TYPE(Type) \
    static const bool INK_CONCAT(s_inkRegistered_, __COUNTER__) = ::Ink::TypeRegistry::Register<Type>(#Type)
/// Registers a type under another name (templates, namespaced names).
#define INK_REGISTER_TYPE_AS(Type, Name) \
    static const bool INK_CONCAT(s_inkRegistered_, __COUNTER__) = ::Ink::TypeRegistry::Register<Type>(Name)
