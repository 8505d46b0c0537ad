/*
 * Carries out "save dump" and "save reset" on the game's data folder. Run checks the two words,
 * points Ink::DataFolder at the given folder, then hands over to DumpText or Reset, both of which
 * take their paths from that shared setting. A dump loads the settings store read-only, then
 * decodes each bucket's text into JSON that names the kind of every value. A reset works on files
 * instead: it gathers those the game keeps, takes the folder lock, asks unless told yes, and
 * deletes them. Results go to out and complaints to err, so a dump can be piped as JSON.
 */
#include "services/SaveCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/BucketText.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"
#include "services/SaveJsonReader.h"
#include "services/StudioBuckets.h"

namespace TamCore {

namespace {

using Json = nlohmann::ordered_json;
using SaveData::SaveValue;

// Floats print as their shortest text, not as the longer double they widen to.
double ShortestDouble(float v) {
    // A direct cast of 0.1f would print as 0.10000000149011612; going through the text "0.1" gives
    // the double that prints as 0.1. 32 characters hold the shortest form of any float.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0.0;
    std::from_chars(text, end, d);
    return d;
}

// Declared ahead because Typed and Plain call each other, one round for each level of nesting.
Json Plain(const SaveValue& v);

// Wraps a value with its kind, since JSON alone cannot tell an Int 5 from a Long 5. The ordered
// JSON type keeps "kind" ahead of "value" in the output.
Json Typed(const SaveValue& v) {
    Json entry;
    entry["kind"] = SaveValue::KindName(v.GetKind());
    entry["value"] = Plain(v);
    return entry;
}

Json Plain(const SaveValue& v) {
    switch (v.GetKind()) {
        case SaveValue::Kind::Null: return nullptr;
        case SaveValue::Kind::Bool: return v.AsBool();
        case SaveValue::Kind::Int: return v.AsInt();
        case SaveValue::Kind::Long: return v.AsLong();
        case SaveValue::Kind::Float: return ShortestDouble(v.AsFloat());
        case SaveValue::Kind::String: return v.AsString();
        case SaveValue::Kind::Array: {
            // Elements go through Typed, not Plain, so nested values keep their kind too.
            Json a = Json::array();
            for (const SaveValue& e : v.AsArray()) a.push_back(Typed(e));
            return a;
        }
        case SaveValue::Kind::Object: {
            Json o = Json::object();
            for (const auto& [k, e] : v.AsObject()) o[k] = Typed(e);
            return o;
        }
    }
    return nullptr;
}

// True only when the outer JSON has a "compressed" member that is the bool true; a 1 or the text
// "true" does not count.
bool IsCompressedForm(const std::string& text) {
    SaveValue outer;
    if (!SaveData::SaveJsonReader::Read(text, outer, nullptr)) return false;
    const SaveValue* compressed = outer.FindMember("compressed");
    return compressed && compressed->GetKind() == SaveValue::Kind::Bool && compressed->AsBool();
}

// Describes one bucket from the settings already loaded. A missing key and an empty text both give
// "nothing", and the form is examined only after the text has been read successfully. "values" is
// written in every case, from whatever the table holds by then.
Json DumpBucket(const std::string& name) {
    Json bucket;
    const std::string text = Ink::PlayerPrefs::GetString(name, "");
    SaveData::SaveTable table;
    std::string why;
    if (text.empty()) bucket["stored"] = "nothing";
    else if (!SaveData::BucketText::Read(text, table, &why)) bucket["stored"] = "unreadable: " + why;
    else bucket["stored"] = IsCompressedForm(text) ? "compressed" : "plain (older form)";
    const std::string backup = name + SaveData::SaveDataManager::UNREADABLE_SUFFIX;
    if (Ink::PlayerPrefs::HasKey(backup)) bucket["unreadable_copy_kept_under"] = backup;
    Json values = Json::object();
    for (const auto& [key, value] : table) values[key] = Typed(value);
    bucket["values"] = std::move(values);
    return bucket;
}

// Builds the bucket objects just to ask for their keys. Studio buckets come before the project's,
// and the dump lists them in that order.
std::vector<std::string> BucketNames() {
    std::vector<std::unique_ptr<SaveData::BucketBase>> buckets;
    SaveData::StudioBuckets::Create(buckets);
    TamGameplay::ProjectSaveDataInterface project;
    project.CreateProjectBuckets(buckets);
    std::vector<std::string> names;
    for (const auto& b : buckets) names.push_back(b->GetBucketKey());
    return names;
}

// Every file the game writes in the data folder: the settings store with its set-aside copies and
// half-written temps, the analytics log, recorded ghosts and unit-test results. Nothing else there.
std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    auto add = [&](const fs::path& path) {
        // The link test comes first because exists follows links: a dangling link would report
        // false and be left behind.
        std::error_code e;
        if (fs::is_symlink(path, e) || fs::exists(path, e)) files.push_back(path);
    };
    auto addMatching = [&](const fs::path& dir, const std::string& prefix, const std::string& suffix) {
        // A folder that is missing or cannot be opened sets e, so the loop adds nothing and no
        // exception is thrown.
        std::error_code e;
        std::vector<fs::path> found;
        for (auto it = fs::directory_iterator(dir, e); !e && it != fs::directory_iterator(); it.increment(e)) {
            const std::string name = it->path().filename().string();
            // The length test stops prefix and suffix from sharing characters: "Track_l" and
            // ".bytes" need at least 13. An empty suffix matches every name.
            if (name.size() >= prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 && !it->is_directory(e))
                found.push_back(it->path());
        }
        // Directory order is unspecified; sorting keeps the listing and the deletion order stable.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    };
    const std::string store = Ink::PlayerPrefs::FILE_NAME;
    add(folder / store);
    addMatching(folder, store + ".corrupt-", "");
    addMatching(folder, Ink::AtomicFile::TempPath(folder / store).filename().string(), "");
    add(folder / "analytics.jsonl");
    addMatching(folder / "Resources" / "GhostData", "Track_l", ".bytes");
    addMatching(folder / "TamTools" / "tmp", "TamselUnitTestResults_", ".json");
    return files;
}

// Returns 0 when there is nothing to delete, the player declines or everything is deleted; 1 when
// the folder is in use, no answer arrives or a deletion fails.
int Reset(bool yes, std::istream& in, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const fs::path folder = Ink::DataFolder::Path();
    const std::vector<fs::path> files = KeptFiles(folder);
    if (files.empty()) {
        out << "Nothing the game keeps is in " << folder.string() << "; nothing to delete.\n";
        return 0;
    }
    // A running game would write its store back over the deletion, or lose its own files under it.
    Ink::FolderLock lock;
    std::string why;
    if (lock.Acquire(folder, why) == Ink::FolderLock::Result::HeldElsewhere) {
        err << "inkconvoy: another instance is using the data folder " << folder.string()
            << "; quit it first; nothing was deleted\n";
        return 1;
    }
    out << "The game keeps these files in " << folder.string() << ":\n";
    for (const fs::path& file : files) out << "  " << file.lexically_relative(folder).string() << "\n";
    if (!yes) {
        out << "Delete all saved progress and settings (every file above)? [y/N] " << std::flush;
        std::string answer;
        // End of input is an error, unlike an empty line, which counts as "no" and returns 0.
        if (!std::getline(in, answer)) {
            out << "\n";
            err << "inkconvoy: no answer on standard input; kept the save store (pass --yes to delete without asking)\n";
            return 1;
        }
        if (answer != "y" && answer != "Y" && answer != "yes" && answer != "YES" && answer != "Yes") {
            out << "Kept the save store.\n";
            return 0;
        }
    }
    // One failure does not end the loop; the remaining files are still tried.
    int failed = 0;
    for (const fs::path& file : files) {
        std::error_code ec;
        if (fs::remove(file, ec) && !ec) {
            out << "Deleted " << file.string() << "\n";
            continue;
        }
        err << "inkconvoy: cannot delete " << file.string() << ": " << ec.message() << "\n";
        ++failed;
    }
    // Folders the game made for those files go too once empty; a folder holding anything else stays.
    for (const fs::path& dir : {folder / "Resources" / "GhostData", folder / "Resources", folder / "TamTools" / "tmp",
                                folder / "TamTools"}) {
        // Children are listed before parents, so "Resources" can already be empty when its turn
        // comes after "GhostData".
        std::error_code ec;
        if (fs::is_directory(dir, ec) && fs::is_empty(dir, ec)) fs::remove(dir, ec);
    }
    Ink::PlayerPrefs::Reset();
    return failed == 0 ? 0 : 1;
}

}  // namespace

std::string SaveCommand::DumpText(std::string& problem) {
    const std::filesystem::path file = Ink::DataFolder::Path() / Ink::PlayerPrefs::FILE_NAME;
    // Looking never changes anything: a corrupt file stays where and as it is.
    const bool readable = Ink::PlayerPrefs::LoadReadOnly(file, problem);
    Json root;
    root["file"] = file.string();
    if (!readable) root["unreadable"] = problem;
    Json buckets = Json::object();
    for (const std::string& name : BucketNames()) buckets[name] = DumpBucket(name);
    root["buckets"] = std::move(buckets);
    // Invalid UTF-8 in a stored string is replaced; the default handler would throw and lose the
    // whole dump.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

int SaveCommand::Run(const std::vector<std::string>& args, const std::string& dataDir, bool yes) {
    return Run(args, dataDir, yes, std::cin, std::cout, std::cerr);
}

int SaveCommand::Run(const std::vector<std::string>& args, const std::string& dataDir, bool yes, std::istream& in,
                     std::ostream& out, std::ostream& err) {
    // Exit code 2 is kept for wrong usage, apart from 1 for a command that failed.
    if (args.size() != 2 || args[0] != "save" || (args[1] != "dump" && args[1] != "reset")) {
        err << "inkconvoy: the save command is 'save dump' or 'save reset'; see --help\n";
        return 2;
    }
    if (!dataDir.empty()) Ink::DataFolder::SetPath(dataDir);
    if (args[1] == "reset") return Reset(yes, in, out, err);
    std::string problem;
    out << DumpText(problem);
    // Only a problem with the store file changes the exit code; an unreadable bucket shows up just
    // in its "stored" entry.
    if (problem.empty()) return 0;
    err << "inkconvoy: the save store " << (Ink::DataFolder::Path() / Ink::PlayerPrefs::FILE_NAME).string()
        << " cannot be read whole (" << problem << "); what could be read is shown, and the file was left as it is\n";
    return 1;
}

}  // namespace TamCore
