/*
 * Converts JSON values to field values and back for the Serializer templates, and keeps the ids
 * and deferred work of one load. Readers check form and range first, so a rejected value is
 * reported to the LoadContext and the target field keeps its content. References by id are the
 * exception in timing: they are queued while fields are read and resolved in RunFixups, so every
 * object must have gone through RegisterId by then. Each queued reference remembers the scope and
 * place it was read in, because both have moved on when it runs.
 */
#include "engine/core/Serializer.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Ink {

using nlohmann::json;

void LoadContext::RunFixups() {
    // Fix-ups may not add more, but walk by index to be safe.
    for (size_t i = 0; i < m_fixups.size(); ++i) m_fixups[i]();
    // Drops the closures with their raw slot pointers, so a second call cannot write to them
    // again.
    m_fixups.clear();
}

// Registers the id in the current scope, then offers it to every enclosing one. If two sibling
// scopes both register "a", their parent resolves "a" to the later one, unless the parent
// registers its own "a", which wins whichever comes first.
void LoadContext::RegisterId(const std::string& id, Object* object) {
    IdEntry& mine = m_scopes[m_scope].ids[id];
    mine = {object, true};
    for (int s = m_scopes[m_scope].parent; s >= 0; s = m_scopes[s].parent) {
        IdEntry& outer = m_scopes[s].ids[id];
        // An entry newly created by the lookup above has own false, so it takes the object here;
        // only a scope's own id resists.
        if (!outer.own) outer.object = object;
    }
}

// Walks from the given scope to its parents and stops at the nearest entry. A scope index out of
// range finds nothing.
Object* LoadContext::FindId(const std::string& id, int scope) const {
    for (int s = scope; s >= 0 && s < static_cast<int>(m_scopes.size()); s = m_scopes[s].parent) {
        auto it = m_scopes[s].ids.find(id);
        if (it != m_scopes[s].ids.end()) return it->second.object;
    }
    return nullptr;
}

// The caller passes the returned index to SetScope to leave the new scope. Scopes stay in the
// vector after that, since queued references still look them up by index.
int LoadContext::OpenScope() {
    const int previous = m_scope;
    m_scopes.push_back(IdScope{previous, {}});
    m_scope = static_cast<int>(m_scopes.size()) - 1;
    return previous;
}

void LoadContext::Error(const std::string& message) {
    // Counted before the quiet check: ReadFloats compares error counts to detect a failed element,
    // and that must work in a dry read too.
    ++m_errors;
    if (m_quiet) return;
    Log::Error(m_file + ": " + (m_where.empty() ? "" : m_where + ": ") + message);
}

void LoadContext::Warning(const std::string& message) {
    ++m_warnings;
    if (m_quiet) return;
    Log::Warning(m_file + ": " + (m_where.empty() ? "" : m_where + ": ") + message);
}

GameObject* ReferenceOwner(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}

// Tries the target itself, then its owning GameObject, then that owner's components in order, and
// the first match wins. A reference to one component can therefore fill a field that wants a
// sibling component.
Object* ResolveReference(Object* target, const std::function<Object*(Object*)>& asWanted) {
    if (!target) return nullptr;
    if (Object* direct = asWanted(target)) return direct;
    GameObject* owner = ReferenceOwner(target);
    if (!owner) return nullptr;
    if (Object* o = asWanted(owner)) return o;
    for (auto& c : owner->Components())
        if (Object* o = asWanted(c.get())) return o;
    return nullptr;
}

namespace detail {

namespace {
// Only numbers and booleans are quoted by value; other kinds give just their type name, which
// keeps messages short for large arrays and objects.
std::string Got(const json& j) {
    if (j.is_number() || j.is_boolean()) return j.dump();
    return j.type_name();
}

template <class T>
std::string RangeText() {
    // Unary plus promotes the char types to int, so signed char reads "-128 to 127".
    return std::to_string(+std::numeric_limits<T>::lowest()) + " to " + std::to_string(+std::numeric_limits<T>::max());
}

// Whether an integer of the document fits T, and its value as T when it does.
template <class T>
bool IntegerFits(const json& j, T& out) {
    using Limits = std::numeric_limits<T>;
    // Must come before the signed branch: the library also reports unsigned values as integers,
    // and those above the int64_t maximum would not survive that conversion.
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(Limits::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    if (j.is_number_integer()) {
        auto s = j.get<int64_t>();
        // Non-negative values are compared as unsigned, so the maximum of a 64-bit unsigned T is
        // not narrowed. Negative ones fit only a signed T: -1 is refused for unsigned char.
        bool fits = s >= 0 ? static_cast<uint64_t>(s) <= static_cast<uint64_t>(Limits::max())
                           : Limits::is_signed && s >= static_cast<int64_t>(Limits::min());
        if (fits) out = static_cast<T>(s);
        return fits;
    }
    // A fraction is cut towards zero; only values whose whole part fits are converted.
    double d = j.get<double>();
    // Two to the power of the value bits is exact in a double, whereas the maximum of a 64-bit
    // type is not. For unsigned char it is 256, so 255.9 becomes 255, -0.5 becomes 0, and 256 is
    // refused. NaN fails every comparison.
    double top = std::ldexp(1.0, Limits::digits);
    bool fits = Limits::is_signed ? d >= -top && d < top : d > -1.0 && d < top;
    if (fits) out = static_cast<T>(d);
    return fits;
}
}  // namespace

template <class T>
void ReadNumber(const json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_integral_v<T>) {
        if (j.is_boolean()) { v = j.get<bool>() ? 1 : 0; return; }
        if (!j.is_number()) { ctx.Error("expected a whole number, got " + Got(j)); return; }
        T out{};
        if (IntegerFits(j, out)) v = out;
        else ctx.Error("expected a whole number from " + RangeText<T>() + ", got " + Got(j));
    } else {
        if (!j.is_number()) { ctx.Error("expected a number, got " + Got(j)); return; }
        double d = j.get<double>();
        // Checked before the cast, because converting a double beyond the range of float is
        // undefined; 1e39 is refused for a float field.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%g", static_cast<double>(std::numeric_limits<T>::max()));
            ctx.Error(std::string("expected a number from -") + limit + " to " + limit + ", got " + Got(j));
            return;
        }
        v = static_cast<T>(d);
    }
}

