/*
 * Keeps a Bullet world in step with the scene's bodies and colliders. Bodies enter Bullet as
 * compound shapes about their centre of mass; fixed colliders enter alone, and triggers stay
 * outside and are tested by hand. Simulate sends each body's state to Bullet, runs substeps, reads
 * the result back, shows it on the objects and then sends the notices. Each body holds its place
 * before the step, its place now and the pose last shown; the last one tells when other code has
 * moved the object.
 */
#include "platform/physics/private/physics_world.h"

namespace Tovra {
namespace {

constexpr float kLongestMove = 0.45F;  // metres a substep; more could pass through a wall
constexpr int kMostSubsteps = 6;
constexpr float kFastestSpin = 12;      // rad/s
constexpr float kContactMemory = 0.4F;  // seconds apart before two things can collide anew
constexpr float kLargestBody = 8;       // metres from its origin to its farthest point
constexpr int kIsBody = 1;              // user index of a body's Bullet object

std::unique_ptr<btConvexShape> MakeShape(const Collider& collider) {
  const float radius = collider.size.x / 2;
  switch (collider.shape) {
    case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(radius);
    case Collider::Shape::Capsule:
      return std::make_unique<btCapsuleShape>(radius, std::max(collider.size.y - 2 * radius, 0.F));
    case Collider::Shape::Cylinder:
      return std::make_unique<btCylinderShape>(btVector3(radius, collider.size.y / 2, radius));
    case Collider::Shape::Hull:
      return std::make_unique<btConvexHullShape>(&collider.points[0].x, int(collider.points.size()), int(sizeof(Vec3)));
    case Collider::Shape::Box: break;
  }
  return std::make_unique<btBoxShape>(ToBullet(collider.size / 2.F));
}

btTransform PlaceOf(const Collider& collider) {
  const Object& object = *collider.object;
  return ToBullet(object.Position() + object.Rotation() * collider.center, object.Rotation());
}

// Bodies and colliders share Bullet's untyped user pointer, so the index must be checked before
// the cast.
RigidBody* BodyOf(const btCollisionObject* object) {
  return object->getUserIndex() == kIsBody ? static_cast<RigidBody*>(object->getUserPointer()) : nullptr;
}

Object* OwnerOf(const btCollisionObject* object) {
  return BodyOf(object) ? BodyOf(object)->object : static_cast<Collider*>(object->getUserPointer())->object;
}

Vec3 VelocityOf(const btCollisionObject* object) { return BodyOf(object) ? BodyOf(object)->velocity : kZero; }

bool BoundsMeet(const btCollisionObject& object, const btVector3& low, const btVector3& high) {
  btVector3 ownLow, ownHigh;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), ownLow, ownHigh);
  return TestAabbAgainstAabb2(ownLow, ownHigh, low, high);
}

// A body's colliders are not in Bullet's world themselves, so their proxies are placed here for
// queries and triggers to find them.
void PlaceColliders(const BodyState& state) {
  const btTransform place = ToBullet(state.current.position, state.current.rotation);
  for (const Collider* collider : state.colliders)
    collider->State().proxy.setWorldTransform(place * collider->State().inBody);
}

}  // namespace

// An object that still has the pose last shown was not moved by other code. One with a parent is
// read afresh each time, since a parent can move it without changing its local pose. Setting all
// three placements makes the move a jump: Interpolate does not glide from the old place.
void BodyState::NoticeMove(const Object& object) {
  if (shown == Placement{object.LocalPosition(), object.LocalRotation()} && !object.Parent()) return;
  previous = current = shown = {object.Position(), object.Rotation()};
}

void BodyState::Show(Object& object, const Placement& placement) {
  object.SetPose(placement.position, placement.rotation);
  // Read back from the object, so that NoticeMove compares equal even if setting the pose rounded
  // it.
  shown = {object.LocalPosition(), object.LocalRotation()};
}

PhysicsWorld::PhysicsWorld() {
  // Accelerate adds gravity itself; with Bullet's as well it would count twice.
  world.setGravity({0, 0, 0});
  // Bullet then skips the bounds of sleeping objects, so a fixed collider that moves needs the
  // refresh in Follow.
  world.setForceUpdateAllAabbs(false);
}

