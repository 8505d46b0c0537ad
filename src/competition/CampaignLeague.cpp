/*
 * Init restores the player's totals and the league seed from the settings store, then Build
 * derives names, starting points and gains from that seed and makes the entries under an inactive
 * holder. EnsureBuilt wakes the holder once, and on each call Apply recomputes the scores and asks
 * the ranking to sort. m_names, m_opponents and m_entries are parallel: index k is the same
 * opponent in each, so they must be filled in the same order.
 */
#include "competition/CampaignLeague.h"

#include <algorithm>
#include <array>
#include <limits>
#include <random>

#include "competition/RandomAINameManager.h"
#include "competition/RankedPlayer.h"
#include "competition/RankingManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TamGameplay {

INK_REGISTER_TYPE(CampaignLeague);

namespace {
// 0 Latin, 1 Chinese, 2 kana, 3 Hangul, 4 anything else.
int ScriptOf(const std::string& name) {
    if (name.empty()) return 4;
    const auto c0 = static_cast<unsigned char>(name[0]);
    if (c0 >= 0xE0 && name.size() >= 3) {
        // Decodes a three-byte UTF-8 sequence: E4 B8 AD gives 0x4E2D, which falls in the first
        // range and returns 1.
        const uint32_t cp = ((c0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(name[1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(name[2]) & 0x3Fu);
        if (cp >= 0x4E00 && cp <= 0x9FFF) return 1;
        if (cp >= 0x3040 && cp <= 0x30FF) return 2;
        if (cp >= 0xAC00 && cp <= 0xD7AF) return 3;
    }
    return c0 < 0x80 ? 0 : 4;
}
}  // namespace

void CampaignLeague::Init() {
    m_points = std::max(Ink::PlayerPrefs::GetInt(POINTS_KEY, 0), 0);
    m_wins = std::max(Ink::PlayerPrefs::GetInt(WINS_KEY, 0), 0);
    if (!Ink::PlayerPrefs::HasKey(SEED_KEY)) {
        // Its own generator: the shared one drives the battle and must not move.
        Ink::PlayerPrefs::SetInt(SEED_KEY, static_cast<int>(std::random_device{}() & 0x7FFFFFFF));
    }
    Build();
}

void CampaignLeague::EnsureBuilt() {
    // The entries exist since Build, so the first call only wakes them; later calls just refresh
    // points.
    if (!m_built) {
        m_built = true;
        if (Ink::GameObject* holder = m_holder.Get()) holder->SetActive(true);
    }
    Apply();
}

void CampaignLeague::Build() {
    std::mt19937 rng(static_cast<uint32_t>(Ink::PlayerPrefs::GetInt(SEED_KEY, 1)));
    std::vector<std::string> pool = RandomAINameManager::NameList();
    std::shuffle(pool.begin(), pool.end(), rng);
    const size_t want = static_cast<size_t>(std::max(m_opponentCount, 0));
    // One of each script first, then whatever comes.
    m_names.clear();
    std::array<bool, 4> seen{};
    for (const std::string& name : pool) {
        const int script = ScriptOf(name);
        if (m_names.size() >= want) break;
        if (script < 4 && !seen[static_cast<size_t>(script)]) {
            seen[static_cast<size_t>(script)] = true;
            m_names.push_back(name);
        }
    }
    // Fills the places the first pass left open. With 9 wanted and four scripts found, this adds
    // five; the search also drops names the pool repeats.
    for (const std::string& name : pool) {
        if (m_names.size() >= want) break;
        if (std::find(m_names.begin(), m_names.end(), name) == m_names.end()) m_names.push_back(name);
    }
    // The distribution needs lo <= hi, so swapped limits are put in order and negative ones become
    // 0.
    const int32_t lo = std::max(0, std::min(m_minGain, m_maxGain)), hi = std::max({0, m_minGain, m_maxGain});
    std::uniform_int_distribution<int32_t> gain(lo, hi);
    std::uniform_int_distribution<int32_t> jitter(0, std::max(m_baseStep / 2, 0));
    m_opponents.clear();
    // Braces evaluate left to right, so jitter is drawn before gain; changing the draw order would
    // turn a stored seed into a different league. With a step of 450, opponent 0 starts at 450 to
    // 675 and opponent 1 at 900 to 1125.
    for (size_t k = 0; k < m_names.size(); ++k)
        m_opponents.push_back({static_cast<int32_t>(k + 1) * std::max(m_baseStep, 0) + jitter(rng), gain(rng)});

    Ink::GameObject* holder = Ink::GameObject::Create("LeagueEntries", gameObject()->GetScene());
    holder->SetActive(false);
    holder->transform()->SetParent(transform(), false);
    m_holder = Ink::Ref<Ink::GameObject>(holder);
    auto make = [holder](const std::string& name, bool isPlayer) {
        Ink::GameObject* go = Ink::GameObject::Create(isPlayer ? "LeaguePlayer" : "LeagueOpponent", holder->GetScene());
        go->transform()->SetParent(holder->transform(), false);
        auto* entry = go->AddComponent<RankedPlayer>();
        // Set directly: the collation key is made when the holder wakes the entries.
        entry->m_name = name;
        entry->m_isPlayer = isPlayer;
        return Ink::Ref<RankedPlayer>(entry);
    };
    m_player = make(m_playerName, true);
    m_entries.clear();
    for (const std::string& name : m_names) m_entries.push_back(make(name, false));
}

void CampaignLeague::Apply() {
    constexpr int64_t MAX = std::numeric_limits<int32_t>::max();
    if (RankedPlayer* p = m_player.Get()) p->SetPoints(static_cast<int>(std::min(m_points, MAX)));
    // Points are derived afresh from the win count, not accumulated: base 500 and gain 100 after 3
    // wins give 800. The 64-bit product cannot overflow before the cap.
    for (size_t k = 0; k < m_entries.size(); ++k)
        if (RankedPlayer* e = m_entries[k].Get())
            e->SetPoints(static_cast<int>(std::min<int64_t>(m_opponents[k].base + int64_t{m_opponents[k].gain} * m_wins, MAX)));
    // Screens built this frame read the order at once.
    if (RankingManager::Exist()) RankingManager::Instance()->SortIfChanged();
}

void CampaignLeague::RecordFight(int32_t score, bool won) {
    // A negative score counts as 0. The running total is 64-bit, but its stored copy stops at the
    // 32-bit maximum.
    m_points += std::max(score, 0);
    if (won) ++m_wins;
    Ink::PlayerPrefs::SetInt(POINTS_KEY, static_cast<int>(std::min<int64_t>(m_points, std::numeric_limits<int32_t>::max())));
    Ink::PlayerPrefs::SetInt(WINS_KEY, m_wins);
    EnsureBuilt();
}

int CampaignLeague::PlayerPosition() {
    EnsureBuilt();
    const RankedPlayer* p = m_player.Get();
    return p ? p->GetPosition() : -1;
}

}  // namespace TamGameplay