template <class T>
void WriteNumber(T v, json& out) {
    out = v;
}

// The header only declares these templates, so an arithmetic type absent from this list compiles
// in a component but fails to link. The three char types are distinct and each needs its entry.
#define INK_NUMBER_CODEC(T)                                             \
    template void ReadNumber<T>(const json&, T&, LoadContext&); \
    template void WriteNumber<T>(T, json&);
INK_NUMBER_CODEC(char)
INK_NUMBER_CODEC(signed char)
INK_NUMBER_CODEC(unsigned char)
INK_NUMBER_CODEC(short)
INK_NUMBER_CODEC(unsigned short)
INK_NUMBER_CODEC(int)
INK_NUMBER_CODEC(unsigned int)
INK_NUMBER_CODEC(long)
INK_NUMBER_CODEC(unsigned long)
INK_NUMBER_CODEC(long long)
INK_NUMBER_CODEC(unsigned long long)
INK_NUMBER_CODEC(float)
INK_NUMBER_CODEC(double)
#undef INK_NUMBER_CODEC

void ReadBool(const json& j, bool& v, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number()) v = j.get<double>() != 0.0;
    else ctx.Error("expected true or false, got " + Got(j));
}

void WriteBool(bool v, json& out) { out = v; }

void ReadText(const json& j, std::string& v, LoadContext& ctx) { ReadPath(j, v, ctx, "a text"); }

void WriteText(const std::string& v, json& out) { out = v; }

void ReadPath(const json& j, std::string& v, LoadContext& ctx, const char* what) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_null()) v.clear();
    else ctx.Error(std::string("expected ") + what + ", got " + Got(j));
}

bool ReadEnum(const json& j, const EnumNameList& names, int& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int value = 0;
        if (!IntegerFits(j, value)) {
            ctx.Error("expected a value name or number, got " + Got(j));
            return false;
        }
        // The number is not compared with the names, so values without a name are accepted;
        // WriteEnum relies on this when it falls back to a number.
        v = value;
        return true;
    }
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        for (auto& [name, value] : names)
            if (name == text) { v = value; return true; }
        std::string known;
        for (auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
        ctx.Error("unknown value '" + text + "'" + (known.empty() ? "" : " (one of " + known + ")"));
        return false;
    }
    ctx.Error("expected a value name or number, got " + Got(j));
    return false;
}

void WriteEnum(int v, const EnumNameList& names, json& out) {
    // When two names share a value, the first in the list is written.
    for (auto& [name, value] : names)
        if (value == v) { out = name; return; }
    out = v;
}

bool ReadFloats(const json& j, int n, float* out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<size_t>(n)) {
        ctx.Error("expected an array of " + std::to_string(n) + " numbers, got " +
                  (j.is_array() ? std::to_string(j.size()) + " elements" : Got(j)));
        return false;
    }
    // Elements are collected here first, so a bad third number does not leave out half changed.
    float values[4];
    for (int i = 0; i < n && i < 4; ++i) {
        // ReadNumber returns nothing; a grown error count is the only sign that the element was
        // refused.
        int errors = ctx.ErrorCount();
        ReadNumber<float>(j[static_cast<size_t>(i)], values[i], ctx);
        if (ctx.ErrorCount() != errors) return false;
    }
    for (int i = 0; i < n && i < 4; ++i) out[i] = values[i];
    return n <= 4;
}

void WriteFloats(const float* v, int n, json& out) {
    out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
}