void PhysicsWorld::Add(Collider& collider) {
  ColliderState& state = collider.State();
  state.shape = MakeShape(collider);
  state.proxy.setCollisionShape(state.shape.get());
  state.proxy.setWorldTransform(PlaceOf(collider));
  state.proxy.setUserPointer(&collider);
  state.proxy.setFriction(collider.friction);
  state.proxy.setRestitution(collider.bounce);
  state.poseVersion = collider.object->PoseVersion();
  state.body = collider.isTrigger || collider.viewOnly ? nullptr : collider.Body();
  if (collider.isTrigger) {
    triggers.push_back(&collider);
  } else if (state.body) {
    // The pose relative to the body is taken once, here. Moving the collider's object under its
    // body later does not change it.
    state.inBody =
        ToBullet(state.body->object->Position(), state.body->object->Rotation()).inverseTimes(PlaceOf(collider));
    state.body->State().colliders.push_back(&collider);
    state.body->State().shapeChanged = true;
  } else {
    state.proxy.forceActivationState(ISLAND_SLEEPING);
    // Nothing pairs with a view-only collider, but the queries still find it.
    world.addCollisionObject(&state.proxy, btBroadphaseProxy::StaticFilter,
                             collider.viewOnly ? 0 : ~btBroadphaseProxy::StaticFilter);
    fixed.push_back(&collider);
  }
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderState& state = collider.State();
  if (std::erase(triggers, &collider)) return;
  if (std::erase(fixed, &collider)) return world.removeCollisionObject(&state.proxy);
  if (!state.body) return;
  BodyState& body = state.body->State();
  std::erase(body.colliders, &collider);
  // SendToBullet sees this flag, rebuilds the shape from the colliders left and puts the body back
  // into the world.
  body.shapeChanged = true;
  // Bullet must let go of the shape at once.
  if (std::exchange(body.inWorld, false)) world.removeRigidBody(&body.bullet);
  body.shape.removeChildShape(state.shape.get());
}

void PhysicsWorld::Add(RigidBody& body) {
  BodyState& state = body.State();
  state.bullet.setUserPointer(&body);
  state.bullet.setUserIndex(kIsBody);
  state.bullet.setActivationState(DISABLE_DEACTIVATION);
  state.previous = state.current = state.shown = {body.object->Position(), body.object->Rotation()};
  // The body enters Bullet's world only in SendToBullet, once its shape and mass are known.
  bodies.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
  std::erase(bodies, &body);
  if (std::exchange(body.State().inWorld, false)) world.removeRigidBody(&body.State().bullet);
}

void PhysicsWorld::Follow(Collider& collider) {
  ColliderState& state = collider.State();
  if (state.poseVersion == collider.object->PoseVersion()) return;
  state.proxy.setWorldTransform(PlaceOf(collider));
  state.poseVersion = collider.object->PoseVersion();
  if (!collider.isTrigger) world.updateSingleAabb(&state.proxy);
}

void PhysicsWorld::BeginStep() {
  for (RigidBody* body : bodies) {
    BodyState& state = body->State();
    // Before Show, which would otherwise overwrite a pose set by other code since the last one.
    state.NoticeMove(*body->object);
    state.Show(*body->object, state.current);
    PlaceColliders(state);
  }
  for (Collider* collider : fixed) Follow(*collider);
}

void PhysicsWorld::RebuildShape(RigidBody& body) {
  BodyState& state = body.State();
  // Bullet turns a body about its own origin, so the shapes are shifted to put the centre of mass
  // there. With the centre at y = -0.5, a collider at the body's origin sits at y = 0.5.
  const btTransform fromCenter = ToBullet(-body.CenterOfMass(), kNoRotation);
  if (std::exchange(state.shapeChanged, false)) {
    while (state.shape.getNumChildShapes() > 0) state.shape.removeChildShapeByIndex(0);
    for (const Collider* collider : state.colliders)
      state.shape.addChildShape(fromCenter, collider->State().shape.get());
  }
  // Child i belongs to collider i, as both are in the order added. A Bullet body has one friction
  // and one bounce, so the last collider's values hold for the whole body.
  for (int i = 0; i < std::ssize(state.colliders); ++i) {
    state.shape.updateChildTransform(i, fromCenter * state.colliders[i]->State().inBody);
    state.bullet.setFriction(state.colliders[i]->friction);
    state.bullet.setRestitution(state.colliders[i]->bounce);
  }
  state.shapeCenter = body.CenterOfMass();
}

void PhysicsWorld::SendToBullet(RigidBody& body) {
  BodyState& state = body.State();
  state.NoticeMove(*body.object);
  state.previous = state.current;
  // An inverse mass of 0 marks a body that was kinematic last time. Bullet sorts bodies into fixed
  // and moving ones when they are added, so a switch means taking it out and adding it again.
  if (state.inWorld && (state.shapeChanged || body.isKinematic != (state.bullet.getInvMass() == 0))) {
    world.removeRigidBody(&state.bullet);
    state.inWorld = false;
  }
  if (state.shapeChanged || state.shapeCenter != body.CenterOfMass()) RebuildShape(body);

  btVector3 inertia = ToBullet(body.inertia);
  if (inertia.isZero() && !state.colliders.empty()) state.shape.calculateLocalInertia(body.mass, inertia);
  state.bullet.setMassProps(body.isKinematic ? 0 : body.mass, body.isKinematic ? btVector3(0, 0, 0) : inertia);
  if (body.isKinematic) body.velocity = body.angularVelocity = kZero;
  state.bullet.setLinearVelocity(ToBullet(body.velocity));
  state.bullet.setAngularVelocity(ToBullet(body.angularVelocity));
  // After the mass, since setting the transform also brings the world inertia up to date, which
  // Accelerate reads.
  state.bullet.setCenterOfMassTransform(
      ToBullet(state.current.position + state.current.rotation * body.CenterOfMass(), state.current.rotation));
  if (!std::exchange(state.inWorld, true)) world.addRigidBody(&state.bullet);
  if (body.isKinematic) world.updateSingleAabb(&state.bullet);
}

