#pragma once
// Conversions between the engine's glm types and Bullet's. Both use the same quaternion algebra,
// so components map one to one; handedness only affects how results are drawn, not the math.
#include "engine/physics/PhysicsTypes.h"

#include <btBulletDynamicsCommon.h>

namespace Ink::PhysicsDetail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

}  // namespace Ink::PhysicsDetail
