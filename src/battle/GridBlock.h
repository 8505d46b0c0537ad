#pragma once
#include <vector>

#include "engine/core/Component.h"

/// Authoring aid: collects stroke points and marks the stroke's direction with a small cylinder.
class GridBlock : public Ink::Component {
public:
    std::vector<Ink::Vector3> m_collisionPoint;

    /// Appends a world point.
    void AddPoints(Ink::Vector3 point);
    /// dir = last point − first point; places a marker at the points' mean along dir. False
    /// (dir zero, no marker) when no point was added.
    bool GetDir(Ink::Vector3& dir);
};
