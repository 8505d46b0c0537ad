/*
 * Converts a GhostData to JSON text and back. Write builds the whole tree in memory and dumps it,
 * passing floats through ShortestFloat. Read checks the size, parses, and lets a Reader walk the
 * tree member by member, keeping the first failure as the reason. Everything is read into a local
 * GhostData that replaces the caller's only after the last frame has passed. The caps are tested
 * before the memory they guard is allocated.
 */
#include "competition/GhostFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace TamGameplay {

using Json = nlohmann::ordered_json;

double GhostFile::ShortestFloat(float f) {
    // JSON has no NaN or infinity: the library would write null, which Reader::Float refuses, so
    // one such value would make the file unreadable.
    if (!std::isfinite(f)) return 0.0;
    char buffer[32];
    // Formatting as a float gives the fewest digits. 0.1f becomes "0.1" and then the double 0.1,
    // where a plain cast to double would be written as 0.10000000149011612.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = 0.0;
    std::from_chars(buffer, written.ptr, d);
    // The decimal is the float's, read as a double; should rounding back ever differ, write the exact double.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

namespace {
Json Vector(const Ink::Vector3& v) {
    // The library takes a braced list of pairs that each start with a string as an object; the
    // ordered type keeps x, y, z in this order in the file.
    return Json{{"x", GhostFile::ShortestFloat(v.x)}, {"y", GhostFile::ShortestFloat(v.y)}, {"z", GhostFile::ShortestFloat(v.z)}};
}

// Checks and converts single JSON values. Each method returns false on failure, so calls chain
// with && and stop at the first bad member; outputs filled before that keep their new values,
// which is why Read hands in a temporary.
struct Reader {
    std::string error;

    bool Fail(const std::string& why) {
        // Only the first reason is kept, so a later failure cannot hide the cause.
        if (error.empty()) error = why;
        return false;
    }
    bool Float(const Json& object, const char* name, float& out) {
        auto it = object.find(name);
        // Whole numbers pass as well: a coordinate written as 1 is as good as 1.0.
        if (it == object.end() || !it->is_number()) return Fail(std::string("\"") + name + "\" is missing or not a number");
        out = static_cast<float>(it->get<double>());
        return true;
    }
    bool Int(const Json& object, const char* name, int32_t& out) {
        auto it = object.find(name);
        // A value written as 3.0 is parsed as floating point and refused here.
        if (it == object.end() || !it->is_number_integer()) return Fail(std::string("\"") + name + "\" is missing or not an integer");
        int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return Fail(std::string("\"") + name + "\" is outside the 32-bit range");
        out = static_cast<int32_t>(v);
        return true;
    }
    bool Vector(const Json& object, const char* name, Ink::Vector3& out) {
        auto it = object.find(name);
        if (it == object.end() || !it->is_object()) return Fail(std::string("\"") + name + "\" is missing or not an object");
        return Float(*it, "x", out.x) && Float(*it, "y", out.y) && Float(*it, "z", out.z);
    }
    bool Rotation(const Json& object, Ink::Quaternion& out) {
        auto it = object.find("rotation");
        if (it == object.end() || !it->is_object()) return Fail("\"rotation\" is missing or not an object");
        return Float(*it, "x", out.x) && Float(*it, "y", out.y) && Float(*it, "z", out.z) && Float(*it, "w", out.w);
    }
    // Masks are written signed; an unsigned form up to 2^32 - 1 is read as well.
    bool Events(const Json& object, uint32_t& out) {
        auto it = object.find("events");
        if (it == object.end() || !it->is_number_integer()) return Fail("\"events\" is missing or not an integer");
        // Converting a huge unsigned value straight to int64_t could wrap: 2^64 - 1 would turn
        // into -1, a valid mask. Capped at 2^40 it stays positive and above the 32-bit limit, so
        // the next check refuses it.
        int64_t v = it->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), UINT64_C(1) << 40))
                                             : it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<uint32_t>::max())
            return Fail("\"events\" is not a 32-bit mask");
        // Conversion is modulo 2^32, so -2147483648 and 2147483648 both give a mask with only bit
        // 31 set.
        out = static_cast<uint32_t>(v);
        return true;
    }
    bool Metadata(const Json& item, GhostMetadata& out) {
        if (!item.is_object()) return Fail("a metadata item is not an object");
        return Int(item, "key", out.key) && Vector(item, "vector3Value", out.vector3Value) &&
               Int(item, "integerValue", out.integerValue) && Float(item, "floatValue", out.floatValue);
    }
    bool Frame(const Json& item, GhostFrame& out) {
        if (!item.is_object()) return Fail("a frame is not an object");
        if (!Vector(item, "position", out.position) || !Rotation(item, out.rotation) || !Events(item, out.events)) return false;
        auto it = item.find("metadata");
        // Missing, null and empty metadata all leave the pointer null, the one form
        // GhostFrame::Items uses for a frame without items.
        if (it == item.end() || it->is_null()) return true;
        if (!it->is_array()) return Fail("\"metadata\" is not an array");
        if (it->empty()) return true;
        if (it->size() > GhostFile::MAX_ITEMS_PER_FRAME)
            return Fail("a frame holds " + std::to_string(it->size()) + " data items, more than the " +
                        std::to_string(GhostFile::MAX_ITEMS_PER_FRAME) + " a recording can hold");
        auto items = std::make_shared<std::vector<GhostMetadata>>(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            if (!Metadata((*it)[i], (*items)[i])) return false;
        out.metadata = std::move(items);
        return true;
    }
};
}  // namespace

