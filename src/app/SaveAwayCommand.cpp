/*
 * Checks the seconds given, opens the save store of the chosen data folder and writes a time stamp
 * that lies that far in the past. Nothing is written until the words are valid, the folder lock is
 * held (if the folder exists) and the store is known to be writable. Each refusal prints one
 * message and returns its own exit code.
 */
#include "app/SaveAwayCommand.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "economy/UpgradeManager.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"

namespace InkApp {

namespace {
// Ten years of 365 days, 315360000 seconds; leap days are not counted.
constexpr int64_t MAX_SECONDS = int64_t{10} * 365 * 24 * 3600;
}

bool SaveAwayCommand::Matches(const std::vector<std::string>& args) {
    return args.size() >= 2 && args[0] == "save" && args[1] == "away";
}

int SaveAwayCommand::Run(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                         std::ostream& err) {
    // Stays -1 for a wrong number of words, so that case and a failed parse share the range check
    // below.
    int64_t seconds = -1;
    if (args.size() == 3) {
        const std::string& text = args[2];
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The whole word must be used up: "7200s" stops at the "s" and is refused, and a number
        // too large for 64 bits sets ec.
        if (ec != std::errc() || p != text.data() + text.size()) seconds = -1;
    }
    if (seconds < 0 || seconds > MAX_SECONDS) {
        err << "inkconvoy: 'save away' takes the seconds away, a whole number from 0 to " << MAX_SECONDS
            << " (e.g. save away 7200); see --help\n";
        return 2;
    }
    // This must come before the store is initialised and the lock is taken, as both are meant for
    // this folder.
    if (!dataDir.empty()) Ink::DataFolder::SetPath(dataDir);
    TamCore::SaveData::SaveDataManager store;
    TamGameplay::ProjectSaveDataInterface buckets;
    store.Initialise(&buckets);
    // Under a running game the stamp would never reach the file: say so instead of claiming it.
    std::error_code ec;
    if (std::filesystem::is_directory(Ink::DataFolder::Path(), ec) && !Ink::PlayerPrefs::HoldFolderLock()) {
        err << "inkconvoy: another instance is using the data folder " << Ink::DataFolder::Path().string()
            << "; quit it first; the away stamp was not set\n";
        return 1;
    }
    if (Ink::PlayerPrefs::SavingDisabled()) {
        err << "inkconvoy: the save store in " << Ink::DataFolder::Path().string()
            << " cannot be read, so it is not written; the away stamp was not set\n";
        return 1;
    }
    // With a current time of 1700000000 and 7200 seconds, the stamp is 1699992800.
    const int64_t stamp = TamGameplay::UpgradeManager::CurrentUnixTime() - seconds;
    store.SetLong(TamGameplay::UpgradeManager::TIME_STAMP_KEY, stamp);
    if (!store.Save()) {
        err << "inkconvoy: the save store in " << Ink::DataFolder::Path().string() << " could not be written\n";
        return 1;
    }
    out << "Away stamp set to " << stamp << " (" << seconds << " s ago); the next start offers offline earnings.\n";
    return 0;
}

}  // namespace InkApp
