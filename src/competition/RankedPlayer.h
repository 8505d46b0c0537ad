#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace TamGameplay {

/// One competitor of the ranking (the player or a computer opponent): a display name and a
/// score. Joins RankingManager on creation and leaves it on destruction.
class RankedPlayer : public Ink::Component {
public:
    int32_t m_points = 0;
    std::string m_name;
    bool m_isPlayer = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_points", &RankedPlayer::m_points)
            .Field("m_name", &RankedPlayer::m_name)
            .Field("m_isPlayer", &RankedPlayer::m_isPlayer);
    }

    const std::string& Name() const { return m_name; }
    int32_t Points() const { return m_points; }
    bool IsPlayer() const { return m_isPlayer; }

    /// Sets name and player flag and zeroes the score; does not mark the ranking changed.
    void Init(const std::string& name, bool isPlayer);
    void ChangeName(const std::string& _name);
    const std::string& GetName() const { return m_name; }
    /// Adds to the score (wrapping at the 32-bit range) and marks the ranking changed.
    void AddPoints(int points);
    /// Overwrites the score and marks the ranking changed.
    void SetPoints(int points);
    /// Zeroes the score without marking the ranking changed.
    void Reset() { m_points = 0; }
    /// Index in the ranking of the last re-sort (registration order before one); -1 when not registered.
    int GetPosition() const;

    /// The name's collation key, made on first use after the name changes: sorting never collates
    /// twice, and a ranking that never compares names never loads the collation library.
    const std::string& SortKey() const;

    void Awake() override;
    void OnDestroy() override;

private:
    mutable std::string m_sortKey;
    mutable std::string m_sortKeyOf;  // the name m_sortKey was made from
    mutable bool m_hasSortKey = false;
};

}  // namespace TamGameplay
