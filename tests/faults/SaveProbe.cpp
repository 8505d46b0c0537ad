// A process that saves the store in a loop, for the kill tests: "write DIR" saves generation
// after generation of values spread over several buckets and prints each generation once its
// save returned; "check DIR" loads the store and prints the generation every bucket holds, or
// fails when the buckets disagree.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/BucketGameplay.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"
#include "services/StudioBuckets.h"

using TamCore::SaveData::SaveDataManager;
using TamCore::SaveData::StudioBuckets;

namespace {

const char* const TEXT_KEY = "sample_ley";  // declared by the game's gameplay bucket

int Generation(SaveDataManager& store, bool& consistent) {
    int level = store.GetInt(StudioBuckets::PROGRESS_LEVEL_KEY, 0);
    int stage = store.GetInt(StudioBuckets::PROGRESS_STAGE_KEY, 0);
    std::string text = store.GetString(TEXT_KEY, "v0");
    consistent = level == stage && text == "v" + std::to_string(level);
    if (!consistent)
        std::fprintf(stderr, "mixed store: level %d, stage %d, text %s\n", level, stage, text.c_str());
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: ink_save_probe write|check DIR\n");
        return 2;
    }
    Ink::Log::SetMinimumLevel(Ink::LogLevel::Error);
    Ink::DataFolder::SetPath(argv[2]);
    Ink::PlayerPrefs::Load((Ink::DataFolder::Path() / Ink::PlayerPrefs::FILE_NAME).string());
    TamGameplay::ProjectSaveDataInterface project;
    SaveDataManager store;
    store.Initialise(&project);
    bool consistent = false;
    int generation = Generation(store, consistent);
    if (std::strcmp(argv[1], "check") == 0) {
        std::printf("%d\n", generation);
        return consistent ? 0 : 1;
    }
    for (int i = generation + 1;; ++i) {
        store.SetInt(StudioBuckets::PROGRESS_LEVEL_KEY, i);
        store.SetInt(StudioBuckets::PROGRESS_STAGE_KEY, i);
        store.SetString(TEXT_KEY, "v" + std::to_string(i));
        if (!store.Save()) {
            std::fprintf(stderr, "save %d failed\n", i);
            return 1;
        }
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
