#include "content/cars/car_bodies.h"

#include <functional>

#include "content/cars/car_templates.h"
#include "content/common/daylight.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_lamps.h"
#include "support/player.h"

namespace Tovra {
namespace {

Object& PlaceCar(Player& player, int index) {
  Object* placed = nullptr;
  player.Stage([&] {
    AddDaylight();
    placed = &Instantiate(PlayerCarTemplates()[size_t(index)], kZero, kNoRotation);
    placed->Get<RigidBody>()->isKinematic = true;
  });
  return *placed;
}

// Places each car in turn on an empty stage.
void ForEachCar(const std::function<void(const CarModel&, Object&)>& check) {
  Player player;
  for (int index = 0; index < int(CarModels().size()); ++index) {
    SCOPED_TRACE(CarModels()[size_t(index)].id);
    check(CarModels()[size_t(index)], PlaceCar(player, index));
  }
}

// The body clears every tyre, so a wheel never shows through a wing, and reaches past it on each side.
TEST(CarBodies, EveryBodyClearsItsWheels) {
  ForEachCar([](const CarModel& model, Object& car) {
    const MeshRenderer* paint = car.FindChild("Paint")->Get<MeshRenderer>();
    ASSERT_TRUE(paint && paint->mesh && paint->farMesh);
    for (const Mesh& mesh : {paint->mesh, paint->farMesh}) {
      for (const Wheel* wheel : car.Get<CarController>()->Wheels()) {
        const Vec3 hub = wheel->object->LocalPosition();
        for (const Vertex& vertex : mesh->vertices) {
          const Vec3 p = vertex.position;
          if (std::abs(p.x - hub.x) > wheel->width / 2) continue;
          EXPECT_GT(glm::distance(Vec2(p.y, p.z), Vec2(hub.y, hub.z)), wheel->radius)
              << "the body cuts the tyre at " << p.x << ", " << p.y << ", " << p.z;
        }
      }
      EXPECT_GT(mesh->center.z + mesh->halfSize.z, model.wheelbase / 2 + model.wheelRadius);
      EXPECT_LT(mesh->center.z - mesh->halfSize.z, -model.wheelbase / 2 - model.wheelRadius);
    }
    EXPECT_TRUE(car.GetInChildren<Light>(Search::All)) << "no headlights";
  });
}

// Pillars, mirrors and the rest in the body's colour change with a new paint, as the shell does.
TEST(CarBodies, EveryPieceInTheBodysColourIsInItsPaint) {
  ForEachCar([](const CarModel& model, Object& car) {
    const SharedMaterial paint = car.FindChild("Paint")->Get<MeshRenderer>()->material;
    for (const MeshRenderer* renderer : car.GetAllInChildren<MeshRenderer>(Search::All)) {
      if (renderer->material == paint || !renderer->mesh) continue;
      const auto painted = std::ranges::count(renderer->mesh->vertices, PackColor(model.paint), &Vertex::color);
      EXPECT_EQ(painted, 0) << renderer->object->name << " keeps the first paint in its own material";
    }
  });
}

// Lamps follow the controller's switches: beams, brake lights and a blinking indicator.
TEST(CarBodies, LampsLightWithTheSwitches) {
  Player player;
  Object& car = PlaceCar(player, 1);
  CarController& controller = *car.Get<CarController>();
  controller.externalControl = true;
  const CarLamps& lamps = *car.Get<CarLamps>();
  const auto glow = [](const SharedMaterial& material) { return material->emission.r + material->emission.g; };
  player.Frames(2);
  EXPECT_EQ(glow(lamps.headlamps), 0);
  EXPECT_EQ(glow(lamps.tailLamps), 0);
  EXPECT_FALSE(lamps.beams.front()->IsEnabled());

  controller.lowBeams = true;
  player.Frames(2);
  EXPECT_GT(glow(lamps.headlamps), 0);
  EXPECT_TRUE(lamps.beams.front()->IsEnabled());
  const float dimTail = glow(lamps.tailLamps);
  EXPECT_GT(dimTail, 0);
  controller.brakeInput = 1;
  player.Frames(2);
  EXPECT_GT(glow(lamps.tailLamps), dimTail * 1.5F);

  controller.indicators = Indicators::Left;
  int on = 0, off = 0;
  for (int i = 0; i < 60; ++i) {
    player.Frames(1);
    (glow(lamps.indicatorsLeft) > 0 ? on : off)++;
    EXPECT_EQ(glow(lamps.indicatorsRight), 0);
  }
  EXPECT_GT(on, 10);
  EXPECT_GT(off, 10);
}

}  // namespace
}  // namespace Tovra
