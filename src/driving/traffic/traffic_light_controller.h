// A signal that cycles green, yellow and red, lights its lamps and holds the traffic cars in its stop zone (the
// trigger volume on its object) while it shows yellow or red.
#pragma once

#include "driving/traffic/npc_vehicle_controller.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {

class TrafficLightController : public Component {
 public:
  enum class LightState { Green = 0, Yellow = 1, Red = 2 };

  float greenDuration = 8;  // s
  float yellowDuration = 2;
  float redDuration = 8;
  float startOffset = 0;
  std::vector<Ref<WaypointNode>> controlledNodes;
  Ref<MeshRenderer> redLight, yellowLight, greenLight;
  SharedMaterial lightOnMat, lightOffMat;
  std::vector<Ref<NPCVehicleController>> waitingCars;  // in order of entry

  LightState CurrentState() const { return currentState; }
  void SetState(LightState state);
  void UpdateVisuals();

  void OnStart() override { Start(TrafficLightCycle()); }
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Routine TrafficLightCycle();
  bool Holds() const { return currentState != LightState::Green; }

  LightState currentState = LightState::Green;
};

}  // namespace Tovra
