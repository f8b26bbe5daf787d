/*
 * Carries components through their life: dormant when added, then created, enabled, started, run
 * frame by frame, and at last doomed and freed. Changes of the active or doomed state go through
 * Refresh, which settles what is shown and sends the calls that follow. Destroying only marks and
 * disables; FreeDestroyed later sends OnDestroy and deletes. Callbacks may add or destroy things
 * at nearly every step, so loops work on copies or on Ref entries that are tested for null.
 */
#include "platform/scene/private/world.h"

namespace Tovra {

World::Building::Building() : first(Get().dormant.size()) { ++Get().buildDepth; }

// An inner Building only lowers the depth. The outermost wakes what was added since it began: if
// two components were already dormant, `first` is 2 and those two wait for a later Wake().
World::Building::~Building() {
  if (--Get().buildDepth == 0) Get().Wake(first);
}

Object& World::NewObject(std::string name, Object* parent) {
  auto* object = new Object();
  object->name = std::move(name);
  object->parent = parent;
  object->layer = parent ? parent->layer : 0;
  object->shown = !parent || parent->shown;
  object->Siblings().push_back(object);
  return *object;
}

void World::Register(Component& component, const std::type_info& type) {
  ComponentList& sameType = byType[type];
  // Empty entries are swept out only when the list would otherwise have to grow. The sweep keeps
  // the order, so Find still gives the oldest first.
  if (sameType.size() == sameType.capacity()) std::erase(sameType, nullptr);
  sameType.emplace_back(component);
  dormant.emplace_back(component);
}

std::vector<Component*> World::Find(std::type_index type, Search search, size_t most) {
  std::vector<Component*> matches;
  const auto sameType = byType.find(type);
  // The key is the exact type given to Register, so a derived class is not found under its base.
  if (sameType == byType.end()) return matches;
  for (Component* component : sameType->second) {
    if (!component || component->doomed || (search == Search::Shown && !component->object->shown)) continue;
    matches.push_back(component);
    if (matches.size() == most) break;
  }
  return matches;
}

// Loops because an OnCreate or OnEnable may add components, which land behind `first` again. The
// flags of the whole batch are cleared before any call goes out, so a callback that refreshes
// another member of the batch can already get it created.
void World::Wake(size_t first) {
  while (dormant.size() > first) {
    const ComponentList batch(dormant.begin() + ptrdiff_t(first), dormant.end());
    dormant.resize(first);
    for (Component* component : batch) {
      if (component) component->dormant = false;
    }
    RefreshAll(batch);
  }
}

void World::UpdateShown(Object& object, ComponentList& affected) {
  const bool shown = object.active && !object.doomed && (!object.parent || object.parent->shown);
  // Parents must be settled before children, as a child reads its parent's flag. An unchanged
  // object ends the descent: hiding a root leaves an already inactive child and all below it
  // untouched, so their components get no second notice.
  if (std::exchange(object.shown, shown) == shown) return;
  for (const auto& component : object.components) affected.emplace_back(*component);
  for (Object* child : object.children) UpdateShown(*child, affected);
}

void World::Refresh(Object& object) {
  ComponentList affected;
  UpdateShown(object, affected);
  RefreshAll(affected);
}

// Two passes, so that the components due for creation have had OnCreate before the first OnEnable
// of the group.
void World::RefreshAll(const ComponentList& components) {
  for (Component* component : components) {
    if (component) Create(*component);
  }
  for (Component* component : components) {
    if (component) Refresh(*component);
  }
}

void World::Create(Component& component) {
  if (component.created || component.dormant || component.doomed || !component.object->shown) return;
  // Set before the call, so that a refresh from inside OnCreate cannot create it twice.
  component.created = true;
  component.OnCreate();
}

void World::Refresh(Component& component) {
  const bool active = component.IsActive();
  if (!active && component.doomed) component.StopAllRoutines();
  // Its lasting routines wait for it to be active again.
  if (!active && component.hasRoutines) scheduler.StopAll(component, true);
  // `running` stays untouched until creation, and afterwards OnEnable and OnDisable strictly
  // alternate.
  if (!component.created || std::exchange(component.running, active) == active) return;
  if (!active) return component.OnDisable();
  // Switching off and on before the first run queues it twice; RunFirstCalls drops the duplicate
  // through `started`.
  if (!component.started) unstarted.emplace_back(component);
  component.OnEnable();
}

// An OnStart may add components; the Wake between rounds creates them and the loop goes on until
// no first call is left. A component that is not running leaves the queue with `started` still
// false, so enabling it queues it again.
void World::RunFirstCalls() {
  for (Wake(); !unstarted.empty(); Wake()) {
    for (Component* component : std::exchange(unstarted, {})) {
      if (!component || !component->running || std::exchange(component->started, true)) continue;
      for (ComponentList* list : {&stepping, &framed, &afterFramed}) list->emplace_back(component);
      component->OnStart();
    }
  }
}

// Only RunFirstCalls adds to these lists, and it must not run inside one of these calls, since the
// loop could not survive the growth. Components added meanwhile are created by the closing Wake.
void World::Run(ComponentList& list, Component::Call call, void (Component::*method)()) {
  for (Component* component : list) {
    if (component && component->running) (component->*method)();
  }
  // A component that has marked this call as unused is skipped from the next pass on.
  std::erase_if(list, [call](const Component* component) { return !component || component->unusedCalls & call; });
  Wake();
}

void World::NotifyAll(const std::function<void(Component&)>& notice) {
  // A copy, as a notice may add or remove top-level objects.
  for (const Object* root : std::vector(roots)) {
    for (Component* component : root->ComponentsInTree(Search::Shown)) {
      if (component->running) notice(*component);
    }
  }
}

void World::Destroy(Object& object) {
  if (std::exchange(object.doomed, true)) return;
  doomedObjects.emplace_back(object);
  // A hidden component may still hold lasting routines, and hears no change of its shown state.
  for (Component* component : object.ComponentsInTree(Search::All)) {
    // Marked before the Refresh below, so that OnDisable already finds the whole tree doomed.
    component->doomed = true;
    component->StopAllRoutines();
  }
  Refresh(object);
}

void World::Destroy(Component& component) {
  if (std::exchange(component.doomed, true)) return;
  doomedComponents.emplace_back(component);
  Refresh(component);
}

// Frees at once instead of at the end of the frame, so no call into a component of the scene may
// still be under way.
void World::DestroyScene() {
  for (Object* root : std::vector(roots)) {
    if (!root->survivesSceneChange) Destroy(*root);
  }
  FreeDestroyed();
}

void World::DestroyEverything() {
  // Repeats because an OnDisable or OnDestroy may make new top-level objects.
  while (!roots.empty()) {
    for (Object* root : roots) root->survivesSceneChange = false;
    DestroyScene();
  }
}

void World::NoticeDestroy(Object& object) {
  for (size_t i = 0; i < object.components.size(); ++i) {
    // Clearing `created` keeps OnDestroy to one call when both an object and its ancestor were
    // destroyed. The index loop also reaches components added by an OnDestroy.
    if (std::exchange(object.components[i]->created, false)) object.components[i]->OnDestroy();
  }
  for (Object* child : std::vector(object.children)) NoticeDestroy(*child);
}

void World::FreeDestroyed() {
  // An OnDestroy may destroy more, so each round takes the lists away and the loop runs until both
  // stay empty.
  while (!doomedObjects.empty() || !doomedComponents.empty()) {
    for (Component* component : std::exchange(doomedComponents, {})) {
      if (!component) continue;
      if (component->created) component->OnDestroy();
      std::erase_if(component->object->components, [&](const auto& owned) { return owned.get() == component; });
    }
    // Everything hears its notice before anything is freed.
    const std::vector<Ref<Object>> objects = std::exchange(doomedObjects, {});
    for (Object* object : objects) {
      if (object) NoticeDestroy(*object);
    }
    for (Object* object : objects) {
      // Empty when an ancestor deleted earlier in this loop took the object with it.
      if (!object) continue;
      std::erase(object->Siblings(), object);
      delete object;
    }
  }
}

}  // namespace Tovra
