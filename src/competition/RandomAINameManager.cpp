/*
 * Hands out opponent names from two lists in one process-wide pool, built from the tables on first
 * use. Both getters go through Next, which reads at the shared cursor and moves it on, so a call
 * for one list also changes what the other returns next. ShuffleList, AddName and the clear
 * methods change the lists but leave the cursor alone.
 */
#include "competition/RandomAINameManager.h"

#include <utility>

#include "engine/base/Random.h"

namespace TamGameplay {

namespace {
struct NamePool {
    int32_t m_currentIndex = 0;
    std::vector<std::string> m_nameList = RandomAINameManager::BuiltInNames();
    std::vector<std::string> m_nameListRestricted = RandomAINameManager::BuiltInNamesRestricted();
};

NamePool& Pool() {
    static NamePool pool;
    return pool;
}

void Shuffle(std::vector<std::string>& list) {
    for (int k = static_cast<int>(list.size()) - 1; k > 0; --k) {
        // The draw includes k itself, so an entry may stay in place. A list of n names uses n - 1
        // draws.
        int r = Ink::Random::Range(0, k + 1);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(r)]);
    }
}
}  // namespace

void RandomAINameManager::ShuffleList(int newSeed) {
    // Zero or a negative seed keeps the generator's current state.
    if (newSeed > 0) Ink::Random::InitState(static_cast<uint32_t>(newSeed));
    Shuffle(Pool().m_nameList);
    Shuffle(Pool().m_nameListRestricted);
}

std::string RandomAINameManager::Next(const std::vector<std::string>& list) {
    NamePool& pool = Pool();
    // Returns before the cursor is touched, so asking an empty list does not disturb the other
    // one.
    if (list.empty()) return {};
    // The cursor is shared: after reading the longer list it may lie past this one's end.
    if (pool.m_currentIndex < 0 || static_cast<size_t>(pool.m_currentIndex) >= list.size()) pool.m_currentIndex = 0;
    std::string name = list[static_cast<size_t>(pool.m_currentIndex)];
    if (static_cast<size_t>(++pool.m_currentIndex) >= list.size()) pool.m_currentIndex = 0;
    return name;
}

std::string RandomAINameManager::GetRandomName() { return Next(Pool().m_nameList); }
std::string RandomAINameManager::GetRandomNameRestricted() { return Next(Pool().m_nameListRestricted); }

void RandomAINameManager::AddName(const std::string& name, bool includeRestricted) {
    Pool().m_nameList.push_back(name);
    if (includeRestricted) Pool().m_nameListRestricted.push_back(name);
}

void RandomAINameManager::AddNames(const std::vector<std::string>& names, bool includeRestricted) {
    for (const std::string& name : names) AddName(name, includeRestricted);
}

void RandomAINameManager::ClearRestricted() { Pool().m_nameListRestricted.clear(); }
void RandomAINameManager::ClearNonRestriced() { Pool().m_nameList.clear(); }

// Refers to the live list, so a later AddName, shuffle or reset changes what the caller sees and
// can invalidate its iterators.
const std::vector<std::string>& RandomAINameManager::NameList() { return Pool().m_nameList; }
const std::vector<std::string>& RandomAINameManager::NameListRestricted() { return Pool().m_nameListRestricted; }
int32_t RandomAINameManager::CurrentIndex() { return Pool().m_currentIndex; }

void RandomAINameManager::ResetToBuiltIn() { Pool() = NamePool{}; }

}  // namespace TamGameplay
