#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace TamGameplay {

/// A marker in a scenario scene: start point, end point and end direction, as offsets in the
/// root's local frame. New roots are placed so their start sits where the previous root ended.
class SceneRoot : public Ink::Component {
public:
    Ink::Vector3 m_endPosition{0.f};
    Ink::Vector3 m_startPosition{0.f};
    Ink::Vector3 m_endPointForward{0.f, 0.f, 1.f};

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_endPosition", &SceneRoot::m_endPosition)
            .Field("m_startPosition", &SceneRoot::m_startPosition)
            .Field("m_endPointForward", &SceneRoot::m_endPointForward);
    }

    void Awake() override;

    Ink::Vector3 StartPoint() const { return transform()->rotation() * m_startPosition; }
    Ink::Vector3 EndPoint() const { return transform()->rotation() * m_endPosition; }
    Ink::Vector3 EndPointForward() const { return transform()->rotation() * m_endPointForward; }
    void SetStartPoint(const Ink::Vector3& v) { m_startPosition = v; }
    void SetEndPoint(const Ink::Vector3& v) { m_endPosition = v; }
    void SetEndPointForward(const Ink::Vector3& v) { m_endPointForward = v; }
    Ink::Vector3 StartPointEditor() const { return transform()->position() + m_startPosition; }
    void SetStartPointEditor(const Ink::Vector3& v) { m_startPosition = v - transform()->position(); }
    Ink::Vector3 EndPointEditor() const { return transform()->position() + m_endPosition; }
    void SetEndPointEditor(const Ink::Vector3& v) { m_endPosition = v - transform()->position(); }
    Ink::Vector3 EndPointForwardEditor() const { return m_endPointForward; }
    void SetEndPointForwardEditor(const Ink::Vector3& v) { m_endPointForward = v; }
};

/// A marker with no fields or behaviour.
class SceneRootHierarchy : public Ink::Component {};

/// Scene helpers over the engine's scene manager (no caller in this game).
class SceneHelper {
public:
    static void ReloadScene();
    static bool LoadSceneByName(const std::string& name, Ink::LoadSceneMode mode);
    static bool IsSceneValid(const std::string& name);
    static bool UnloadScene(const std::string& name);
    static std::vector<std::string> GetAllSceneNamesInBuildIndex();
};

}  // namespace TamGameplay
