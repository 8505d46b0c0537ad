// The shop badges' checks on a balance change (CanAffordAnyRandomUnlock and
// FindMostExpensiveAffordableItem) with 200 items in 4 categories, half of them owned; every
// random item but the last of each category owned, so the random scans run to the end.
// Goal: both checks together under 0.05 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/LocalBank.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "rewards/ObjectCustomisationManager.h"
#include "services/Canopy.h"

using namespace TamGameplay;

namespace {

// The category count also sets the item layout: item i goes to category i % 4 and odd items are
// random unlocks, so categories 1 and 3 hold only random items, 0 and 2 only priced ones.
constexpr int CATEGORIES = 4;
constexpr int ITEMS = 200;

struct Shop {
    std::filesystem::path folder;
    std::unique_ptr<Ink::Prefab> managers;
    ObjectCustomisationManager* model = nullptr;
    LocalBank* bank = nullptr;

    void Write(const std::string& path, const nlohmann::json& content) {
        const auto file = folder / "assets" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before anything loads it.
        std::ofstream(file) << content.dump();
    }

    Shop() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ink-rewards-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        Ink::DataFolder::SetPath(folder / "device");
        Ink::Resources::SetRoot((folder / "assets").string());
        TamCore::Canopy::Initialise();
        nlohmann::json categories = nlohmann::json::array(), items = nlohmann::json::array();
        for (int c = 0; c < CATEGORIES; ++c) {
            const std::string id = "cat" + std::to_string(c);
            // The braces {100, 250} become a JSON array, because nlohmann makes an object only of
            // pairs that start with a string.
            Write("Cat/" + id, {{"type", "ObjectCustomisationCategoryData"}, {"clientID", id},
                                {"randomUnlockPrices", {100, 250}}});
            categories.push_back("Cat/" + id);
        }
        for (int i = 0; i < ITEMS; ++i) {
            const std::string id = "item" + std::to_string(i);
            Write("Item/" + id, {{"type", "ObjectCustomisationItemData"}, {"clientID", id},
                                 {"category", "Cat/cat" + std::to_string(i % CATEGORIES)}, {"price", 50 + 7 * i},
                                 {"isRandomUnlock", i % 2 == 1}, {"isDefault", i < CATEGORIES}});
            items.push_back("Item/" + id);
        }
        managers = std::make_unique<Ink::Prefab>("Bench/Managers", nlohmann::json{
            {"name", "Managers"},
            {"components", {{{"type", "ObjectCustomisationManager"}, {"m_categoryOrder", categories},
                             {"m_itemsOrder", items}}}}});
        bank = Ink::GameObject::Create("Bank")->AddComponent<LocalBank>();
        // By now the asset files named in both order lists are written and the bank exists; one
        // frame then passes before the manager is fetched.
        Ink::Instantiate(managers.get());
        Ink::Engine::Tick(1.f / 60.f);
        model = ObjectCustomisationManager::Instance();
        for (int i = 0; i < ITEMS; ++i) {
            const bool lastRandomOfCategory = i % 2 == 1 && i + 2 * CATEGORIES > ITEMS;
            // Even items are owned when divisible by 4, which is all of category 0. Odd items are
            // owned up to 191; 193, 195, 197 and 199 stay locked, since 193 + 8 > 200.
            if (i % 2 == 0 ? i % 4 == 0 : !lastRandomOfCategory)
                model->UnlockCustomisationWithClientID("item" + std::to_string(i), false);
        }
        bank->OverrideMoney(1000);
    }
    ~Shop() {
        // The engine and settings are reset while the folder still exists. The prefab outlives
        // this body, as members are destroyed after it. The error_code overload keeps a failed
        // removal from throwing out of a destructor.
        TamCore::Canopy::Shutdown();
        Ink::Engine::Reset();
        Ink::PlayerPrefs::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_BadgeChecks(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the shop is built once, outside the timed loop.
    static Shop shop;
    int64_t money = 1000;
    for (auto _ : state) {
        // A balance change as the badges see it: the new balance, then both questions.
        shop.bank->OverrideMoney(money = money == 1000 ? 1001 : 1000);
        benchmark::DoNotOptimize(shop.model->CanAffordAnyRandomUnlock());
        benchmark::DoNotOptimize(shop.model->FindMostExpensiveAffordableItem());
    }
    // The rate flag divides by seconds and the invert flag flips the result: 10,000 iterations in
    // 0.2 s give 10 / 0.2 = 50, shown as 0.02 ms.
    state.counters["ms_per_check"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["items"] = ITEMS;
}
BENCHMARK(BM_BadgeChecks);

}  // namespace

BENCHMARK_MAIN();
