/*
 * Builds the JSON Schema fragments that tell an editor which values a field's reader takes, with a
 * separate function for each shape of value. Every function replaces out as a whole, so nothing
 * already in it survives. The list and record writers call back through function pointers for
 * their elements and fields, so a nested type is described by recursion. No state is kept between
 * calls.
 */
#include "engine/core/FieldSchema.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace Ink::detail {

using nlohmann::json;

void SchemaAny(json& out) { out = json::object(); }

void SchemaBool(json& out) {
    // Numbers read as true when not 0.
    out = {{"type", json::array({"boolean", "number"})}};
}

void SchemaText(json& out) { out = {{"type", json::array({"string", "null"})}}; }

void SchemaPath(json& out, const char* what) { out = {{"type", json::array({"string", "null"})}, {"description", what}}; }

// The type is "number" and not "integer" so that a fraction such as 2.7 still validates. A uint8_t
// field arrives here with 0 and 255. Schema limits apply to numbers only, so true and false pass
// them.
void SchemaWhole(json& out, double min, double max, const char* kind) {
    out = {{"type", json::array({"number", "boolean"})}, {"minimum", min}, {"maximum", max}, {"description", kind}};
}

void SchemaReal(json& out, double limit) {
    out = {{"type", "number"}, {"minimum", -limit}, {"maximum", limit}};
}

void SchemaEnum(json& out, const std::vector<std::pair<std::string, int>>& names) {
    json values = json::array();
    for (const auto& [name, value] : names) values.push_back(name);
    std::string known;
    // The numbers go into the description for the reader of the schema: names Box and Ball with
    // values 0 and 1 give "Box = 0, Ball = 1".
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name + " = " + std::to_string(value);
    // A number is taken as it is, a name must be one of the list.
    out = {{"anyOf", json::array({{{"enum", values}},
                                  {{"type", "integer"},
                                   {"minimum", std::numeric_limits<int>::min()},
                                   {"maximum", std::numeric_limits<int>::max()}}})},
           {"description", known}};
}

void SchemaFloats(json& out, int n, const char* what) {
    json number;
    SchemaReal(number, std::numeric_limits<float>::max());
    out = {{"type", "array"}, {"items", number}, {"minItems", n}, {"maxItems", n}, {"description", what}};
}

void SchemaQuaternion(json& out) {
    json number;
    SchemaReal(number, std::numeric_limits<float>::max());
    out = {{"type", "array"},
           {"items", number},
           {"minItems", 3},
           {"maxItems", 4},
           {"description", "Euler degrees [x, y, z] or a quaternion [x, y, z, w]"}};
}

void SchemaColor(json& out) {
    json number;
    SchemaReal(number, std::numeric_limits<float>::max());
    // Exactly six or eight hex digits after the "#": "#FF8000" matches, the short form "#F80" does
    // not.
    out = {{"anyOf", json::array({{{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}},
                                  {{"type", "array"}, {"items", number}, {"minItems", 3}, {"maxItems", 4}}})},
           {"description", "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1"}};
}

// element writes the schema of one item. An array of four floats passes 4 and gets both limits set
// to 4; a vector passes 0 and gets neither.
void SchemaList(json& out, size_t count, void (*element)(json&)) {
    json item;
    element(item);
    out = {{"type", "array"}, {"items", item}};
    if (count > 0) {
        out["minItems"] = count;
        out["maxItems"] = count;
    }
}

// Three forms are accepted: null, an object with "$ref" such as {"$ref": "door"}, or an object
// with "$obj" holding two whole numbers from 0.
void SchemaReference(json& out) {
    const json id = {{"type", "object"},
                     {"properties", {{"$ref", {{"type", "string"}, {"description", "the \"id\" of an object or component of this file"}}}}},
                     {"required", json::array({"$ref"})}};
    const json live = {{"type", "object"},
                       {"properties", {{"$obj", {{"type", "array"}, {"items", {{"type", "integer"}, {"minimum", 0}}}, {"minItems", 2}, {"maxItems", 2}}}}},
                       {"required", json::array({"$obj"})}};
    out = {{"anyOf", json::array({{{"type", "null"}}, id, live})}};
}

void SchemaRecord(json& out, const TypeInfo& info) {
    json properties = json::object();
    for (const FieldInfo& f : info.fields) {
        json field = json::object();
        // A field without a schema function keeps the empty object, which in JSON Schema accepts
        // any value.
        if (f.schema) f.schema(field);
        properties[f.name] = std::move(field);
    }
    // There is no "required" list, so a content file may leave out any field.
    out = {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

}  // namespace Ink::detail
