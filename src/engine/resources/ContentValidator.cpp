/*
 * Checks one content JSON file by feeding its values to the serializers and field readers, on
 * throwaway objects, and returns the first problem with its place. ContentValidator::Check loads
 * the text; Run parses it and picks the walk for a scene, an asset or a template object. The walk
 * keeps two cursors: m_ctx.Where() is the readable place, and m_at is the byte offset that Locator
 * finds by scanning the raw text again. Both must be set before a reader runs, since Read reports
 * a failure with them. Readers complain through the log, so Run swaps the log sink during the
 * walk.
 */
#include "engine/resources/ContentValidator.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Serializer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

namespace Ink {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ContentProblem::Text() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line) + ":" + std::to_string(column);
    text += ": ";
    if (!where.empty()) text += where + ": ";
    return text + message;
}

namespace {

// "overrides" is not in this list because CheckObject accepts it only where there is a template
// for it to apply to.
constexpr const char* OBJECT_KEYS[] = {"name",     "id",    "active",     "tag",      "layer", "position",
                                       "rotation", "scale", "components", "children", "prefab"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : OBJECT_KEYS)
        if (key == k) return true;
    return false;
}

// Finds where the value at a path of keys and indices starts in the text, so a problem can name
// its line and column (the parsed document keeps no positions). The deepest part found wins.
class Locator {
public:
    explicit Locator(const std::string& text) : m_t(text) {}
    // Returns a byte offset. In {"objects": [{}, {}]} the path objects, 1 gives 17, the second
    // element's brace; objects alone gives 1, the key's quote; objects, 5 gives 12, the array's
    // bracket, as the deepest part that exists.
    size_t Find(const std::vector<std::string>& path) {
        m_i = 0;
        return Value(path, 0);
    }

private:
    void Space() {
        while (m_i < m_t.size() && std::isspace(static_cast<unsigned char>(m_t[m_i]))) ++m_i;
    }
    std::string String() {
        std::string out;
        ++m_i;  // the opening quote
        while (m_i < m_t.size()) {
            const char c = m_t[m_i++];
            if (c == '"') break;
            if (c == '\\' && m_i < m_t.size()) out.push_back(m_t[m_i++]);
            else out.push_back(c);
        }
        return out;
    }
    void Skip() {
        Space();
        if (m_i >= m_t.size()) return;
        if (m_t[m_i] == '"') {
            String();
            return;
        }
        if (m_t[m_i] == '{' || m_t[m_i] == '[') {
            int depth = 0;
            while (m_i < m_t.size()) {
                const char c = m_t[m_i];
                // Strings are stepped over whole so that brackets inside them don't change depth:
                // in [{"a": "]"}] the depth goes 1, 2, 1, 0 and the quoted bracket is not counted.
                if (c == '"') {
                    String();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if ((c == '}' || c == ']') && --depth == 0) {
                    ++m_i;
                    return;
                }
                ++m_i;
            }
            return;
        }
        while (m_i < m_t.size() && !std::strchr(",]} \t\r\n", m_t[m_i])) ++m_i;
    }
    // k is how many parts of the path are already matched. When the next part can't be found, the
    // result is here, the start of the value reached so far, so a missing key or a short array
    // still gives a position to show.
    size_t Value(const std::vector<std::string>& path, size_t k) {
        Space();
        const size_t here = m_i;
        if (k == path.size() || m_i >= m_t.size()) return here;
        if (m_t[m_i] == '{') {
            ++m_i;
            for (;;) {
                Space();
                if (m_i >= m_t.size() || m_t[m_i] != '"') return here;
                const size_t keyAt = m_i;
                const std::string key = String();
                Space();
                if (m_i >= m_t.size() || m_t[m_i] != ':') return here;
                ++m_i;
                // A field's problem points at its key, where an editor shows it.
                if (key == path[k]) return k + 1 == path.size() ? keyAt : Value(path, k + 1);
                Skip();
                Space();
                if (m_i < m_t.size() && m_t[m_i] == ',') ++m_i;
                else return here;
            }
        }
        if (m_t[m_i] == '[') {
            const size_t wanted = static_cast<size_t>(std::strtoul(path[k].c_str(), nullptr, 10));
            ++m_i;
            for (size_t n = 0;; ++n) {
                Space();
                if (m_i >= m_t.size() || m_t[m_i] == ']') return here;
                if (n == wanted) return Value(path, k + 1);
                Skip();
                Space();
                if (m_i < m_t.size() && m_t[m_i] == ',') ++m_i;
                else return here;
            }
        }
        return here;
    }

    const std::string& m_t;
    size_t m_i = 0;
};

// One check of one file: the first problem wins; the readers' messages are caught from the log.
class Check {
public:
    // m_ctx is built from the member m_file because the parameter has been moved from by then;
    // this needs m_file to be declared before m_ctx.
    Check(std::string file, std::string text) : m_file(std::move(file)), m_text(std::move(text)), m_ctx(m_file) {}

