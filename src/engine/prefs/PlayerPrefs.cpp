#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/core/JsonNesting.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/FolderLock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <variant>
#include <vector>

namespace Ink {
namespace {

using Json = nlohmann::json;
using Entry = std::variant<int, float, std::string>;

// The whole state behind the static methods. Load, LoadReadOnly and Reset each set every flag
// afresh, so a new field needs a value in all three or it leaks from one file to the next.
struct Store {
    // One map for the three kinds, so a key holds a single kind and setting another kind replaces
    // it.
    std::map<std::string, Entry> entries;
    // Top-level members this version does not use, and entries it could not read: written back as read.
    Json kept = Json::object();
    std::filesystem::path file;
    FolderLock lock;
    bool loaded = false;
    // Memory differs from the file; cleared by a successful save, a load or Reset, and left set
    // when a save fails.
    bool dirty = false;
    bool readOnly = false;  // loaded for inspection: never written, never moved
    // Makes Save return true without writing; a later Load clears it and decides again.
    bool savingDisabled = false;
};

Store& S() {
    static Store store;
    return store;
}

// Load and the helpers it calls must use S() and not this, since they run while the first load is
// still under way.
Store& Loaded() {
    if (!S().loaded) PlayerPrefs::Load(DataFolder::Path() / PlayerPrefs::FILE_NAME);
    return S();
}

constexpr const char* UNREADABLE_MEMBER = "unreadable";
constexpr const char* SECTIONS[] = {"int", "float", "string"};
constexpr size_t MAX_ASIDE_COPIES = 5;

void DisableSaving(const std::string& why) {
    S().savingDisabled = true;
    Log::Warning(why + "; running without saving the settings");
}

// Another instance on the same folder would overwrite this one's updates, and this one its.
bool TakeFolderLock(Store& store) {
    // The result says whether this process may write, not whether it holds the lock: true is also
    // returned below when the folder is missing or the lock file cannot be opened.
    if (store.lock.Held() || store.savingDisabled) return !store.savingDisabled;
    const std::filesystem::path folder = store.file.parent_path();
    std::error_code ec;
    // A missing folder cannot be locked yet. Save creates it and calls this again before writing.
    if (!std::filesystem::is_directory(folder.empty() ? "." : folder, ec)) return true;
    std::string error;
    switch (store.lock.Acquire(folder, error)) {
        // Temps are cleared only with the lock held; without it they could belong to another
        // instance in the middle of a write.
        case FolderLock::Result::Locked: AtomicFile::RemoveStaleTemps(store.file); return true;
        case FolderLock::Result::HeldElsewhere:
            DisableSaving("Another instance is using the data folder '" + folder.string() + "'");
            return false;
        case FolderLock::Result::Failed: Log::Warning("Data folder not locked (" + error + ")"); return true;
    }
    return true;
}

enum class ReadResult { Ok, Missing, CannotOpen, NotRegular };

// O_NONBLOCK: a FIFO in the file's place must not hang the reader; it is refused after fstat.
ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as Missing and gives a plain empty store; other
        // errors, such as denied access, must not be taken for a fresh start.
        if (errno == ENOENT) return ReadResult::Missing;
        problem = std::strerror(errno);
        return ReadResult::CannotOpen;
    }
    struct stat info {};
    // The check is made on the open descriptor and not on the path, so it describes the very file
    // that is read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "not a regular file";
        return ReadResult::NotRegular;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            ::close(fd);
            return ReadResult::CannotOpen;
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

// The inverse of FloatFromJson; the names written here must stay the ones it compares with.
Json FloatToJson(float value) {
    if (std::isnan(value)) return NAN_TEXT;
    if (std::isinf(value)) return value > 0 ? INF_TEXT : NEG_INF_TEXT;
    return value;
}

bool FloatFromJson(const std::string& key, const Json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        constexpr float largest = std::numeric_limits<float>::max();
        // The test comes before the cast, as converting a double outside the float range is
        // undefined. With 1e39 in the file, out becomes the largest float, about 3.4e38.
        if (std::fabs(d) > largest) {
            // Written from outside the float range (or by another program): the nearest float, not infinity.
            out = d > 0 ? largest : -largest;
            Log::Warning("Settings float \"" + key + "\" is beyond the float range; read as the largest float");
            return true;
        }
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
    // The JSON library parses non-negative integers as unsigned, so they are range checked apart
    // from negative ones. 2147483647 is accepted and 2147483648 refused, not wrapped to a negative
    // value.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    // A number with a fraction part is a float to the library, so even 1.0 is refused in the int
    // section.
    if (!j.is_number_integer()) return false;
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

// Sets out only on success. The float section also takes whole numbers, and anything that is not
// "int" or "float" is handled as text.
bool EntryFromJson(std::string_view section, const std::string& key, const Json& value, Entry& out) {
    if (section == "int") {
        int v = 0;
        if (!IntFromJson(value, v)) return false;
        out = v;
    } else if (section == "float") {
        float v = 0.f;
        if (!FloatFromJson(key, value, v)) return false;
        out = v;
    } else {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
    }
    return true;
}

// Text positions of one settings file, scanned without parsing so a fault in one value leaves the
// values around it readable. Strings are skipped by their quotes and escapes alone.
size_t SkipSpace(const std::string& t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

size_t StringEnd(const std::string& t, size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return std::string::npos;
}

// Where the value starting at i ends: at the ',' '}' or ']' that closes it, or npos (cut short).
// deepest is the value's nesting.
size_t ValueEnd(const std::string& t, size_t i, size_t& deepest) {
    size_t depth = 0;
    deepest = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '"') {
            i = StringEnd(t, i);
            if (i == std::string::npos) return i;
            continue;
        }
        if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']') {
            if (depth == 0) return i;
            --depth;
        } else if (c == ',' && depth == 0) return i;
        ++i;
    }
    return std::string::npos;
}

