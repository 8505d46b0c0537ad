// Cost of writing the save buckets to the settings store, per KB of table text, next to zlib's raw
// deflate of the same bytes (the floor any compressed format pays).
#include "engine/prefs/PlayerPrefs.h"
#include "services/BucketText.h"
#include "services/ProjectSaveDataInterface.h"
#include "services/SaveDataManager.h"
#include "services/SaveJsonWriter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace TamCore::SaveData;

namespace {

// A lower bound: Fill stops after the first pass that reaches it, so the text usually ends
// slightly larger.
constexpr size_t TARGET_BYTES = 10 * 1024;
const char* const KEYS[] = {"simple_bank_money", "upgrade_manager_upgrade", "unlocked_items", "current_cosmetic",
                            "best_score", "upgrade_decay"};

// Builds one filled store that the benchmarks share, with a snapshot of its table texts. The store
// is declared after the project object whose address it is given, so it is destroyed first.
struct Fixture {
    std::filesystem::path folder;
    TamGameplay::ProjectSaveDataInterface project;
    SaveDataManager store;
    std::vector<std::string> tableTexts;
    size_t tableBytes = 0;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ink-save-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        // The settings point at a file in a fresh, empty folder before the store starts, so
        // neither earlier saves nor earlier runs change the measured tables.
        Ink::PlayerPrefs::Load(folder / Ink::PlayerPrefs::FILE_NAME);
        store.Initialise(&project);
        Fill();
        // Taken once after filling. The deflate benchmark compresses exactly these texts, and
        // their summed size is the divisor for the per-KB figures, so the store's contents must
        // not change later.
        for (const auto& bucket : store.Buckets()) {
            if (bucket->Table().empty()) continue;
            tableTexts.push_back(SaveJsonWriter::WriteTable(bucket->Table()));
            tableBytes += tableTexts.back().size();
        }
    }
    ~Fixture() {
        Ink::PlayerPrefs::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A mix like the game's: counters, money, fractions, ids, and list holders, under item sub keys.
    void Fill() {
        // Each pass writes all the tables out again to measure them, which is slow but happens
        // only during setup.
        for (int i = 0; TotalBytes() < TARGET_BYTES; ++i) {
            const std::string sub = "_item_" + std::to_string(i);
            switch (i % 6) {
                // Thirteen digits, beyond 32 bits; i = 6 stores 1000000047514.
                case 0: store.SetLong(KEYS[0], 1000000000000LL + i * 7919LL, sub); break;
                case 1: store.SetInt(KEYS[1], i * 3, sub); break;
                // The quotes inside the text make the JSON writer escape characters.
                case 2: store.SetList(KEYS[2], std::vector<std::string>{"hat_" + std::to_string(i), "cape \"red\""}, sub); break;
                // The two escapes are one accented letter in UTF-8. The second ends at the t
                // because that is no hex digit; a letter from a to f there would be read as part
                // of it.
                case 3: store.SetString(KEYS[3], "cosm\xc3\xa9tique " + std::to_string(i), sub); break;
                case 4: store.SetFloat(KEYS[4], 0.37f * static_cast<float>(i), sub); break;
                // Here i is 5, 11, 17 and so on, so i % 4 switches between 1 and 3 and the values
                // alternate between true and false.
                case 5: store.SetBool("MUSIC_ENABLED", i % 4 == 1, sub); break;
            }
            if (i % 10 == 0) store.SetInt("progress_manager_level_index", i, sub);
        }
    }
    size_t TotalBytes() const {
        size_t n = 0;
        for (const auto& bucket : store.Buckets()) n += SaveJsonWriter::WriteTable(bucket->Table()).size();
        return n;
    }
    // Rewriting one value per bucket makes every filled bucket due for writing.
    void MarkAllChanged() {
        // Each first entry is set to the value it already has, so the contents, and with them
        // tableTexts and tableBytes, stay valid over any number of iterations.
        for (const auto& bucket : store.Buckets())
            if (!bucket->Table().empty()) bucket->Set(bucket->Table().begin()->first, bucket->Table().begin()->second);
    }
};

// Built on the first call, so whichever benchmark runs first pays for the setup before its timed
// loop starts.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void SetCounters(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["table_KB"] = static_cast<double>(bytes) / 1024.0;
}