    std::optional<ContentProblem> Run(const std::string& path) {
        json doc;
        try {
            doc = json::parse(m_text);
        } catch (const json::parse_error& e) {
            std::string message = e.what();
            if (size_t close = message.find("] "); !message.empty() && message.front() == '[' && close != std::string::npos)
                message.erase(0, close + 2);
            // e.byte counts from 1 and is 0 when unknown, while Fail takes an offset from 0: byte
            // 5 becomes offset 4.
            Fail(message, e.byte > 0 ? e.byte - 1 : 0);
            return m_problem;
        }
        // Comes before the walk because CheckObject calls itself for nested children, so the depth
        // of the document sets the depth of the call stack.
        if (JsonNestingDepth(doc) > MAX_JSON_NESTING) {
            Fail("nests deeper than " + std::to_string(MAX_JSON_NESTING) + " levels", 0);
            return m_problem;
        }
        // This sink keeps the first message of Warning or above since m_caught was last cleared,
        // and passes nothing on to the previous sink. It captures this, so the previous sink must
        // be back in place before the Check object goes away.
        Log::Sink previous = Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning && m_caught.empty()) m_caught = std::string(text);
        });
        try {
            if (path.rfind("Scenes/", 0) == 0) CheckScene(doc);
            else if (Resources::IsAssetDocument(doc)) CheckAsset(doc);
            else CheckObject(doc, "", {});
        } catch (const std::exception& e) {
            // An exception from a reader is placed at m_at, the last position sought. Catching it
            // here also lets control reach the SetSink below.
            if (!m_problem) Fail(e.what(), m_at);
        }
        Log::SetSink(previous);
        return m_problem;
    }