size_t TextDepth(const std::string& t) {
    size_t deepest = 0;
    ValueEnd(t, 0, deepest);
    return deepest;
}

// A value that cannot be read is kept as its text, so a rewrite loses nothing of it.
struct Member {
    std::string key;
    std::string text;  // the value as written
    size_t offset = 0;  // where the value starts in the text split
};

// The members of the object at t[open] == '{'; false when the object is cut short or broken, with
// what could be split off up to there.
bool SplitObject(const std::string& t, size_t open, std::vector<Member>& members) {
    size_t i = SkipSpace(t, open + 1);
    if (i < t.size() && t[i] == '}') return true;
    while (i < t.size() && t[i] == '"') {
        const size_t keyEnd = StringEnd(t, i);
        if (keyEnd == std::string::npos) return false;
        Json key = Json::parse(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(keyEnd), nullptr, false);
        size_t colon = SkipSpace(t, keyEnd);
        if (colon >= t.size() || t[colon] != ':') return false;
        const size_t start = SkipSpace(t, colon + 1);
        size_t deepest = 0;
        const size_t end = ValueEnd(t, start, deepest);
        if (end == std::string::npos || t[end] == ']') return false;
        size_t last = end;
        while (last > start && std::string_view(" \t\r\n").find(t[last - 1]) != std::string_view::npos) --last;
        members.push_back({key.is_string() ? key.get<std::string>() : t.substr(i + 1, keyEnd - i - 2),
                           t.substr(start, last - start), start});
        if (t[end] == '}') return true;
        i = SkipSpace(t, end + 1);
    }
    return false;
}

// parent[key] as an object, to file entries under; a value of another kind already there (from the
// file, never written so by this program) is kept inside it under "earlier".
Json& ObjectAt(Json& parent, const std::string& key) {
    Json& at = parent[key];
    if (!at.is_object()) {
        Json earlier = std::move(at);
        at = Json::object();
        if (!earlier.is_null()) at["earlier"] = std::move(earlier);
    }
    return at;
}

// Entries kept from an earlier load, by section, joined to those this load could not read.
void MergeUnreadable(Json& root, const Json& earlier) {
    Json& into = ObjectAt(root, UNREADABLE_MEMBER);
    for (const auto& [section, entries] : earlier.items()) {
        if (!entries.is_object()) {
            if (!into.contains(section)) into[section] = entries;
            continue;
        }
        Json& at = ObjectAt(into, section);
        for (const auto& [key, value] : entries.items())
            if (!at.contains(key)) at[key] = value;
    }
}

// The parser counts lines from the start of the value it was given: the file's line is told instead.
std::string AtLine(std::string problem, const std::string& text, size_t offset) {
    if (problem.rfind("parse error at line ", 0) == 0) {
        const size_t colon = problem.find(": ");
        if (colon != std::string::npos) problem.erase(0, colon + 2);
    }
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
    return problem + ", in the value on line " + std::to_string(line);
}

// One value's text as JSON; false with the parser's words for why not.
bool ParseValue(const std::string& text, Json& out, std::string& problem) {
    if (TextDepth(text) > MAX_JSON_NESTING) {
        problem = "nests deeper than " + std::to_string(MAX_JSON_NESTING) + " levels";
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        problem = e.what();
        if (!problem.empty() && problem.front() == '[') problem.erase(0, problem.find("] ") + 2);
        return false;
    }
}

