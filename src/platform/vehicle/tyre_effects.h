// The smoke and the marks that a car's sliding tyres leave.
#pragma once

#include <optional>

#include "platform/render/particle_system.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

class TyreEffects : public Component {
 public:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  struct Trail {
    Ref<ParticleSystem> smoke;
    std::optional<Vec3> end;
    Vec3 side = kZero;
    float darkness = 0;
  };

  void Extend(Trail& trail, const Wheel& wheel);

  Ref<CarController> car;
  Ref<Object> marksObject;
  std::shared_ptr<MeshData> marks = std::make_shared<MeshData>();
  std::array<Trail, 4> trails;
  size_t nextMark = 0;
};

}  // namespace Tovra
