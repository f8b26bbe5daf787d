/*
 * Gives game code free functions over the World: making objects, copying templates, destroying,
 * showing and searching. Instantiate holds a Building while it sets up a copy, so that components
 * first hear OnCreate on a finished tree. Searches by name or tag walk the tree, and searches by
 * class use the World's lists by type.
 */
#include "platform/scene/scene.h"

#include <cxxabi.h>

#include "platform/scene/private/world.h"

namespace Tovra {
namespace {

// Goes depth first and tests an object before its children. A hidden object is skipped with its
// whole subtree, since nothing below it can be shown.
template <class Match>
Object* FindShown(const std::vector<Object*>& objects, const Match& matches) {
  for (Object* object : objects) {
    if (!object->IsShown()) continue;
    if (Object* found = matches(*object) ? object : FindShown(object->Children(), matches)) return found;
  }
  return nullptr;
}

std::string ClassName(const std::type_index& type) {
  char* qualified = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
  // Copied because the demangled text is a malloc buffer that must be freed here.
  const std::string name = qualified;
  std::free(qualified);
  // For "Tovra::Object" the last colon is at 6, so the name starts at 7. Without a colon, npos + 1
  // wraps to 0 and the whole name is kept.
  return name.substr(name.rfind(':') + 1);
}

}  // namespace

Object& NewObject(std::string name, Vec3 position, Quat rotation) {
  Object& object = World::Get().NewObject(std::move(name), nullptr);
  object.SetPose(position, rotation);
  return object;
}

Template Template::Of(std::string name, std::function<void(Object&)> build) {
  return {std::move(name), [build = std::move(build)](Object* parent) -> Object& {
            // Every call builds a fresh tree. The root gets its template's name only after `build`
            // returns.
            Object& root = World::Get().NewObject("", parent);
            build(root);
            return root;
          }};
}

Object& Instantiate(const Template& source, Vec3 position, Quat rotation, Object* parent) {
  // Keeps the components dormant until the pose is set; the Building in the call below is then an
  // inner one and wakes nothing. Inside a Building of the caller, creation waits for that one to
  // end.
  const World::Building building;
  Object& copy = Instantiate(source, parent);
  copy.SetPose(position, rotation);
  return copy;
}

Object& Instantiate(const Template& source, Object* parent) {
  // Lets OnCreate see the final name.
  const World::Building building;
  Object& copy = source.make(parent);
  copy.name = source.name;
  return copy;
}

void Destroy(Object* object) {
  if (object) World::Get().Destroy(*object);
}

void Destroy(Component* component) {
  if (component) World::Get().Destroy(*component);
}

void KeepAcrossScenes(Object& object) { World::KeepAcrossScenes(object); }

void SetActive(Object* object, bool on) {
  if (object) object->SetActive(on);
}

void SetActive(Component* component, bool on) {
  if (component) component->object->SetActive(on);
}

Object* FindObject(std::string_view name) {
  return FindShown(World::Get().roots, [&](const Object& object) { return object.name == name; });
}

Object* FindWithTag(std::string_view tag) {
  return FindShown(World::Get().roots, [&](const Object& object) { return object.tag == tag; });
}

std::vector<Component*> FindComponents(const std::type_info& type, Search search, size_t most) {
  return World::Get().Find(type, search, most);
}

std::vector<Component*> FindByTypeName(std::string_view typeName, Search search) {
  // Demangles one class name after another until one matches, so this costs more than a search by
  // type.
  for (const auto& [type, components] : World::Get().byType) {
    if (ClassName(type) == typeName) return World::Get().Find(type, search, SIZE_MAX);
  }
  return {};
}

}  // namespace Tovra
