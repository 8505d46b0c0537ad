#pragma once
#include "services/CanopyAnalytics.h"
#include "services/CanopyAudio.h"
#include "services/CanopyCore.h"
#include "services/CanopyGameCore.h"
#include "services/CanopyHaptics.h"
#include "services/SaveDataInterface.h"

namespace TamCore {

/// The studio services' static facade. Initialise starts them: the save store loads every bucket
/// (studio buckets, then the project's), the progress store reads its two ints, and a persistent
/// "Canopy" object hosts the pause and quit hooks that save. Any access object starts the services
/// with the game's buckets when nothing started them yet. Main thread only.
class Canopy {
public:
    Canopy() = delete;

    /// Starts the services with project's buckets (null: the game's ProjectSaveDataInterface).
    /// Call once, after Ink::DataFolder::SetPath; later calls only re-create the hook object when
    /// an engine reset removed it.
    static void Initialise(SaveData::SaveDataInterface* project = nullptr);
    static bool IsInitialised();
    /// Forgets every service without saving (tests, and before starting again on another data folder).
    static void Shutdown();

    static CanopyCore& Core();
    static CanopyAudio& Audio();
    static CanopyHaptics& Haptics();
    static CanopyAnalytics& Analytics();
    static CanopyGameCore& GameCore();
};

/// The persistent component behind the save hooks: saves on pause (not on resume) and on quit.
class CanopyHost : public Ink::Component {
public:
    static constexpr const char* OBJECT_NAME = "Canopy";
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace TamCore
