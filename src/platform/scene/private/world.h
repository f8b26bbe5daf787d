// Owns every object and decides when each component hears which call.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/core/per_game.h"
#include "platform/scene/object.h"
#include "platform/scene/private/scheduler.h"

namespace Tovra {

class World {
 public:
  // Components added while one of these lives are created together when the outermost one ends.
  class Building {
   public:
    Building();
    Building(const Building&) = delete;
    ~Building();

   private:
    size_t first;
  };

  static World& Get() { return PerGame<World>(); }

  Object& NewObject(std::string name, Object* parent);
  void Register(Component& component, const std::type_info& type);
  std::vector<Component*> Find(std::type_index type, Search search, size_t most);
  static void KeepAcrossScenes(Object& object) { object.survivesSceneChange = true; }

  // Sends whatever calls a change of the active or enabled switch has made due.
  void Refresh(Object& object);
  void Refresh(Component& component);

  void Destroy(Object& object);
  void Destroy(Component& component);
  void DestroyScene();
  void DestroyEverything();
  void FreeDestroyed();

  // Creates the components that were added outside any Building.
  void Wake(size_t first = 0);
  void RunFirstCalls();
  void RunPhysicsStep() { Run(stepping, Component::kPhysicsStep, &Component::OnPhysicsStep); }
  void RunFrame() { Run(framed, Component::kFrame, &Component::OnFrame); }
  void RunAfterFrame() { Run(afterFramed, Component::kAfterFrame, &Component::OnAfterFrame); }
  void NotifyAll(const std::function<void(Component&)>& notice);

  Scheduler scheduler;
  std::vector<Object*> roots;  // owned
  std::unordered_map<std::type_index, std::vector<Ref<Component>>> byType;

 private:
  using ComponentList = std::vector<Ref<Component>>;

  void Run(ComponentList& list, Component::Call call, void (Component::*method)());
  void RefreshAll(const ComponentList& components);
  static void UpdateShown(Object& object, ComponentList& affected);
  static void NoticeDestroy(Object& object);
  static void Create(Component& component);

  int buildDepth = 0;
  ComponentList dormant, unstarted, stepping, framed, afterFramed, doomedComponents;
  std::vector<Ref<Object>> doomedObjects;
};

}  // namespace Tovra