void PhysicsWorld::Accelerate(RigidBody& body, float seconds) {
  if (body.isKinematic) return;
  BodyState& state = body.State();
  const Vec3 turning =
      FromBullet(state.bullet.getInvInertiaTensorWorld() * ToBullet(state.torque)) + state.angularAcceleration;
  // Dividing by the damping, rather than subtracting it, cannot reverse the velocity however long
  // the step: with no acceleration, 10 m/s with damping 0.5 over 0.1 s becomes 10 / 1.05, about
  // 9.5.
  body.velocity =
      (body.velocity + (state.acceleration - kUp * Physics::kGravity) * seconds) / (1 + body.linearDamping * seconds);
  body.angularVelocity = (body.angularVelocity + turning * seconds) / (1 + body.angularDamping * seconds);
  body.angularVelocity /= std::max(Length(body.angularVelocity) / kFastestSpin, 1.F);
  state.bullet.setLinearVelocity(ToBullet(body.velocity));
  state.bullet.setAngularVelocity(ToBullet(body.angularVelocity));
}

void PhysicsWorld::ReadFromBullet(RigidBody& body) {
  if (body.isKinematic) return;
  BodyState& state = body.State();
  const btQuaternion q = state.bullet.getOrientation();
  state.current.rotation = glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()));
  state.current.position =
      FromBullet(state.bullet.getCenterOfMassPosition()) - state.current.rotation * body.CenterOfMass();
  body.velocity = FromBullet(state.bullet.getLinearVelocity());
  body.angularVelocity = FromBullet(state.bullet.getAngularVelocity());
}

void PhysicsWorld::Simulate(float seconds) {
  float fastest = 0;
  for (RigidBody* body : bodies) {
    SendToBullet(*body);
    fastest = std::max(fastest, Length(body->velocity));
  }
  // At 60 m/s and 1/60 s the move is 1 m, and 1 / 0.45 rounds up to 3 substeps. The most, 6, cover
  // 2.7 m in one call.
  const int substeps = bodies.empty() ? 0 : int(Clamp(std::ceil(fastest * seconds / kLongestMove), 1, kMostSubsteps));
  for (int i = 0; i < substeps; ++i) {
    for (RigidBody* body : bodies) Accelerate(*body, seconds / float(substeps));
    // With 0 as its own substep limit, Bullet takes one step of exactly this length.
    world.stepSimulation(seconds / float(substeps), 0);
    // The bodies still hold their velocities from before the impact.
    NoteContacts();
    for (RigidBody* body : bodies) ReadFromBullet(*body);
  }
  for (RigidBody* body : bodies) {
    BodyState& state = body->State();
    state.acceleration = state.torque = state.angularAcceleration = kZero;
    state.Show(*body->object, state.current);
    PlaceColliders(state);
  }
  AnnounceCrossings();
  AnnounceContacts(seconds);
}

void PhysicsWorld::Interpolate(float fraction) {
  for (RigidBody* body : bodies) {
    BodyState& state = body->State();
    state.NoticeMove(*body->object);
    // Only the objects are moved; the colliders stay at the current place, so queries do not
    // depend on the fraction. From x = 2 to x = 4, a fraction of 0.25 shows 2.5.
    state.Show(*body->object, {Lerp(state.previous.position, state.current.position, fraction),
                               Lerp(state.previous.rotation, state.current.rotation, fraction)});
  }
}

void PhysicsWorld::NoteContacts() {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      // Bullet also keeps points that are merely close; one with a gap counts only if it pushed
      // the two apart.
      if (point.getDistance() > 0 && point.getAppliedImpulse() <= 0) continue;
      Object *a = OwnerOf(manifold.getBody0()), *b = OwnerOf(manifold.getBody1());
      // A pair is one contact whichever way round Bullet lists it, and a touch that goes on only
      // resets its clock.
      const auto known = std::ranges::find_if(contacts, [&](const Contact& contact) {
        return (contact.a == a && contact.b == b) || (contact.a == b && contact.b == a);
      });
      if (known != contacts.end()) {
        known->sinceTouch = 0;
        break;
      }
      const Vec3 approach = VelocityOf(manifold.getBody1()) - VelocityOf(manifold.getBody0());
      contacts.push_back(
          {a, b, {b, approach, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)}});
      break;
    }
  }
}

