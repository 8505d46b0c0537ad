#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace Ink {
namespace {

using Json = nlohmann::json;
using Entry = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Entry> entries;
    std::filesystem::path file;
    bool loaded = false;
    bool dirty = false;
    bool readOnly = false;  // loaded for inspection: never written, never moved
};

Store& S() {
    static Store store;
    return store;
}

Store& Loaded() {
    if (!S().loaded) PlayerPrefs::Load(DataFolder::Path() / PlayerPrefs::FILE_NAME);
    return S();
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        problem = std::strerror(errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "not a regular file";
        return ReadResult::Failed;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// JSON has no non-finite numbers, so those floats are kept as these names.
constexpr const char* NAN_TEXT = "NaN";
constexpr const char* INF_TEXT = "Infinity";
constexpr const char* NEG_INF_TEXT = "-Infinity";

Json FloatToJson(float value) {
    if (std::isnan(value)) return NAN_TEXT;
    if (std::isinf(value)) return value > 0 ? INF_TEXT : NEG_INF_TEXT;
    return value;
}

bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == NAN_TEXT) out = std::numeric_limits<float>::quiet_NaN();
    else if (s == INF_TEXT) out = std::numeric_limits<float>::infinity();
    else if (s == NEG_INF_TEXT) out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

bool IntFromJson(const Json& j, int& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool EntryFromJson(std::string_view section, const Json& value, Entry& out) {
    if (section == "int") {
        int v = 0;
        if (!IntFromJson(value, v)) return false;
        out = v;
    } else if (section == "float") {
        float v = 0.f;
        if (!FloatFromJson(value, v)) return false;
        out = v;
    } else {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
    }
    return true;
}

// File layout: {"version":1,"int":{key:n},"float":{key:x},"string":{key:"s"}}.
bool Parse(const std::string& text, std::map<std::string, Entry>& entries, std::string& problem) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    for (const char* section : {"int", "float", "string"}) {
        auto it = root.find(section);
        if (it == root.end()) continue;
        if (!it->is_object()) {
            problem = std::string("section \"") + section + "\" is not an object";
            return false;
        }
        for (const auto& [key, value] : it->items()) {
            if (!EntryFromJson(section, value, entries[key])) {
                problem = "bad " + std::string(section) + " value for key \"" + key + "\"";
                return false;
            }
        }
    }
    return true;
}

std::string Serialise(const std::map<std::string, Entry>& entries) {
    Json root = {{"version", 1}, {"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, entry] : entries) {
        if (auto* i = std::get_if<int>(&entry)) root["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&entry)) root["float"][key] = FloatToJson(*f);
        else root["string"][key] = std::get<std::string>(entry);
    }
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

std::filesystem::path AsidePath(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path base = file;
    base += std::string(".corrupt-") + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::symlink_status(candidate, ec).type() != std::filesystem::file_type::not_found; ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

void MoveAside(const std::filesystem::path& file, const std::string& problem) {
    std::filesystem::path aside = AsidePath(file);
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        Log::Warning("Settings file '" + file.string() + "' is unreadable (" + problem + "); moved it to '" +
                     aside.string() + "' and started with empty settings");
    } else {
        Log::Warning("Settings file '" + file.string() + "' is unreadable (" + problem + ") and could not be moved to '" +
                     aside.string() + "' (" + std::strerror(errno) + "); started with empty settings");
    }
}

// Replaces the store with the file's content; a missing file gives an empty store. False, with the
// store empty and the problem set, when the file cannot be read or parsed.
bool Fill(const std::filesystem::path& file, bool readOnly, std::string& problem) {
    auto& store = S();
    store.entries.clear();
    store.file = file;
    store.loaded = true;
    store.dirty = false;
    store.readOnly = readOnly;
    std::string text;
    switch (ReadWholeFile(file, text, problem)) {
        case ReadResult::Missing: return true;
        case ReadResult::Failed: return false;
        case ReadResult::Ok: break;
    }
    if (Parse(text, store.entries, problem)) return true;
    store.entries.clear();
    return false;
}

template <class T>
T GetTyped(const std::string& key, const T& defaultValue) {
    auto& entries = Loaded().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void SetEntry(const std::string& key, Entry value) {
    auto& store = Loaded();
    store.entries[key] = std::move(value);
    store.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetTyped<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { SetEntry(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetTyped<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { SetEntry(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { SetEntry(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().entries.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& store = Loaded();
    if (store.entries.erase(key) != 0) store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& store = Loaded();
    if (!store.entries.empty()) store.dirty = true;
    store.entries.clear();
}

bool PlayerPrefs::Save() {
    auto& store = Loaded();
    if (!store.dirty) return true;
    if (store.readOnly) {
        Log::Error("The settings were opened read-only; they are not saved");
        return false;
    }
    // An unwritable data folder was reported once already, with what happens next.
    if (store.file.parent_path() == DataFolder::Path() && !DataFolder::Writable()) return false;
    std::error_code ec;
    const bool existed = std::filesystem::exists(store.file, ec);
    std::string error;
    if (!DataFolder::EnsureExists(store.file.parent_path(), error) || !AtomicFile::Write(store.file, Serialise(store.entries), error)) {
        Log::Error("Could not save the settings (" + error + "); " +
                   (existed ? "the previous file is kept" : "there is no earlier file") +
                   "; the changes stay in memory and the next save tries again");
        return false;
    }
    store.dirty = false;
    return true;
}

bool PlayerPrefs::LoadReadOnly(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    return Fill(file, true, problem);
}

bool PlayerPrefs::Load(const std::filesystem::path& file) {
    std::string problem;
    if (Fill(file, false, problem)) return true;
    MoveAside(file, problem);
    return false;
}

void PlayerPrefs::Reset() {
    auto& store = S();
    store.entries.clear();
    store.file.clear();
    store.loaded = false;
    store.dirty = false;
    store.readOnly = false;
}

std::filesystem::path PlayerPrefs::FilePath() { return Loaded().file; }

}  // namespace Ink
