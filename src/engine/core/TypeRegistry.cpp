/*
 * Holds one process-wide table of type descriptions, looked up by registered name or by C++ type,
 * and converts described records to and from JSON. The header's templates build a description and
 * hand it to Add, normally during static initialisation. The record functions don't consult the
 * table: they walk the field list they are given and let the field callbacks convert the values.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace Ink {

namespace {
struct Registry {
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    // Borrows the objects byName owns; a rehash moves no TypeInfo, so these pointers stay valid.
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first call, so static initialisers in other source files can register in whatever order
// they run.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& r = R();
    // Files name types without their namespace.
    auto colon = info->name.rfind("::");
    if (colon != std::string::npos) info->name = info->name.substr(colon + 2);
    // The first registration wins. With namespaces cut off above, A::Foo and B::Foo clash as Foo,
    // and the second description is discarded.
    if (r.byName.count(info->name)) {
        Log::Error("Type '" + info->name + "' registered twice; give one of them another name with INK_REGISTER_TYPE_AS");
        return;
    }
    // Must precede the move below, which leaves info empty.
    r.byType[info->type] = info.get();
    r.byName[info->name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

const std::string& TypeRegistry::NameOf(const Object& object) {
    static const std::string unknown = "?";
    const TypeInfo* info = Find(std::type_index(typeid(object)));
    return info ? info->name : unknown;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, info] : R().byName) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

namespace detail {

void ReadRecord(const nlohmann::json& j, const TypeInfo& info, void* self, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object of fields, got ") + j.type_name());
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Fields the JSON doesn't mention keep the value self already had.
        if (const FieldInfo* f = info.FindField(it.key())) f->read(self, it.value(), ctx);
        else ctx.Warning("unknown field '" + it.key() + "' ignored");
    }
}

void WriteRecord(const TypeInfo& info, const void* self, nlohmann::json& out, SaveContext& ctx) {
    out = nlohmann::json::object();
    for (const FieldInfo& f : info.fields) f.write(self, out[f.name], ctx);
}

}  // namespace detail

}  // namespace Ink