void PhysicsWorld::AnnounceContacts(float seconds) {
  // A pair apart for longer than kContactMemory is forgotten, and its next touch is announced
  // again; after a shorter hop it is not.
  std::erase_if(contacts,
                [](const Contact& contact) { return contact.sinceTouch > kContactMemory || !contact.a || !contact.b; });
  for (Contact& contact : contacts) {
    contact.sinceTouch += seconds;
    if (std::exchange(contact.announced, true)) continue;
    const Collision& byA = contact.seenByA;
    const Collision byB{contact.a, -byA.relativeVelocity, byA.point, -byA.normal};
    contact.a->Notify([&](Component& component) { component.OnCollision(byA); });
    contact.b->Notify([&](Component& component) { component.OnCollision(byB); });
  }
}

void PhysicsWorld::AnnounceCrossings() {
  std::vector<Crossing> now;
  for (Collider* trigger : triggers) {
    Follow(*trigger);
    btCollisionObject& volume = trigger->State().proxy;
    btVector3 low, high;
    volume.getCollisionShape()->getAabb(volume.getWorldTransform(), low, high);
    for (Collider* visitor : Near(FromBullet(low), FromBullet(high), {})) {
      const RigidBody* body = visitor->State().body;
      // Only bodies cross triggers, and not one that carries the trigger itself.
      if (body && !trigger->object->IsWithin(*body->object) && Overlap(volume, visitor->State().proxy))
        now.push_back({trigger, visitor});
    }
  }
  // The new list is stored before any notice goes out, and the loops walk local copies, so a
  // handler cannot change them.
  const std::vector<Crossing> before = std::exchange(crossings, now);
  const auto holds = [](const std::vector<Crossing>& list, const Crossing& crossing) {
    return std::ranges::any_of(list, [&](const Crossing& other) {
      return other.trigger == crossing.trigger && other.visitor == crossing.visitor;
    });
  };
  const auto announce = [](const Crossing& crossing, void (Component::*notice)(Collider&)) {
    // An earlier notice may have destroyed or disabled either one.
    if (!crossing.trigger || !crossing.visitor || !crossing.trigger->IsActive() || !crossing.visitor->IsActive())
      return;
    crossing.trigger->object->Notify([&](Component& component) { (component.*notice)(*crossing.visitor); });
    crossing.visitor->Body()->object->Notify([&](Component& component) { (component.*notice)(*crossing.trigger); });
  };
  // Exits go out before entries, so a body that passes from one trigger to another leaves the
  // first before it enters the next.
  for (const Crossing& crossing : before) {
    if (!holds(now, crossing)) announce(crossing, &Component::OnTriggerExit);
  }
  for (const Crossing& crossing : now)
    announce(crossing, holds(before, crossing) ? &Component::OnTriggerStay : &Component::OnTriggerEnter);
}

std::vector<Collider*> PhysicsWorld::Near(Vec3 low, Vec3 high, const QueryFilter& filter) {
  struct Gatherer : btBroadphaseAabbCallback {
    std::vector<Collider*> found;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Bodies are left to the loop below, and their pointer is not a Collider.
      if (!BodyOf(object)) found.push_back(static_cast<Collider*>(object->getUserPointer()));
      return true;
    }
  } gatherer;
  broadphase.aabbTest(ToBullet(low), ToBullet(high), gatherer);
  // Bodies are few, and Bullet's bounds for them are a step behind.
  for (const RigidBody* body : bodies) {
    const Vec3 place = body->State().current.position;
    // The clamped place is the nearest point of the box: with the box ending at x = 10, a body at
    // x = 19 is 9 m away, too far to reach it.
    if (filter.fixedOnly || Distance(glm::clamp(place, low, high), place) > kLargestBody) continue;
    for (Collider* collider : body->State().colliders) {
      if (BoundsMeet(collider->State().proxy, ToBullet(low), ToBullet(high))) gatherer.found.push_back(collider);
    }
  }
  std::erase_if(gatherer.found, [&](const Collider* collider) {
    return !(filter.layers & Layers::Mask(collider->object->layer)) || (collider->viewOnly && !filter.views) ||
           (filter.except && collider->object->IsWithin(*filter.except));
  });
  return std::move(gatherer.found);
}

bool PhysicsWorld::Overlap(btCollisionObject& a, btCollisionObject& b) {
  struct Result : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet also reports points that are near but apart, so only those with no gap count.
      touching |= point.getDistance() <= 0;
      return 0;
    }
  } result;
  world.contactPairTest(&a, &b, result);
  return result.touching;
}

}  // namespace Tovra
