/*
 * Turns a bucket's table into the text kept on the device and back. Write goes from table to JSON,
 * gzip, Base64 and a small JSON wrapper; Read undoes these steps in reverse and stops at the first
 * that fails. The gzip bytes are binary, so the Base64 step is what lets them sit inside a JSON
 * string.
 */
#include "services/BucketText.h"

#include "services/Base64.h"
#include "services/Gzip.h"
#include "services/SaveJsonReader.h"
#include "services/SaveJsonWriter.h"

namespace TamCore::SaveData {
namespace {

// Returns false in every case, so a caller can report and leave in one statement; a null error
// drops the reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The kind is checked before the first write, so a refusal leaves table as it was.
bool ObjectToTable(const SaveValue& value, SaveTable& table, std::string* error, const char* what) {
    if (value.GetKind() != SaveValue::Kind::Object) return Fail(error, std::string(what) + " is not a JSON object");
    for (const auto& [key, member] : value.AsObject()) table[key] = member;
    return true;
}

}  // namespace

std::string BucketText::Write(const SaveTable& table) {
    std::string data = Base64::Encode(Gzip::Compress(SaveJsonWriter::WriteTable(table)));
    std::string out;
    out.reserve(data.size() + 48);
    out += "{\"version\":";
    SaveJsonWriter::WriteString(VERSION, out);
    out += ",\"compressed\":true,\"data\":\"";
    // Base64 needs no escaping.
    out += data;
    out += "\"}";
    return out;
}

bool BucketText::Read(std::string_view text, SaveTable& table, std::string* error) {
    // Cleared before parsing, so the early failures below leave an empty table instead of the
    // caller's old entries.
    table.clear();
    SaveValue outer;
    std::string why;
    if (!SaveJsonReader::Read(text, outer, &why)) return Fail(error, "not valid JSON: " + why);
    if (outer.GetKind() != SaveValue::Kind::Object) return Fail(error, "not a JSON object");
    const SaveValue* compressed = outer.FindMember("compressed");
    // A missing, non-bool or false "compressed" selects the older form: {"best_score":12} becomes
    // a table with that one entry. The version text is not consulted.
    if (!compressed || compressed->GetKind() != SaveValue::Kind::Bool || !compressed->AsBool())
        return ObjectToTable(outer, table, error, "the text");

    const SaveValue* data = outer.FindMember("data");
    if (!data || data->GetKind() != SaveValue::Kind::String) return Fail(error, "\"data\" is missing or not a text");
    std::string gz, json;
    if (!Base64::Decode(data->AsString(), gz)) return Fail(error, "\"data\" is not Base64");
    if (!Gzip::Decompress(gz, json, &why)) return Fail(error, "\"data\" does not inflate: " + why);
    SaveValue inner;
    if (!SaveJsonReader::Read(json, inner, &why)) return Fail(error, "\"data\" is not valid JSON: " + why);
    if (!ObjectToTable(inner, table, error, "\"data\"")) {
        table.clear();
        return false;
    }
    return true;
}

}  // namespace TamCore::SaveData
