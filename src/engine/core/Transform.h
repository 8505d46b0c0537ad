#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace Ink {

/// Position, rotation and scale of a scene object, with parent and children in sibling order.
/// World values are cached and recomputed after a change above or at this node.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return m_localPosition; }
    Quaternion localRotation() const { return m_localRotation; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Quat::ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
    /// Product of the local scales up the hierarchy (ignores skew from rotated parents).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vec::Right(); }
    Vector3 up() const { return rotation() * Vec::Up(); }
    Vector3 forward() const { return rotation() * Vec::Forward(); }
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quat::Inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;
    /// Turns +z towards the target point; up defaults to world up.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec::Up());
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    Transform* parent() const { return m_parent; }
    Transform* root() const;
    /// Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    /// Child by name, or by a path of names separated by '/'; nullptr when absent.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    /// Moves this node among its siblings; the others shift to make room.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void DetachChildren();

    /// True after any change of this node's world pose; physics sync reads and clears it.
    bool hasChanged = true;

    /// Engine bookkeeping: the raw child list (destroyed children are removed at frame end).
    const std::vector<Transform*>& EngineChildren() const { return m_children; }
    void EngineRemoveChild(Transform* child);

private:
    void MarkDirty();
    void UpdateWorld() const;
    /// world in this node's space, given the inverse of its world rotation; the world pose must be current.
    Vector3 ToLocalPoint(const Quaternion& inverseRotation, const Vector3& world) const;
    std::vector<Transform*>& SiblingList();

    Vector3 m_localPosition{0.f};
    Quaternion m_localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 m_localScale{1.f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    // World pose, kept as position, rotation and scale while no non-uniform scale above a rotation
    // skews it; the matrix is then made only when asked for. A skewed pose is the matrix product.
    mutable bool m_dirty = true;
    mutable bool m_skewFree = true;
    mutable bool m_matrixStale = true;
    mutable Matrix4x4 m_world{1.f};
    mutable Vector3 m_worldPosition{0.f};
    mutable Quaternion m_worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable Vector3 m_lossyScale{1.f};
};

}  // namespace Ink
