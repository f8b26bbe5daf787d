// Making, finding and destroying the objects of the running scene. Game code includes this for the whole runtime.
#pragma once

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/scene/object.h"

namespace Tovra {

Object& NewObject(std::string name, Vec3 position = kZero, Quat rotation = kNoRotation);

// A named recipe for an object tree.
struct Template {
  std::string name;
  std::function<Object&(Object* parent)> make;

  // A template whose root object is filled in by `build`.
  static Template Of(std::string name, std::function<void(Object& root)> build);
  explicit operator bool() const { return bool(make); }
};

// The copy is named after its template; its components have been created and enabled on return.
Object& Instantiate(const Template& source, Vec3 position, Quat rotation, Object* parent = nullptr);
Object& Instantiate(const Template& source, Object* parent = nullptr);

// Disables at once and frees at the end of the frame, when references to it become empty. Null is ignored.
void Destroy(Object* object);
void Destroy(Component* component);
// For a top-level object.
void KeepAcrossScenes(Object& object);

// Shows or hides an object, or a component's object. Null is ignored.
void SetActive(Object* object, bool on);
void SetActive(Component* component, bool on);

Object* FindObject(std::string_view name);
Object* FindWithTag(std::string_view tag);
// The components of exactly that class, oldest first.
std::vector<Component*> FindComponents(const std::type_info& type, Search search, size_t most = SIZE_MAX);
// The same by the class's name without its namespace.
std::vector<Component*> FindByTypeName(std::string_view typeName, Search search = Search::Shown);

template <class T>
std::vector<T*> FindAll(Search search = Search::Shown) {
  std::vector<T*> matches;
  for (Component* component : FindComponents(typeid(T), search)) matches.push_back(static_cast<T*>(component));
  return matches;
}

template <class T>
T* Find(Search search = Search::Shown) {
  const std::vector<Component*> matches = FindComponents(typeid(T), search, 1);
  return matches.empty() ? nullptr : static_cast<T*>(matches.front());
}

// A component that others reach through T::Instance, which is empty while there is none.
template <class T>
class Singleton : public Component {
 public:
  static inline Ref<T> Instance;

 private:
  // Only T derives from Singleton<T>.
  Singleton() = default;
  friend T;

 protected:
  // Call from OnCreate. The first one registers; a later one destroys its own object and gets false.
  bool ClaimInstance() {
    if (Instance && Instance != this) {
      Destroy(object);
      return false;
    }
    Instance = static_cast<T*>(this);
    return true;
  }
};

}  // namespace Tovra
