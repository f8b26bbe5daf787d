/*
 * Keeps the tree of objects and their poses. Setters change only local values and mark the subtree
 * as moved; Matrix() works out the world pose when it is next asked for, parents first. Changes to
 * the tree, to activity or to components are passed on to the World, which also holds the list of
 * objects without a parent.
 */
#include "platform/scene/object.h"

#include "platform/scene/private/world.h"

namespace Tovra {

Object::~Object() {
  EndLife();
  for (Object* child : children) delete child;
}

Object& Object::AddChild(std::string childName, Vec3 position, Quat childRotation) {
  Object& child = World::Get().NewObject(std::move(childName), this);
  child.localPosition = position;
  child.localRotation = childRotation;
  return child;
}

Object& Object::Root() { return parent ? parent->Root() : *this; }

// Searches depth first, so a match deep under the first child wins over the second child itself.
// Hidden objects are found; doomed ones are passed over with all below them.
Object* Object::FindChild(std::string_view childName) const {
  for (Object* child : children) {
    if (child->doomed) continue;
    if (Object* match = child->name == childName ? child : child->FindChild(childName)) return match;
  }
  return nullptr;
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

std::vector<Object*>& Object::Siblings() { return parent ? parent->children : World::Get().roots; }

void Object::SetParent(Object* newParent) {
  // Read under the old parent, since the same local values mean another place under the new one.
  // Only position and rotation are kept: the local scale stays, so the size in the world may
  // change.
  const Vec3 oldPosition = Position();
  const Quat oldRotation = Rotation();
  std::erase(Siblings(), this);
  parent = newParent;
  Siblings().push_back(this);
  SetPose(oldPosition, oldRotation);
  World::Get().Refresh(*this);
}

void Object::MoveToEnd() {
  std::erase(Siblings(), this);
  Siblings().push_back(this);
}

void Object::DestroyChildren() {
  // Loops over a copy, so the list may change during Destroy.
  for (Object* child : std::vector(children)) World::Get().Destroy(*child);
}

void Object::SetActive(bool on) {
  active = on;
  World::Get().Refresh(*this);
}

void Object::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
  component->object = this;
  World::Get().Register(*components.emplace_back(std::move(component)), type);
}

std::vector<Component*> Object::ComponentsInTree(Search search) const {
  std::vector<Component*> found;
  CollectComponents(search, found);
  return found;
}

void Object::CollectComponents(Search search, std::vector<Component*>& found) const {
  for (const auto& component : components) found.push_back(component.get());
  for (const Object* child : children) {
    if (!child->doomed && (child->active || search == Search::All)) child->CollectComponents(search, found);
  }
}

void Object::Notify(const std::function<void(Component&)>& notice) const {
  // The count is fixed at the start and items are reached by index, so a notice may attach
  // components; those miss this round.
  for (size_t i = 0, count = components.size(); i < count; ++i) {
    if (components[i]->IsActive()) notice(*components[i]);
  }
}

void Object::MarkMoved() {
  // Whatever lies below a moved object is already marked, because Matrix() on a child refreshes
  // its ancestors too. Several changes between two reads thus raise poseVersion once.
  if (moved) return;
  moved = true;
  ++poseVersion;
  for (Object* child : children) child->MarkMoved();
}

void Object::SetLocalPosition(Vec3 position) {
  localPosition = position;
  MarkMoved();
}

void Object::SetLocalRotation(Quat newRotation) {
  localRotation = newRotation;
  MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
  localScale = scale;
  MarkMoved();
}

const Mat4& Object::Matrix() const {
  if (std::exchange(moved, false)) {
    const Mat4 local = Pose(localPosition, localRotation, localScale);
    matrix = parent ? parent->Matrix() * local : local;
    // Reads the parent's rotation directly, which is current only because parent->Matrix() ran
    // just above.
    rotation = parent ? parent->rotation * localRotation : localRotation;
  }
  return matrix;
}

Quat Object::Rotation() const {
  Matrix();
  return rotation;
}

void Object::SetPosition(Vec3 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }

void Object::SetRotation(Quat newRotation) {
  SetLocalRotation(glm::normalize(parent ? Inverse(parent->Rotation()) * newRotation : newRotation));
}

void Object::SetPose(Vec3 position, Quat newRotation) {
  SetPosition(position);
  SetRotation(newRotation);
}

// Undoes scale as well as rotation: with the object at x = 10, unrotated and scaled by 2, world x
// = 14 gives 2.
Vec3 Object::ToLocal(Vec3 worldPoint) const { return glm::inverse(glm::mat3(Matrix())) * (worldPoint - Position()); }

}  // namespace Tovra