std::string GhostFile::Write(const GhostData& data) {
    Json frames = Json::array();
    for (const GhostFrame& frame : data.m_frames) {
        // A frame without items gets an empty array, which Frame reads back as a null pointer, so
        // the round trip keeps the difference between none and some.
        Json items = Json::array();
        if (const auto* list = frame.Items())
            for (const GhostMetadata& m : *list)
                items.push_back(Json{{"key", m.key},
                                     {"vector3Value", Vector(m.vector3Value)},
                                     {"integerValue", m.integerValue},
                                     {"floatValue", ShortestFloat(m.floatValue)}});
        frames.push_back(Json{{"position", Vector(frame.position)},
                              {"rotation", Json{{"x", ShortestFloat(frame.rotation.x)},
                                                {"y", ShortestFloat(frame.rotation.y)},
                                                {"z", ShortestFloat(frame.rotation.z)},
                                                {"w", ShortestFloat(frame.rotation.w)}}},
                              {"events", static_cast<int32_t>(frame.events)},
                              {"metadata", std::move(items)}});
    }
    Json root{{"m_fileName", data.m_fileName},
              {"m_recordingTime", ShortestFloat(data.m_recordingTime)},
              {"m_frameRate", ShortestFloat(data.m_frameRate)},
              {"m_frames", std::move(frames)}};
    // Writes one line without indentation and leaves non-ASCII characters as they are. Bytes that
    // are not valid UTF-8 are replaced, where the default handler would throw.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool GhostFile::Read(std::string_view text, GhostData& data, std::string& error) {
    // Checked before parsing: a document takes many times its size in memory.
    if (text.size() > MAX_FILE_BYTES) {
        error = std::to_string(text.size()) + " bytes, more than the " + std::to_string(MAX_FILE_BYTES) +
                " a recording can take";
        return false;
    }
    // With exceptions switched off, malformed text yields a discarded value, tested below.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    Reader r;
    GhostData parsed;
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto name = root.find("m_fileName");
    // This failure does not return at once; the r.error.empty() test below picks it up and skips
    // the remaining checks.
    if (name == root.end() || !name->is_string()) r.Fail("\"m_fileName\" is missing or not a string");
    else parsed.m_fileName = name->get<std::string>();
    auto frames = root.find("m_frames");
    bool ok = r.error.empty() && r.Float(root, "m_recordingTime", parsed.m_recordingTime) &&
              r.Float(root, "m_frameRate", parsed.m_frameRate);
    // Playback divides time by the rate: a rate that is not a positive number cannot play.
    if (ok && !(parsed.m_frameRate > 0.f && std::isfinite(parsed.m_frameRate))) ok = r.Fail("\"m_frameRate\" is not positive");
    // The iterator may be dereferenced only once this test has passed, so the size checks and the
    // loop below all depend on ok.
    if (ok && (frames == root.end() || !frames->is_array())) ok = r.Fail("\"m_frames\" is missing or not an array");
    if (ok && frames->size() > MAX_FRAMES)
        ok = r.Fail(std::to_string(frames->size()) + " frames, more than the " + std::to_string(MAX_FRAMES) +
                    " a recording can hold");
    if (ok) {
        parsed.m_frames.resize(frames->size());
        // Stops at the first bad frame, whose reason is then reported.
        for (size_t i = 0; ok && i < frames->size(); ++i) ok = r.Frame((*frames)[i], parsed.m_frames[i]);
    }
    if (!ok) {
        error = r.error;
        return false;
    }
    // The only write to the caller's data, reached when nothing has failed.
    data = std::move(parsed);
    return true;
}

}  // namespace TamGameplay
