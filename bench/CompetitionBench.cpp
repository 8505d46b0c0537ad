// Rankings and ghosts: re-sorting 200 ranked entries after score changes (goal: under 0.2 ms per
// dirty frame, collation keys made when names change), and loading a level's 50 one-minute
// ghost files, reported beside the file size per minute of recording.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "competition/GhostFile.h"
#include "competition/GhostManager.h"
#include "competition/RandomAINameManager.h"
#include "competition/RankedPlayer.h"
#include "competition/RankingManager.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/resources/TextResources.h"

using namespace TamGameplay;

namespace {

// Keeps its own clock around SortIfChanged alone. The time the library prints for an iteration
// also contains the score changes, so ms_per_dirty_frame is the figure to hold against the goal.
void BM_RankingResort200(benchmark::State& state) {
    Ink::Engine::Reset();
    std::vector<RankedPlayer*> entries;
    for (int i = 0; i < 200; ++i) {
        auto* entry = Ink::GameObject::Create("Entry")->AddComponent<RankedPlayer>();
        entry->Init(RandomAINameManager::GetRandomName(), i == 0);
        entries.push_back(entry);
    }
    RankingManager* manager = RankingManager::Instance();
    // Gets the first sort of the new entries out of the way, so the loop measures re-sorting only.
    manager->SortIfChanged();
    // A fixed seed makes the draws of entries and points repeat from run to run. The same entry
    // can be drawn twice in a frame, so ten draws may touch fewer than ten entries.
    Ink::Random::InitState(3);
    double seconds = 0.0;
    for (auto _ : state) {
        // A busy frame: ten scores move (many ties stay, so names decide often).
        for (int k = 0; k < 10; ++k) entries[static_cast<size_t>(Ink::Random::Range(0, 200))]->AddPoints(Ink::Random::Range(0, 3));
        auto start = std::chrono::steady_clock::now();
        manager->SortIfChanged();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_dirty_frame"] = seconds * 1000.0 / static_cast<double>(state.iterations());
    Ink::Engine::Reset();
}
BENCHMARK(BM_RankingResort200);

/// One minute at 30 frames per second along a bumpy road, an event and a data item every 2 s.
GhostData MinuteGhost(int seed) {
    Ink::Random::Generator rng(static_cast<uint32_t>(seed + 1));
    GhostData data;
    data.m_frameRate = 30.f;
    data.m_recordingTime = 60.f + rng.Range(0.f, 5.f);
    Ink::Vector3 p{0.f};
    for (int i = 0; i < 1800; ++i) {
        GhostFrame frame;
        p += Ink::Vector3(rng.Range(0.05f, 0.2f), rng.Range(-0.02f, 0.02f), 0.f);
        frame.position = p;
        frame.rotation = Ink::Quat::Euler(0.f, 0.f, rng.Range(-8.f, 8.f));
        // True on the last frame of each 2 s block, 30 times in all. The event bit cycles through
        // 1, 2 and 4: frame 59 gives 1, frame 119 gives 2, frame 179 gives 4, and frame 239 gives
        // 1 again.
        if (i % 60 == 59) {
            frame.events = 1u << (i / 60 % 3);
            frame.metadata = std::make_shared<std::vector<GhostMetadata>>(std::vector<GhostMetadata>{{0, p}});
        }
        data.m_frames.push_back(frame);
    }
    return data;
}

void BM_LoadFiftyMinuteGhosts(benchmark::State& state) {
    Ink::Engine::Reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "ink-ghost-bench-XXXXXX").string();
    // mkdtemp creates the folder and writes its final name over the X characters, which is why the
    // pattern is a modifiable string.
    std::filesystem::path folder = ::mkdtemp(pattern.data());
    // Must come before WriteFolder is used, so that the ghosts are written to and loaded from the
    // temporary folder.
    Ink::DataFolder::SetPath(folder);
    GhostManager* ghosts = GhostManager::Instance();
    std::filesystem::create_directories(GhostManager::WriteFolder());
    double bytes = 0.0;
    for (int g = 0; g < 50; ++g) {
        GhostData data = MinuteGhost(g);
        data.m_fileName = GhostManager::GhostName("B", g);
        std::string text = GhostFile::Write(data);
        bytes += static_cast<double>(text.size());
        std::string error;
        Ink::AtomicFile::Write(GhostManager::WriteFolder() / (data.m_fileName + ".bytes"), text, error);
    }
    int loaded = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The last pass's result is reported as ghosts_loaded, so a load that finds fewer than
        // fifty shows up beside the timing.
        loaded = ghosts->BuildFileNamesForLevel("B", GhostManager::CompareType::TIME);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ghosts_loaded"] = loaded;
    state.counters["file_kb_per_minute"] = bytes / 50.0 / 1024.0;
    // Seconds over all iterations, divided by the fifty files and the iterations: 2 s over 10
    // iterations is 4 ms per ghost.
    state.counters["ms_per_ghost"] = seconds * 1000.0 / 50.0 / static_cast<double>(state.iterations());
    // The engine, the text roots and the data folder are reset first, and the directory is deleted
    // last, once they no longer refer to it.
    Ink::Engine::Reset();
    Ink::TextResources::ClearRoots();
    Ink::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadFiftyMinuteGhosts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
