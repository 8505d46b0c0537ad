#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/base/Math.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "flow/BaseBehaviour.h"

/// A UI layer keeping one indicator (a copy of a template) per registered world target and, after
/// every frame, pinning it to the target's screen position, clamped inside the screen edge when the
/// target is off screen (also behind the camera), optionally turned outwards and scaled by distance
/// from the screen centre. Each target reports entering the screen once and leaving once.
class OnScreenIndicators : public TamCore::BaseBehaviour {
public:
    using Callback = Ink::Callback<void()>;

    static constexpr int MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f;
    static constexpr float DOUBLE_SCREEN_SIZE = 2.f;

    class OnScreenIndicatorTargetData {
    public:
        Ink::Ref<Ink::GameObject> target;
        Ink::Ref<Ink::GameObject> indicator;
        int32_t uniqueId = 0;
        Ink::Vector3 projectedPosition{0.f};
        bool projectionCalculated = false;
        bool onceOnScreen = false;
        bool onScreenNotified = false;
        bool outOfScreenNotified = false;
        bool forceShowOnScreen = false;
        bool wasOnScreen = true;
        bool active = true;
        Callback EnterScreenCallback;
        Callback ExitScreenCallback;
    };

    /// The most recently created layer; none once it is destroyed.
    static OnScreenIndicators* Instance() { return s_instance.Get(); }

    /// Adds a template to the list that AddTarget indexes.
    void RegisterIndicatorObject(const Ink::Prefab* indicator);
    /// AddTarget with the template's index, registering it first when it is new. −1 without a template.
    int AddTarget(Ink::GameObject* target, const Ink::Prefab* indicator, bool forceShowOnScreen = false,
                  const Callback& enter = {}, const Callback& exit = {});
    /// Copies template indicatorModelIndex (the default one beyond the list) under this layer for
    /// target; returns the entry's unique id, which no later entry of this layer repeats. A
    /// negative index is refused (−1, one error).
    int AddTarget(Ink::GameObject* target, bool forceShowOnScreen = false, int indicatorModelIndex = 0,
                  const Callback& enter = {}, const Callback& exit = {});
    /// Removes the first entry of target and destroys its indicator.
    void RemoveTarget(Ink::GameObject* target);
    void ClearAllTargets();
    void SetTargetCamera(Ink::Camera* camera) { m_targetCamera = Ink::Ref<Ink::Camera>(camera); }
    void Show() { m_showing = true; }
    void Hide() { m_showing = false; }
    /// Sets an entry's active flag; an index outside the list does nothing.
    void ToggleIndicator(int index, bool isActive);
    /// List index of the first entry with that unique id, or −1.
    int GetIndicatorIndex(int32_t uniqueId) const;
    const std::vector<OnScreenIndicatorTargetData>& Targets() const { return m_targetData; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_indicatorModel", &OnScreenIndicators::m_indicatorModel)
            .Field("m_rotate", &OnScreenIndicators::m_rotate)
            .Field("m_clearOnScreenExit", &OnScreenIndicators::m_clearOnScreenExit)
            .Field("m_projectDirection", &OnScreenIndicators::m_projectDirection)
            .Field("m_scaleWithDistance", &OnScreenIndicators::m_scaleWithDistance)
            .Field("m_framerateIndependent", &OnScreenIndicators::m_framerateIndependent)
            .Field("m_edgeBuffer", &OnScreenIndicators::m_edgeBuffer)
            .Field("m_projectionStep", &OnScreenIndicators::m_projectionStep)
            .Field("m_maxScale", &OnScreenIndicators::m_maxScale)
            .Field("m_minScale", &OnScreenIndicators::m_minScale);
    }

    Ink::PrefabRef m_indicatorModel;
    bool m_rotate = false;
    bool m_clearOnScreenExit = false;
    bool m_projectDirection = false;
    bool m_scaleWithDistance = false;
    bool m_framerateIndependent = false;
    float m_edgeBuffer = 50.f;
    float m_projectionStep = 1.f;
    float m_maxScale = 2.f;
    float m_minScale = 1.f;

private:
    /// What one frame's placement needs, taken once per frame: the camera as a world-to-camera
    /// rotation and its view extents, so the projection march costs a few additions a step.
    struct View {
        Ink::CameraProjection projection;
        Ink::CameraPose pose;
        glm::mat3 toCamera{1.f};
        Ink::Vector2 half{1.f};  // half extents of the view at depth 1 (perspective) or of the box
        bool orthographic = false;
        Ink::Vector2 screen;     // pixels
        Ink::Vector2 area;       // the parent's rectangle, canvas units
        float moveStep = 0.f;

        Ink::Vector3 ToCamera(const Ink::Vector3& world) const { return toCamera * (world - pose.position); }
        /// In front of the camera and inside its view (the viewport's 0..1 on both axes).
        bool Sees(const Ink::Vector3& camera) const;
    };
    bool TakeView(View& view) const;
    /// Places one entry; returns its enter or exit callback to call once the entry is no longer in use.
    Callback Place(OnScreenIndicatorTargetData& entry, const View& view);
    /// The first point of the target's forward line (steps of m_projectionStep) in view; false when
    /// none lies within MAX_ITERATIONS steps (point is then the last one tried).
    bool March(const Ink::Transform* target, const View& view, Ink::Vector3& point) const;
    static Ink::Vector2 EdgePoint(const Ink::Vector3& screenPoint, const Ink::Vector2& screen);
    /// Marks the entry notified and returns the callback to call (empty when already told).
    static Callback Notify(OnScreenIndicatorTargetData& entry, bool entered);

    float m_moveSpeedScaled = 0.f;
    bool m_showing = true;
    std::vector<OnScreenIndicatorTargetData> m_targetData;
    std::vector<const Ink::Prefab*> m_indicators;
    Ink::Ref<Ink::Camera> m_targetCamera;
    int32_t m_nextUniqueId = 0;
    static inline Ink::Ref<OnScreenIndicators> s_instance;
};
