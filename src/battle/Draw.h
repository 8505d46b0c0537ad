#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/world/Renderers.h"
#include "input/TouchArea.h"

/// Ink drawing on the drawing vehicle: while the finger is down on the touch area, ink is spent,
/// the gauge is told, outlined objects under the finger are highlighted and the stroke grows.
/// When the ink runs out drawing stops for good. At the Drive press the strokes become a shield:
/// a row of blocks laid along each stroke, carried on the player's vehicle into the fight.
class Draw : public Ink::Component {
public:
    using PressType = TamGameplay::TouchArea::PressType;

    Ink::PrefabRef m_linerender;  // template line renderer of a new stroke
    Ink::Ref<Ink::Transform> m_startObj;
    Ink::Ref<Ink::Transform> m_cube;
    float m_threshhold = 1.f;
    std::vector<Ink::Vector3> m_allpoints;
    Ink::Ref<Ink::LineRenderer> m_lineRef;
    bool m_clicked = false;
    Ink::Vector3 m_zPos{0.f};
    bool m_stopDrawing = false;
    int index = 0;
    float m_inkSpeed = 0.1f;
    float initialInk = 1.f;
    Ink::Color m_drawColor{0.f, 0.f, 0.f, 1.f};
    float m_hightLightWidth = 10.f;
    Ink::Color m_highLightColor{0.f, 0.f, 0.f, 0.f};
    Ink::Vector3 current{0.f};
    Ink::PrefabRef m_shieldBlock{"Prefabs/Battle/InkShieldBlock"};  // laid along the strokes at the drive
    std::vector<size_t> m_strokeStarts;  // index in m_allpoints where each stroke begins

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_linerender", &Draw::m_linerender)
            .Field("m_startObj", &Draw::m_startObj)
            .Field("m_cube", &Draw::m_cube)
            .Field("m_threshhold", &Draw::m_threshhold)
            .Field("m_shieldBlock", &Draw::m_shieldBlock);
    }

    /// Subscribes to the touch area's press event and to the Drive press.
    void Awake() override;
    /// Reads the ink and highlight settings and the drawing depth.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Touch area press: DOWN starts a new stroke, UP ends it; ignored once drawing has stopped.
    void TouchArea_Input(PressType type);
    /// Starts a new stroke polyline under this object, in the stroke colour.
    void SpawnLineRender();
    /// Ends drawing for good.
    void StopDraw();
    /// Lays blocks every m_threshhold world units along the recorded points not yet passed.
    void DrawLine();
    /// Drive press: drawing ends and every stroke becomes a row of shield blocks on the player's
    /// vehicle, in the plane the vehicle drives in, where the stroke shows on screen. Returns how
    /// many blocks were laid.
    int LayShield();

    /// The block laying: from points[index] on, a block every spacing world units along the
    /// points, each standing across its piece; current is where the last block went.
    static void LayAlong(const std::vector<Ink::Vector3>& points, int& index, Ink::Vector3& current, float spacing,
                         const std::function<void(Ink::Vector3, Ink::Quaternion)>& place);

private:
    void OnDrive();
    void DrawFrame();
    void Highlight(Ink::Vector2 pointer) const;
};