// Sets count only on success. The vector reader calls this before clearing, so a wrong form keeps
// the old elements.
bool ListSize(const json& j, size_t wanted, size_t& count, LoadContext& ctx) {
    std::string form = wanted ? "an array of " + std::to_string(wanted) : std::string("an array");
    if (!j.is_array()) {
        ctx.Error("expected " + form + ", got " + Got(j));
        return false;
    }
    if (wanted && j.size() != wanted) {
        ctx.Error("expected " + form + ", got " + std::to_string(j.size()) + " elements");
        return false;
    }
    count = j.size();
    return true;
}

const json& ListElement(const json& j, size_t i) { return j[i]; }

void MakeList(json& out) { out = json::array(); }

// The returned reference is good only until the next append, which may move the elements; fill
// each one before adding another.
json& AppendElement(json& out) {
    out.push_back(nullptr);
    return out.back();
}

bool IsNull(const json& j) { return j.is_null(); }

void MakeNull(json& out) { out = nullptr; }

void ReadReference(const json& j, LoadContext& ctx, Object* (*wanted)(Object*), void* slot,
                   void (*set)(void* slot, Object*)) {
    // Leaves the slot alone; the Ref serializer has already reset it.
    if (j.is_null()) return;
    // A live reference is resolved at once, without a fix-up. If its object is gone, the slot is
    // set to none and no error is raised.
    if (j.is_object() && j.contains("$obj")) {
        const json& a = j["$obj"];
        uint32_t index = 0, generation = 0;
        if (!a.is_array() || a.size() != 2 || !a[0].is_number_integer() || !a[1].is_number_integer() ||
            !IntegerFits(a[0], index) || !IntegerFits(a[1], generation)) {
            ctx.Error("expected a live reference {\"$obj\": [index, generation]}, got " + a.dump());
            return;
        }
        set(slot, ResolveReference(ObjectRegistry::Lookup({index, generation}), wanted));
        return;
    }
    if (!j.is_object() || !j.contains("$ref") || !j["$ref"].is_string()) {
        ctx.Error("expected a reference {\"$ref\": \"id\"} or null, got " + Got(j));
        return;
    }
    std::string id = j["$ref"].get<std::string>();
    std::string where = ctx.Where();
    const int scope = ctx.Scope();
    // The slot address is kept until RunFixups, so the field must not move before then, for
    // example through a vector growing. The context is held by reference and must also outlive the
    // queue.
    ctx.AddFixup([slot, set, wanted, id, where, scope, &ctx] {
        Object* o = ResolveReference(ctx.FindId(id, scope), wanted);
        if (!o) {
            // Puts the place of the original field into the message, then restores the current
            // one.
            std::string saved = ctx.Where();
            ctx.Where() = where;
            ctx.Error("reference '" + id + "' names no object of the wanted type in this file");
            ctx.Where() = saved;
            return;
        }
        set(slot, o);
    });
}

void WriteReference(const Object* target, json& out, SaveContext& ctx) {
    if (!target) { out = nullptr; return; }
    // Objects with an assigned id are written by that id, so a copy points at its own counterpart;
    // others are named by index and generation and keep pointing at the live object.
    if (const std::string* id = ctx.IdOf(target)) out = {{"$ref", *id}};
    else out = {{"$obj", {target->GetId().index, target->GetId().generation}}};
}

void ReportJsonMethodError(const std::exception& e, LoadContext& ctx) { ctx.Error(e.what()); }

}  // namespace detail

void Serializer<Quaternion>::Read(const json& j, Quaternion& q, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        if (detail::ReadFloats<3>(j, &e.x, ctx)) q = Quat::Euler(e);
    } else if (j.is_array() && j.size() == 4) {
        float v[4];
        // The file puts w last while the constructor takes it first: [0, 0, 0, 1] becomes
        // Quaternion(1, 0, 0, 0).
        if (detail::ReadFloats<4>(j, v, ctx)) q = Quat::Normalize(Quaternion(v[3], v[0], v[1], v[2]));
    } else {
        ctx.Error("expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " +
                  (j.is_array() ? std::to_string(j.size()) + " elements" : detail::Got(j)));
    }
}

// Written with four elements because Read tells the forms apart by length; three would be taken as
// Euler degrees.
void Serializer<Quaternion>::Write(const Quaternion& q, json& out, SaveContext&) { out = {q.x, q.y, q.z, q.w}; }

void Serializer<Color>::Read(const json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        if (!Color::FromHex(j.get<std::string>().c_str(), c))
            ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() + "\"");
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 and stays so when the array has three numbers: [1, 0, 0] gives opaque
        // red.
        float v[4] = {0, 0, 0, 1};
        if (detail::ReadFloats(j, static_cast<int>(j.size()), v, ctx)) c = Color(v[0], v[1], v[2], v[3]);
        return;
    }
    ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBB\", got " +
              (j.is_array() ? std::to_string(j.size()) + " elements" : detail::Got(j)));
}

void Serializer<Color>::Write(const Color& c, json& out, SaveContext&) { out = {c.r, c.g, c.b, c.a}; }

}  // namespace Ink
