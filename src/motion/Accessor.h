#pragma once
// A singleton exposing a list and a persisted current index into it. C is the concrete accessor
// class, T the element type.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/MonoSingleton.h"
#include "motion/AccessorIndexStore.h"
#include "motion/ListExtensions.h"

namespace TamGameplay {

template <class C, class T>
class Accessor : public TamCore::Utils::MonoSingleton<C> {
public:
    std::vector<T> m_list;
    bool m_clamp = false;
    bool m_loop = true;
    int32_t m_loopLastX = -1;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_clamp", &Accessor::m_clamp).Field("m_loop", &Accessor::m_loop).Field("m_loopLastX", &Accessor::m_loopLastX);
    }

    /// The element for index: wrapped when looping (over the whole list, or the last m_loopLastX
    /// elements past the end), else clamped to the last one when m_clamp. An index that still
    /// falls outside the list (or an empty list) asserts in debug and gives a default value.
    T Get(int index) const {
        const int n = static_cast<int>(m_list.size());
        if (m_loop) {
            // Only −1 and values from 1 are meaningful; anything else wraps over the whole list.
            const bool tail = m_loopLastX >= 1;
            if (!tail && n > 0) index %= n;
            if (tail && index > n - 1) {
                // Repeated subtraction in one step, so a huge index costs nothing.
                int64_t over = static_cast<int64_t>(index) - (n - 1);
                int64_t steps = (over + m_loopLastX - 1) / m_loopLastX;
                index = static_cast<int>(static_cast<int64_t>(index) - steps * m_loopLastX);
            }
            index = std::clamp(index, 0, std::max(n - 1, 0));
        } else if (m_clamp) {
            index = std::min(index, n - 1);
        }
        assert(index >= 0 && index < n && "Accessor::Get: index outside the list; fill the list or clamp");
        if (index < 0 || index >= n) return T{};
        return m_list[static_cast<size_t>(index)];
    }
    /// Get(GetIndex(0)).
    T GetCurrent() const { return Get(GetIndex(0)); }
    /// A uniformly drawn element (default value for an empty list).
    T GetRandom() const { return ListExtensions::GetRandom(m_list); }
    /// The persisted index, defaultValue when none is stored.
    int GetIndex(int defaultValue = 0) const {
        return AccessorIndexStore::GetInt(m_useBuckets, m_saveKey, m_saveSubKey, defaultValue);
    }
    void SetIndex(int value) { AccessorIndexStore::SetInt(m_useBuckets, m_saveKey, m_saveSubKey, value); }
    /// Sets the index to GetIndex(0) + increment (wrapping).
    void IncrementIndex(int increment = 0) {
        SetIndex(static_cast<int>(static_cast<uint32_t>(GetIndex(0)) + static_cast<uint32_t>(increment)));
    }
    /// The elements.
    const std::vector<T>& GetList() const { return m_list; }
    /// Where the index is kept, as read at initialisation.
    const std::string& SaveKey() const { return m_saveKey; }
    const std::string& SaveSubKey() const { return m_saveSubKey; }
    bool UsesBuckets() const { return m_useBuckets; }

protected:
    /// Key of the persisted index (default: the empty string).
    virtual std::string SetIndexSaveKey() { return {}; }
    /// Sub-key of the persisted index (default: the empty string).
    virtual std::string SetIndexSaveSubKey() { return {}; }
    /// True to keep the index in the bucket store rather than the local settings store.
    virtual bool UseBuckets() { return false; }

    /// Reads the storage keys once; subclasses overriding Init call this first.
    void Init() override {
        m_saveKey = SetIndexSaveKey();
        m_saveSubKey = SetIndexSaveSubKey();
        m_useBuckets = UseBuckets();
    }

    /// Takes the list itself.
    void SetList(std::vector<T> list) { m_list = std::move(list); }
    /// Copies count items into a new list.
    void SetList(const T* items, size_t count) { m_list.assign(items, items + count); }
    /// Appends the items (or the item) at the end.
    void Add(const std::vector<T>& items) { m_list.insert(m_list.end(), items.begin(), items.end()); }
    void Add(const T& item) { m_list.push_back(item); }
    /// Removes the first occurrence of each item.
    void Remove(const std::vector<T>& items) {
        for (const T& item : items) Remove(item);
    }
    void Remove(const T& item) {
        auto it = std::find(m_list.begin(), m_list.end(), item);
        if (it != m_list.end()) m_list.erase(it);
    }

    std::string m_saveKey;
    std::string m_saveSubKey;
    bool m_useBuckets = false;
};

}  // namespace TamGameplay
