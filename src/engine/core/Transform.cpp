/*
 * Keeps each node's local pose as the source of truth and derives its world pose lazily. Setters
 * store local values and mark the subtree dirty; a world read then updates the ancestors first and
 * caches the result. World setters convert into the parent's space and store local values too.
 * Parent links and sibling lists must change together, and the list of a root node belongs to its
 * scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Ink {

namespace {
// Scaling the rotation's columns applies scale first, then rotation, then translation.
Matrix4x4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
    Matrix4x4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.f);
    return m;
}

// a × b for matrices whose last row is (0 0 0 1), as every TRS is: the same sums in the same order as
// the full product, without the terms that are zero.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 m;
    for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
    m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return m;
}
}  // namespace

void Transform::MarkDirty() {
    hasChanged = true;
    if (m_dirty) return;  // a dirty node's whole subtree is dirty already
    m_dirty = true;
    for (Transform* c : m_children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!m_dirty) return;
    m_dirty = false;
    if (!m_parent) {
        m_worldPosition = m_localPosition;
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
        m_skewFree = true;
        m_matrixStale = true;
        return;
    }
    const Transform& p = *m_parent;
    p.UpdateWorld();
    // Normalised at each level so rounding errors do not build up down a deep hierarchy.
    m_worldRotation = Quat::Normalize(p.m_worldRotation * m_localRotation);
    m_lossyScale = p.m_lossyScale * m_localScale;
    const Vector3& ps = p.m_lossyScale;
    const bool unturned = m_localRotation == Quaternion(1.f, 0.f, 0.f, 0.f);
    // Uneven parent scale skews a turned child: under scale (2, 1, 1), a child turned 45 degrees
    // about z no longer has perpendicular axes. Rotation and scale alone cannot express that, so
    // such a node and everything below it multiply full matrices.
    m_skewFree = p.m_skewFree && ((ps.x == ps.y && ps.y == ps.z) || unturned);
    if (m_skewFree) {
        // A parent at (10, 0, 0) with scale 2 and no rotation puts local (1, 0, 0) at (12, 0, 0).
        // The matrix is left stale until someone asks for it.
        m_worldPosition = p.m_worldPosition + p.m_worldRotation * (ps * m_localPosition);
        m_matrixStale = true;
    } else {
        m_world = AffineProduct(p.localToWorldMatrix(), Trs(m_localPosition, m_localRotation, m_localScale));
        m_worldPosition = Vector3(m_world[3]);
        m_matrixStale = false;
    }
}

void Transform::SetLocalPosition(const Vector3& p) { m_localPosition = p; MarkDirty(); }
void Transform::SetLocalRotation(const Quaternion& q) { m_localRotation = Quat::Normalize(q); MarkDirty(); }
void Transform::SetLocalScale(const Vector3& s) { m_localScale = s; MarkDirty(); }

// A root's world pose is its local one.
Vector3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    UpdateWorld();
    return m_worldPosition;
}
Quaternion Transform::rotation() const {
    if (!m_parent) return m_localRotation;
    UpdateWorld();
    return m_worldRotation;
}
Vector3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    UpdateWorld();
    return m_lossyScale;
}
// The reference points at the node's cache, so its contents change when the matrix is rebuilt
// after a later move.
const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    if (m_matrixStale) {
        m_world = Trs(m_worldPosition, m_worldRotation, m_lossyScale);
        m_matrixStale = false;
    }
    return m_world;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

// World rotation is parent times local, so the parent's inverse goes on the left. If both parent
// and q are turned 90 degrees about y, the local rotation is none.
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_parent ? Quat::Inverse(m_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // The same values as SetPosition then SetRotation, with one walk of the subtree and one
    // inversion of the parent's rotation.
    if (m_parent) {
        m_parent->UpdateWorld();
        const Quaternion inverse = Quat::Inverse(m_parent->m_worldRotation);
        m_localPosition = m_parent->ToLocalPoint(inverse, p);
        m_localRotation = Quat::Normalize(inverse * q);
    } else {
        m_localPosition = p;
        m_localRotation = Quat::Normalize(q);
    }
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    return ToLocalPoint(Quat::Inverse(m_worldRotation), world);
}

// Reads the cached world values directly, so the caller must have run UpdateWorld on this node.
// With position (10, 0, 0), scale 2 and no rotation, world (14, 0, 0) gives (2, 0, 0); an axis of
// zero scale gives 0.
Vector3 Transform::ToLocalPoint(const Quaternion& inverseRotation, const Vector3& world) const {
    // Inverse of T*R*S without a full matrix inverse when the scale has no zero component.
    const Vector3& s = m_lossyScale;
    Vector3 d = inverseRotation * (world - m_worldPosition);
    return {s.x != 0.f ? d.x / s.x : 0.f, s.y != 0.f ? d.y / s.y : 0.f, s.z != 0.f ? d.z / s.z : 0.f};
}

// Position plays no part, so this suits offsets, not points.
Vector3 Transform::TransformVector(const Vector3& local) const { return rotation() * (local * lossyScale()); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // kept.
    if (Vec::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = Quat::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the node's own axes.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(m_localRotation * q);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

std::vector<Transform*>& Transform::SiblingList() {
    if (m_parent) return m_parent->m_children;
    Scene* scene = gameObject()->EngineRootScene();
    assert(scene && "a root object must belong to a scene");
    return scene->EngineRoots();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    // A cycle would make the upward walks in root and IsChildOf endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("Transform::SetParent: cannot parent '" + gameObject()->GetName() +
                   "' under itself or one of its children; pick another parent");
        return;
    }
    // Read before relinking, because afterwards these getters would answer through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    // Must run while m_parent is still the old one, since that decides which list is returned.
    auto& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    Scene* scene = gameObject()->GetScene();
    m_parent = newParent;
    if (newParent) {
        newParent->m_children.push_back(this);
        gameObject()->EngineSetSceneRoot(nullptr);
    } else {
        gameObject()->EngineSetSceneRoot(scene);
        scene->EngineRoots().push_back(this);
    }

    if (worldPositionStays) {
        m_localPosition = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = newParent ? Quat::Normalize(Quat::Inverse(newParent->rotation()) * worldRot) : worldRot;
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1.f);
        // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's
        // scale is zero, the world value is stored as it is.
        m_localScale = {ps.x != 0.f ? worldScale.x / ps.x : worldScale.x, ps.y != 0.f ? worldScale.y / ps.y : worldScale.y,
                        ps.z != 0.f ? worldScale.z / ps.z : worldScale.z};
    }
    m_dirty = false;  // force the subtree walk below
    MarkDirty();
    gameObject()->EngineRefreshActive(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    INK_CHECK_OR_RETURN(index >= 0 && index < childCount(), "child index out of range; check childCount first", nullptr);
    return m_children[index];
}

// Goes one path segment per call. Siblings may share a name: for "a/b", if the first "a" has no
// "b", the next "a" is tried.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : m_children) {
        if (c->gameObject()->IsDestroyed() || c->gameObject()->GetName() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A node counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    list.erase(it);
    // The index counts positions after removal: moving A to 2 in [A, B, C] leaves [B, C] and
    // inserts at the end. SetAsLastSibling passes 3 here, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// SetParent takes each child out of m_children, which ends the loop. Going from the back, children
// [A, B, C] join the scene's roots as C, B, A.
void Transform::DetachChildren() {
    while (!m_children.empty()) m_children.back()->SetParent(nullptr, true);
}

// Changes only this node's list; the child's own parent pointer is left as it was.
void Transform::EngineRemoveChild(Transform* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

}  // namespace Ink
