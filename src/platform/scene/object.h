// A node of the scene: a name, a place in space, child objects and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace Tovra {

// Whether a search also finds what is hidden.
enum class Search { Shown, All };

class Object final : public Tracked {
 public:
  std::string name;
  std::string tag;
  int layer = 0;

  Object& AddChild(std::string childName, Vec3 position = kZero, Quat rotation = kNoRotation);
  Object* Parent() const { return parent; }
  Object& Root();
  const std::vector<Object*>& Children() const { return children; }
  // The first descendant of that name, hidden ones included.
  Object* FindChild(std::string_view childName) const;
  bool IsWithin(const Object& ancestor) const;
  // Keeps the object where it is in the world.
  void SetParent(Object* newParent);
  // Moves it behind its siblings in order, which for a widget is in front of them on screen.
  void MoveToEnd();
  void DestroyChildren();

  bool IsActive() const { return active; }
  // Active, and so are all its ancestors.
  bool IsShown() const { return shown; }
  void SetActive(bool on);

  // The component hears OnCreate when the tree being built is complete, or else later in this frame.
  template <class T>
  T& Add() {
    T* component = new T();
    Attach(std::unique_ptr<Component>(component), typeid(T));
    return *component;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  template <class T>
  T* Get() const {
    for (const auto& component : components) {
      if (T* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  // The three searches below begin with the object itself.
  template <class T>
  T* GetInParents() const {
    T* match = Get<T>();
    return match || !parent ? match : parent->GetInParents<T>();
  }
  template <class T>
  T* GetInChildren(Search search = Search::Shown) const {
    const std::vector<T*> matches = GetAllInChildren<T>(search);
    return matches.empty() ? nullptr : matches.front();
  }
  template <class T>
  std::vector<T*> GetAllInChildren(Search search = Search::Shown) const {
    std::vector<T*> matches;
    for (Component* component : ComponentsInTree(search)) {
      if (T* match = dynamic_cast<T*>(component)) matches.push_back(match);
    }
    return matches;
  }
  // Calls a notice on each active component of this object.
  void Notify(const std::function<void(Component&)>& notice) const;

  Vec3 LocalPosition() const { return localPosition; }
  Quat LocalRotation() const { return localRotation; }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return Vec3(Matrix()[3]); }
  Quat Rotation() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetPose(Vec3 position, Quat rotation);
  void LookAt(Vec3 point) { SetRotation(LookRotation(point - Position())); }
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }

  Vec3 ToWorld(Vec3 localPoint) const { return Vec3(Matrix() * Vec4(localPoint, 1)); }
  Vec3 ToLocal(Vec3 worldPoint) const;
  Vec3 DirectionToLocal(Vec3 worldDirection) const { return Inverse(Rotation()) * worldDirection; }
  const Mat4& Matrix() const;
  // Changes whenever the object has moved since its place was last read.
  uint32_t PoseVersion() const { return poseVersion; }

 private:
  friend class World;
  Object() = default;
  ~Object() override;

  void Attach(std::unique_ptr<Component> component, const std::type_info& type);
  std::vector<Component*> ComponentsInTree(Search search) const;
  void CollectComponents(Search search, std::vector<Component*>& found) const;
  std::vector<Object*>& Siblings();
  void MarkMoved();

  Object* parent = nullptr;
  std::vector<Object*> children;  // owned
  std::vector<std::unique_ptr<Component>> components;
  Vec3 localPosition = kZero;
  Quat localRotation = kNoRotation;
  Vec3 localScale{1};
  mutable Mat4 matrix{1};
  mutable Quat rotation = kNoRotation;
  mutable bool moved = true;
  uint32_t poseVersion = 0;
  bool active = true;
  bool shown = true;
  bool doomed = false;
  bool survivesSceneChange = false;
};

}  // namespace Tovra