// File layout: {"version":1,"int":{key:n},"float":{key:x},"string":{key:"s"}}, plus members kept as read.
// An entry that cannot be read is kept under "unreadable" and every other entry loads. A syntax fault
// costs only the entry that holds it: every entry outside its span is read from the text around it.
// False only when nothing at all could be read; bad lists the entries kept aside, problem names a
// syntax fault (set even when the entries around it were recovered).
bool Parse(const std::string& text, Store& store, std::vector<std::string>& bad, std::string& problem) {
    Json root;
    const bool whole = ParseValue(text, root, problem);
    if (whole && !root.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    if (!whole) {
        // Rebuilt member by member; a member whose value does not read is kept as its text.
        const size_t open = SkipSpace(text, 0);
        std::vector<Member> members;
        if (open >= text.size() || text[open] != '{') return false;
        SplitObject(text, open, members);
        root = Json::object();
        bool any = false;
        for (const Member& m : members) {
            const bool section = std::find_if(std::begin(SECTIONS), std::end(SECTIONS),
                                              [&](const char* s) { return m.key == s; }) != std::end(SECTIONS);
            Json value;
            std::string why;
            if (ParseValue(m.text, value, why)) {
                // Entries kept from an earlier load join those this one could not read.
                if (m.key == UNREADABLE_MEMBER && value.is_object() && root.contains(m.key)) MergeUnreadable(root, value);
                else root[m.key] = std::move(value);
                any = true;
                continue;
            }
            std::vector<Member> entries;
            if (!section || m.text.empty() || m.text.front() != '{') {
                ObjectAt(root, UNREADABLE_MEMBER)[m.key] = m.text;
                bad.push_back("\"" + m.key + "\" (" + AtLine(why, text, m.offset) + ")");
                continue;
            }
            const bool complete = SplitObject(m.text, 0, entries);
            Json& kept = root[m.key];
            kept = Json::object();
            for (const Member& e : entries) {
                if (ParseValue(e.text, value, why)) {
                    kept[e.key] = std::move(value);
                    any = true;
                } else {
                    ObjectAt(ObjectAt(root, UNREADABLE_MEMBER), m.key)[e.key] = e.text;
                    bad.push_back(m.key + " \"" + e.key + "\" (" + AtLine(why, text, m.offset + e.offset) + ")");
                }
            }
            if (!complete) bad.push_back("the rest of section \"" + m.key + "\" (cut short or broken)");
        }
        if (!any) return false;
    }
    for (const char* section : SECTIONS) {
        auto it = root.find(section);
        if (it == root.end()) continue;
        Json& unreadable = ObjectAt(root, UNREADABLE_MEMBER);
        if (!it->is_object()) {
            unreadable[section] = *it;
            bad.push_back(std::string("section \"") + section + "\" (not an object)");
            continue;
        }
        for (const auto& [key, value] : it->items()) {
            Entry entry;
            if (EntryFromJson(section, key, value, entry)) {
                store.entries[key] = std::move(entry);
                continue;
            }
            ObjectAt(unreadable, section)[key] = value;
            bad.push_back(std::string(section) + " \"" + key + "\"");
        }
    }
    for (const char* section : SECTIONS) root.erase(section);
    if (auto it = root.find(UNREADABLE_MEMBER); it != root.end() && it->empty()) root.erase(it);
    root.erase("version");
    store.kept = std::move(root);
    return true;
}

std::string Serialise(const Store& store) {
    // Starting from kept brings back the foreign and unreadable members; the version and sections
    // are then set over it.
    Json root = store.kept;
    root["version"] = 1;
    for (const char* section : SECTIONS) root[section] = Json::object();
    for (const auto& [key, entry] : store.entries) {
        if (auto* i = std::get_if<int>(&entry)) root["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&entry)) root["float"][key] = FloatToJson(*f);
        else root["string"][key] = std::get<std::string>(entry);
    }
    // Indents with one tab and leaves non-ASCII text as it is. The replace handler keeps dump from
    // throwing on invalid UTF-8.
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

std::string AsidePrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".corrupt-";
}

// A copy is named "<file>.corrupt-<UTC stamp>[-<n>]"; its place in time is the stamp, then n.
struct AsideCopy {
    std::filesystem::path path;
    std::string stamp;
    int counter = 0;
    bool operator<(const AsideCopy& other) const {
        // The counter compares as a number, so copy 10 follows copy 9; as text it would come
        // before it.
        return std::tie(stamp, counter) < std::tie(other.stamp, other.counter);
    }
};

std::vector<AsideCopy> AsideCopies(const std::filesystem::path& file) {
    const std::string prefix = AsidePrefix(file);
    std::vector<AsideCopy> copies;
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        // Finds the second dash, since the first is inside the stamp: there they sit at 8 and 15,
        // so the first 15 characters are the stamp and the rest is the counter. Without a second
        // dash the whole rest is the stamp and the counter is 0.
        const size_t dash = rest.find('-', rest.find('-') + 1);
        copies.push_back({entry.path(), rest.substr(0, dash),
                          dash == std::string::npos ? 0 : std::atoi(rest.c_str() + dash + 1)});
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::filesystem::path AsidePath(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // Past every copy of the same second, so a newer copy never takes an older one's place.
    int counter = -1;
    // The first copy of a second finds none, stays at -1 and gets no suffix. The next finds that
    // one as counter 0 and becomes "-1", the one after it "-2".
    for (const AsideCopy& copy : AsideCopies(file))
        if (copy.stamp == stamp) counter = std::max(counter, copy.counter);
    std::filesystem::path path = file;
    path.replace_filename(AsidePrefix(file) + stamp + (counter < 0 ? "" : "-" + std::to_string(counter + 1)));
    return path;
}

// Keeps the newest few copies, so repeated corruption cannot fill the disk.
void PruneAsideCopies(const std::filesystem::path& file) {
    const std::vector<AsideCopy> copies = AsideCopies(file);
    std::error_code ec;
    // Copies are sorted oldest first, so with 7 of them indexes 0 and 1 go. Adding on the left
    // avoids subtracting from an unsigned size below 5.
    for (size_t i = 0; i + MAX_ASIDE_COPIES < copies.size(); ++i) std::filesystem::remove(copies[i].path, ec);
}

void MoveAside(const std::filesystem::path& file, const std::string& problem) {
    std::filesystem::path aside = AsidePath(file);
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        Log::Warning("Settings file '" + file.string() + "' is unreadable (" + problem + "); moved it to '" +
                     aside.string() + "' and started with empty settings");
        // Pruning waits for a successful rename, so old copies are not given up when no new one
        // was made.
        PruneAsideCopies(file);
    } else {
        Log::Warning("Settings file '" + file.string() + "' is unreadable (" + problem + ") and could not be moved to '" +
                     aside.string() + "' (" + std::strerror(errno) + "); started with empty settings");
    }
}

void ReportBadEntries(const std::filesystem::path& file, const std::vector<std::string>& bad) {
    std::string list;
    for (const auto& entry : bad) list += (list.empty() ? "" : ", ") + entry;
    Log::Warning("Settings file '" + file.string() + "': could not read " + list + "; kept under \"" +
                 UNREADABLE_MEMBER + "\" in the file, every other setting loaded");
}

template <class T>
T GetTyped(const std::string& key, const T& defaultValue) {
    auto& entries = Loaded().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    // Kinds are not converted: an int 3 asked for as a float gives the default.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

// Writing a value a key already holds changes nothing, so it leaves nothing to save.
void SetEntry(const std::string& key, Entry value) {
    auto& store = Loaded();
    // value is passed as a copy and not moved, because it is still needed below when the key
    // already exists.
    auto [it, added] = store.entries.try_emplace(key, value);
    if (!added) {
        // Variants of different kinds compare unequal, so a float 1 replaces an int 1.
        if (it->second == value) return;
        it->second = std::move(value);
    }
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
    // Deleting an absent key leaves the store clean, so it causes no write.
    if (store.entries.erase(key) != 0) store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& store = Loaded();
    // kept is not touched, so unknown and unreadable members remain in the file after the next
    // save.
    if (!store.entries.empty()) store.dirty = true;
    store.entries.clear();
}

bool PlayerPrefs::Save() {
    auto& store = Loaded();
    // Comes first, so a store without changes reports success even when opened read-only or in an
    // unwritable folder.
    if (!store.dirty) return true;
    // Must stay ahead of the savingDisabled test: LoadReadOnly sets both flags, and the other
    // order would return true without the error line.
    if (store.readOnly) {
        Log::Error("The settings were opened read-only; they are not saved");
        return false;
    }
    if (store.savingDisabled) return true;
    // An unwritable data folder was reported once already, with what happens next.
    if (store.file.parent_path() == DataFolder::Path() && !DataFolder::Writable()) return false;
    std::string error;
    if (!DataFolder::EnsureExists(store.file.parent_path(), error)) {
        Log::Error("Could not save the settings (" + error + "); the changes stay in memory and the next save tries again");
        return false;
    }
    // Covers the case where Load found no folder to lock. If another instance holds it by now,
    // saving has just been disabled with a warning, and this counts as success like the test
    // above.
    if (!TakeFolderLock(store)) return true;
    std::error_code ec;
    // Asked before the write and used only to word the error message.
    const bool existed = std::filesystem::exists(store.file, ec);
    if (!AtomicFile::Write(store.file, Serialise(store), error)) {
        Log::Error("Could not save the settings (" + error + "); " +
                   (existed ? "the previous file is kept" : "there is no earlier file") +
                   "; the changes stay in memory and the next save tries again");
        return false;
    }
    // Reached only after a complete write; the failing returns above leave dirty set, so the next
    // Save retries.
    store.dirty = false;
    return true;
}

bool PlayerPrefs::LoadReadOnly(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    auto& store = S();
    store.entries.clear();
    store.kept = Json::object();
    store.lock.Release();
    store.file = file;
    store.loaded = true;
    store.dirty = false;
    store.readOnly = true;
    store.savingDisabled = true;
    std::string text;
    switch (ReadWholeFile(file, text, problem)) {
        case ReadResult::Missing: return true;
        case ReadResult::CannotOpen:
        case ReadResult::NotRegular: return false;
        case ReadResult::Ok: break;
    }
    std::vector<std::string> bad;
    if (!Parse(text, store, bad, problem)) {
        store.entries.clear();
        store.kept = Json::object();
        return false;
    }
    if (!bad.empty()) ReportBadEntries(file, bad);
    // Recovered around a syntax fault: what was read is there, and the fault is still reported.
    return problem.empty();
}

bool PlayerPrefs::Load(const std::filesystem::path& file) {
    auto& store = S();
    store.readOnly = false;
    store.entries.clear();
    store.kept = Json::object();
    // A lock already held on the same folder is kept across a reload, so no other instance can
    // slip in between.
    if (store.lock.Held() && store.lock.Folder() != file.parent_path()) store.lock.Release();
    // Must be cleared before TakeFolderLock, which gives up at once when it is set.
    store.savingDisabled = false;
    store.file = file;
    store.loaded = true;
    store.dirty = false;
    // Locking comes before reading, so an instance that respects the lock cannot replace the file
    // between this load and a later save.
    const bool locked = TakeFolderLock(store);
    std::string text, problem;
    switch (ReadWholeFile(file, text, problem)) {
        case ReadResult::Missing: return true;
        case ReadResult::CannotOpen:
        case ReadResult::NotRegular:
            // Not ours to replace: writing an empty store over it would lose what it may hold.
            DisableSaving("Cannot read the settings file '" + file.string() + "' (" + problem + ")");
            return false;
        case ReadResult::Ok: break;
    }
    std::vector<std::string> bad;
    if (!Parse(text, store, bad, problem)) {
        store.entries.clear();
        store.kept = Json::object();
        // When another instance holds the lock, the file is in its use and stays where it is.
        if (locked) MoveAside(file, problem);
        else Log::Warning("Settings file '" + file.string() + "' is unreadable (" + problem + "); started with empty settings");
        return false;
    }
    // Entries that did load remain usable after the false below, and saving stays as it was
    // decided above.
    if (bad.empty()) return true;
    ReportBadEntries(file, bad);
    return false;
}

// May trigger the first load, since only Load finds out whether the folder is locked elsewhere.
bool PlayerPrefs::SavingDisabled() { return Loaded().savingDisabled; }

bool PlayerPrefs::HoldFolderLock() {
    auto& store = Loaded();
    if (store.readOnly) return false;
    if (store.lock.Held()) return true;
    const std::filesystem::path folder = store.file.parent_path().empty() ? "." : store.file.parent_path();
    std::string error;
    switch (store.lock.Acquire(folder, error)) {
        case FolderLock::Result::Locked: AtomicFile::RemoveStaleTemps(store.file); return true;
        case FolderLock::Result::HeldElsewhere:
            if (!store.savingDisabled) DisableSaving("Another instance is using the data folder '" + folder.string() + "'");
            return false;
        case FolderLock::Result::Failed: Log::Warning("Data folder not locked (" + error + ")"); return true;
    }
    return true;
}

// Unsaved changes are dropped, not written. It uses S() so that resetting an unused store does not
// load it first, and releasing the lock lets another instance take the folder.
void PlayerPrefs::Reset() {
    auto& store = S();
    store.entries.clear();
    store.kept = Json::object();
    store.file.clear();
    store.lock.Release();
    store.loaded = false;
    store.dirty = false;
    store.readOnly = false;
    store.savingDisabled = false;
}

std::filesystem::path PlayerPrefs::FilePath() { return Loaded().file; }

}  // namespace Ink
