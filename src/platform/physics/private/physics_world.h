// The Bullet world, kept in step with the scene's bodies and colliders.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/per_game.h"
#include "platform/physics/physics.h"

namespace Tovra {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform ToBullet(Vec3 position, Quat q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}

struct Placement {
  Vec3 position = kZero;
  Quat rotation = kNoRotation;

  bool operator==(const Placement&) const = default;
};

struct ColliderState {
  std::unique_ptr<btConvexShape> shape;
  // Always at the collider's place. Only a fixed collider's is part of the Bullet world.
  btCollisionObject proxy;
  Ref<RigidBody> body;
  btTransform inBody;
  uint32_t poseVersion = 0;
};

struct BodyState {
  btCompoundShape shape{false};
  btRigidBody bullet{1, nullptr, &shape};
  std::vector<Collider*> colliders;  // solid and enabled
  Vec3 shapeCenter = kZero;          // the centre of mass that the shape was built around
  bool shapeChanged = true;
  bool inWorld = false;
  Placement previous, current, shown;
  Vec3 acceleration = kZero, torque = kZero, angularAcceleration = kZero;

  // Takes over the object's place if somebody else has moved it.
  void NoticeMove(const Object& object);
  void Show(Object& object, const Placement& placement);
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get() { return PerGame<PhysicsWorld>(); }
  PhysicsWorld();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);

  void BeginStep();
  void Simulate(float seconds);
  void Interpolate(float fraction);

  // The solid colliders that pass the filter and whose bounds may reach into that box.
  std::vector<Collider*> Near(Vec3 low, Vec3 high, const QueryFilter& filter);
  bool Overlap(btCollisionObject& a, btCollisionObject& b);

 private:
  struct Contact {
    Ref<Object> a, b;
    Collision seenByA{};
    float sinceTouch = 0;
    bool announced = false;
  };
  struct Crossing {
    Ref<Collider> trigger, visitor;
  };

  void Follow(Collider& collider);
  void SendToBullet(RigidBody& body);
  static void RebuildShape(RigidBody& body);
  static void Accelerate(RigidBody& body, float seconds);
  static void ReadFromBullet(RigidBody& body);
  void NoteContacts();
  void AnnounceContacts(float seconds);
  void AnnounceCrossings();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> fixed, triggers;
  std::vector<Contact> contacts;
  std::vector<Crossing> crossings;
};

}  // namespace Tovra