void BM_WriteChangedBuckets(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Marking is inside the timed loop, so its one Set per filled bucket counts towards the
        // result; without it later passes would have no changed buckets to write.
        f.MarkAllChanged();
        f.store.WriteBuckets();
    }
    SetCounters(state, f.tableBytes);
}
BENCHMARK(BM_WriteChangedBuckets)->Unit(benchmark::kMicrosecond);

void BM_SaveWithFlushToDisk(benchmark::State& state) {
    Fixture& f = Shared();
    int i = 0;
    for (auto _ : state) {
        f.MarkAllChanged();
        // The rising number gives the settings themselves a new value on each pass. It goes
        // directly to the settings, not into a bucket, so tableBytes still fits.
        Ink::PlayerPrefs::SetInt("bench_counter", ++i);
        f.store.Save();
    }
    SetCounters(state, f.tableBytes);
}
BENCHMARK(BM_SaveWithFlushToDisk)->Unit(benchmark::kMicrosecond);

void BM_ZlibRawDeflateSameBytes(benchmark::State& state) {
    Fixture& f = Shared();
    std::string out;
    z_stream zs {};
    // Negative window bits select raw deflate, with no zlib header or checksum, over a 32 KB
    // window. The stream is set up once and only reset per text, which keeps its allocation out of
    // the timing.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    for (auto _ : state) {
        for (const auto& text : f.tableTexts) {
            deflateReset(&zs);
            // With room for deflateBound bytes, a single Z_FINISH call can complete. The resize
            // must come before next_out is set, since it may move the buffer.
            out.resize(deflateBound(&zs, static_cast<uLong>(text.size())));
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
            zs.avail_in = static_cast<uInt>(text.size());
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = static_cast<uInt>(out.size());
            deflate(&zs, Z_FINISH);
            benchmark::DoNotOptimize(out.data());
        }
    }
    deflateEnd(&zs);
    SetCounters(state, f.tableBytes);
}
BENCHMARK(BM_ZlibRawDeflateSameBytes)->Unit(benchmark::kMicrosecond);

// Prints the usual console output and also keeps one CPU time per benchmark function, which
// Summarise turns into per-KB figures after the run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; a single run stands for itself.
        for (const auto& run : runs) {
            // Other aggregates, such as mean and deviation, are passed over. A later entry for the
            // same function replaces the earlier one, so a median reported after its repetitions
            // wins.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                m_cpuMicros[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Summarise(size_t bytes) const {
        const double kb = static_cast<double>(bytes) / 1024.0;
        // A benchmark left out by a filter has no entry and counts as 0, so its line prints zero
        // and the ratio is skipped when the deflate time is missing.
        const auto at = [&](const char* name) {
            auto it = m_cpuMicros.find(name);
            return it == m_cpuMicros.end() ? 0.0 : it->second;
        };
        const double save = at("BM_WriteChangedBuckets"), flush = at("BM_SaveWithFlushToDisk"),
                     raw = at("BM_ZlibRawDeflateSameBytes");
        std::printf("\ntable text: %.1f KB\n", kb);
        // The times are in microseconds only because each benchmark here is registered with that
        // unit. For example, 400 µs over 10 KB is 400 / 1000 / 10 = 0.04 ms/KB.
        std::printf("write changed buckets: %.4f ms/KB CPU (goal < 0.05)\n", save / 1000.0 / kb);
        std::printf("save with flush:       %.4f ms/KB CPU\n", flush / 1000.0 / kb);
        std::printf("zlib raw deflate:      %.4f ms/KB CPU\n", raw / 1000.0 / kb);
        if (raw > 0) std::printf("ratio write / raw deflate: %.2f\n", save / raw);
    }

private:
    std::map<std::string, double> m_cpuMicros;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever remains is a mistyped or
    // foreign argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, which fills the reporter.
    reporter.Summarise(Shared().tableBytes);
    benchmark::Shutdown();
    return 0;
}