private:
    void Fail(const std::string& message, size_t at) {
        if (m_problem) return;
        ContentProblem p;
        p.file = m_file;
        p.where = m_ctx.Where();
        p.message = message;
        p.line = 1;
        p.column = 1;
        for (size_t i = 0; i < at && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++p.line;
                p.column = 1;
            } else {
                ++p.column;
            }
        }
        m_problem = std::move(p);
    }

    // The place being read, as keys and indices from the top of the document.
    void Seek(const std::vector<std::string>& path) { m_at = Locator(m_text).Find(path); }

    // Runs a reader; a message it logs is the problem, at the cursor.
    template <class F>
    bool Read(F&& reader) {
        m_caught.clear();
        reader();
        if (m_caught.empty()) return true;
        // "file: where: message" as the loader's context writes it: keep the message.
        std::string message = m_caught;
        // ContentProblem carries file and where itself, so Text() would print them twice if they
        // stayed in the message. With Where() at "object 'Door'", "A.json: object 'Door': bad
        // value" is cut to "bad value".
        const std::string prefix = m_file + ": " + (m_ctx.Where().empty() ? "" : m_ctx.Where() + ": ");
        if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
        else if (message.rfind(m_file + ": ", 0) == 0) message.erase(0, m_file.size() + 2);
        Fail(message, m_at);
        return false;
    }

    using Path = std::vector<std::string>;
    static Path Join(Path path, const std::string& part) {
        path.push_back(part);
        return path;
    }

    template <class T>
    bool ReadKey(const json& node, const char* key, const Path& at) {
        auto it = node.find(key);
        // An absent key passes, so the keys read through here are optional. When one is present
        // its value is thrown away; what counts is whether the reader logs or throws.
        if (it == node.end()) return true;
        Seek(Join(at, key));
        T value{};
        return Read([&] { Serializer<T>::Read(*it, value, m_ctx); });
    }

    void CheckScene(const json& doc) {
        if (!ObjectBuilder::IsSceneDocument(doc)) {
            Fail("a scene is an object with an \"objects\" array", 0);
            return;
        }
        const json& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            m_ctx.Where().clear();
            if (!CheckObject(objects[i], "", {"objects", std::to_string(i)})) return;
        }
    }

    // The template's document read from disk (the cache may hold an older one), or null.
    static std::shared_ptr<const json> ReadTemplate(const std::string& path) {
        std::ifstream in(fs::path(Resources::Root()) / (path + ".json"), std::ios::binary);
        if (!in) return nullptr;
        try {
            return std::make_shared<const json>(json::parse(in));
        } catch (const json::exception&) {
            return nullptr;  // its own check reports it
        }
    }

    // The object or component entry with that id, as the builder finds it: not inside the
    // templates the tree places.
    static const json* FindById(const json& node, const std::string& id) {
        // Searches depth first, the node before its components and those before its children, so a
        // duplicate id resolves to the first in that order. The result points into node and is
        // valid only as long as that document.
        if (!node.is_object()) return nullptr;
        if (auto it = node.find("id"); it != node.end() && it->is_string() && it->get<std::string>() == id) return &node;
        for (const char* key : {"components", "children"})
            if (auto it = node.find(key); it != node.end() && it->is_array())
                for (const json& c : *it)
                    if (const json* found = FindById(c, id)) return found;
        return nullptr;
    }

    // "overrides" of a placed template: {"id": {keys}}, each id an object or component of the
    // template (or of the entry's own children), each set of keys read as that entry's.
    bool CheckOverrides(const json& node, const std::string& templatePath, const std::string& where, const Path& at) {
        const json& overrides = node["overrides"];
        const Path overAt = Join(at, "overrides");
        Seek(overAt);
        if (!overrides.is_object()) {
            Fail(std::string("\"overrides\": expected an object of ids, got ") + overrides.type_name(), m_at);
            return false;
        }
        // Held for the whole loop because target may point into it. Null when the template can't
        // be opened or parsed.
        const std::shared_ptr<const json> base = ReadTemplate(templatePath);
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const Path itemAt = Join(overAt, it.key());
            Seek(itemAt);
            m_ctx.Where() = where;
            const json* target = base ? FindById(*base, it.key()) : nullptr;
            if (!target)
                if (auto own = node.find("children"); own != node.end() && own->is_array())
                    for (const json& child : *own)
                        if ((target = FindById(child, it.key()))) break;
            if (!target) {
                if (!base) continue;  // the template itself does not read: its own check says so
                Fail("\"overrides\": template '" + templatePath + "' has no object or component with id '" + it.key() + "'",
                     m_at);
                return false;
            }
            if (!it->is_object()) {
                Fail("\"overrides\" > \"" + it.key() + "\": expected an object of keys, got " + it->type_name(), m_at);
                return false;
            }
            if (target->contains("type")) {
                const TypeInfo* info = (*target)["type"].is_string()
                                           ? TypeRegistry::Find((*target)["type"].get<std::string>())
                                           : nullptr;
                if (!info || !info->create) continue;  // the template's own check reports it
                m_ctx.Where() = where + " > component '" + info->name + "'";
                if (!ReadKey<bool>(*it, "enabled", itemAt) || !ReadKey<std::string>(*it, "id", itemAt) ||
                    !CheckFields(*it, *info, m_ctx.Where(), itemAt))
                    return false;
            } else {
                // Keys laid over an object; a placed template's nested overrides go to its own template.
                std::string inner;
                // Passed on as placedTemplate. If it stays empty, an "overrides" key among these
                // keys is rejected as unknown, unless they name a prefab of their own.
                if (auto p = target->find("prefab"); p != target->end() && p->is_string()) inner = p->get<std::string>();
                // Named as the object it changes.
                json keys = *it;
                // The copy gets the target's name, or its prefab path when it has no name, so that
                // {"layer": 2} laid over Door is reported as object 'Door'. Keys that bring a name
                // keep it.
                if (!keys.contains("name"))
                    for (const char* named : {"name", "prefab"})
                        if (auto n = target->find(named); n != target->end() && n->is_string()) {
                            keys["name"] = *n;
                            break;
                        }
                if (!CheckObject(keys, where, itemAt, inner)) return false;
            }
        }
        m_ctx.Where() = where;
        return true;
    }

    // placedTemplate: the template this entry's "overrides" apply to when it has no "prefab" of
    // its own (keys laid over a placed template's entry).
    bool CheckObject(const json& node, const std::string& parentWhere, const Path& at,
                     const std::string& placedTemplate = {}) {
        m_ctx.Where() = parentWhere;
        Seek(at);
        if (!node.is_object()) {
            Fail("expected an object description {\"name\": ...}, got " + std::string(node.type_name()), m_at);
            return false;
        }
        const bool placed = node.contains("prefab") && node["prefab"].is_string();
        // The label falls back from "name" to the template's path and then to an empty string. For
        // a child Lamp of Room the place becomes "object 'Room' > object 'Lamp'".
        const std::string name =
            node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                                                               : placed ? node["prefab"].get<std::string>() : std::string();
        const std::string where = (parentWhere.empty() ? "" : parentWhere + " > ") + "object '" + name + "'";
        m_ctx.Where() = where;
        if (auto it = node.find("prefab"); it != node.end()) {
            Seek(Join(at, "prefab"));
            if (!it->is_string() || !Resources::Exists(it->get<std::string>())) {
                Fail("template " + it->dump() + " not found", m_at);
                return false;
            }
        }
        // The entry's own prefab wins over the template handed in by CheckOverrides. Empty means
        // that "overrides" has nothing to apply to, and the loop below rejects it as unknown.
        const std::string overridden = placed ? node["prefab"].get<std::string>() : placedTemplate;
        // nlohmann::json walks an object's keys in sorted order, so of two unknown keys the
        // alphabetically first is reported, whichever comes first in the text.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!IsObjectKey(it.key()) && !(it.key() == "overrides" && !overridden.empty())) {
                Seek(Join(at, it.key()));
                Fail("unknown object key '" + it.key() + "'", m_at);
                return false;
            }
        if (!ReadKey<std::string>(node, "name", at) || !ReadKey<bool>(node, "active", at) ||
            !ReadKey<std::string>(node, "tag", at) || !ReadKey<int>(node, "layer", at) ||
            !ReadKey<std::string>(node, "id", at) || !ReadKey<Vector3>(node, "position", at) ||
            !ReadKey<Quaternion>(node, "rotation", at))
            return false;
        // A plain number is also accepted for scale and is not passed to the Vector3 reader.
        if (auto it = node.find("scale"); it != node.end() && !it->is_number() && !ReadKey<Vector3>(node, "scale", at))
            return false;
        for (const char* list : {"components", "children"}) {
            auto it = node.find(list);
            if (it == node.end()) continue;
            const Path listAt = Join(at, list);
            if (!it->is_array()) {
                Seek(listAt);
                Fail(std::string("\"") + list + "\" must be an array", m_at);
                return false;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                // Checking the previous item left its own place in Where(), so it is set back for
                // each item.
                m_ctx.Where() = where;
                const Path itemAt = Join(listAt, std::to_string(i));
                // Children get no placedTemplate, so a child may carry "overrides" only with a
                // prefab of its own. The std::string makes this compare text and not pointers.
                const bool ok = list == std::string("components") ? CheckComponent((*it)[i], where, itemAt)
                                                                  : CheckObject((*it)[i], where, itemAt);
                if (!ok) return false;
            }
        }
        // overridden can't be empty when the key is present: the key loop above has already
        // refused "overrides" without a template.
        if (node.contains("overrides") && !CheckOverrides(node, overridden, where, at)) return false;
        return true;
    }

    bool CheckComponent(const json& c, const std::string& objectWhere, const Path& at) {
        Seek(at);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail("a component is an object naming its \"type\"", m_at);
            return false;
        }
        const std::string type = c["type"].get<std::string>();
        // Moves m_at to the "type" key, so an unknown type is shown there and not at the start of
        // the component.
        Seek(Join(at, "type"));
        m_ctx.Where() = objectWhere + " > component '" + type + "'";
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info || !info->create) {
            Fail("unknown component type '" + type + "'", m_at);
            return false;
        }
        // CheckFields passes over these two keys, so they are read here.
        if (!ReadKey<bool>(c, "enabled", at) || !ReadKey<std::string>(c, "id", at)) return false;
        return CheckFields(c, *info, m_ctx.Where(), at);
    }

    // Every key but the entry's own names a field of the type and reads with its reader.
    bool CheckFields(const json& node, const TypeInfo& info, const std::string& where, const Path& at) {
        // The readers need a real object to write into. self refers to scratch, or to what adjust
        // makes of it, so scratch must outlast the loop.
        std::unique_ptr<Object> scratch = info.create();
        void* self = info.adjust ? info.adjust(scratch.get()) : scratch.get();
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "id" || key == "enabled") continue;
            Seek(Join(at, key));
            const FieldInfo* field = info.FindField(key);
            if (!field) {
                m_ctx.Where() = where;
                Fail("unknown field '" + key + "' of " + info.name, m_at);
                return false;
            }
            m_ctx.Where() = (where.empty() ? "" : where + " > ") + "field '" + key + "'";
            if (!Read([&] { field->read(self, it.value(), m_ctx); })) return false;
        }
        m_ctx.Where() = where;
        return true;
    }

    void CheckAsset(const json& doc) {
        const json& named = doc["type"];
        Seek({"type"});
        const TypeInfo* info = named.is_string() ? TypeRegistry::Find(named.get<std::string>()) : nullptr;
        if (!info || !info->create) {
            Fail("\"type\": no asset type " + named.dump(), m_at);
            return;
        }
        // Built only to ask for its class: a registered type that is not an Asset passes the
        // lookup above and is refused here. CheckFields creates its own object for the reading.
        std::unique_ptr<Object> probe = info->create();
        if (!dynamic_cast<Asset*>(probe.get())) {
            Fail("\"type\": '" + info->name + "' is not an asset type", m_at);
            return;
        }
        // The result isn't needed, as a failure is already in m_problem. With an empty where, a
        // field's place is just "field 'x'".
        CheckFields(doc, *info, "", {});
    }

    std::string m_file;
    std::string m_text;
    LoadContext m_ctx;
    size_t m_at = 0;
    std::string m_caught;
    std::optional<ContentProblem> m_problem;
};

}  // namespace

std::optional<ContentProblem> ContentValidator::Check(const std::string& path) {
    const std::string file = path + ".json";
    std::ifstream in(fs::path(Resources::Root()) / file, std::ios::binary);
    if (!in) {
        ContentProblem p;
        p.file = file;
        p.message = "the file is missing or cannot be opened";
        return p;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Inside this member function plain Check would name the function itself, so the class is
    // reached by its full name.
    return ::Ink::Check(file, text.str()).Run(path);
}

}  // namespace Ink
