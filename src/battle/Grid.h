#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

/// Authoring aid: fills a rectangle of copies of one collider block before the first frame.
class Grid : public Ink::Component {
public:
    Ink::Ref<Ink::Transform> m_startPoint;
    Ink::Ref<Ink::Transform> m_collider;  // its scene object is the block copied
    float m_scale = 1.f;
    float m_dis = 1.f;
    int m_xCount = 0;
    int m_yCount = 0;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_startPoint", &Grid::m_startPoint)
            .Field("m_collider", &Grid::m_collider)
            .Field("m_scale", &Grid::m_scale)
            .Field("m_dis", &Grid::m_dis)
            .Field("m_xCount", &Grid::m_xCount)
            .Field("m_yCount", &Grid::m_yCount);
    }

    /// Copies the block m_xCount × m_yCount times, m_dis apart in x and y from the start point.
    void Start() override;
};
