#include "content/cars/car_bodies.h"

#include <functional>

#include "content/cars/car_templates.h"
#include "content/common/daylight.h"
#include "garage/tovra_suspension.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_lamps.h"
#include "support/test_track.h"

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

// The height of the painted shell's highest surface over that point, in the car's own axes; none when the point is
// beside the shell.
std::optional<float> ShellTop(const Object& car, const MeshRenderer& paint, const Mesh& mesh, Vec3 point) {
  std::optional<float> highest;
  const auto place = [&](uint32_t index) { return car.ToLocal(paint.object->ToWorld(mesh->vertices[index].position)); };
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    const Vec3 a = place(mesh->indices[i]), b = place(mesh->indices[i + 1]), c = place(mesh->indices[i + 2]);
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (std::abs(area) < 1e-9F) continue;
    const float u = ((b.x - point.x) * (c.z - point.z) - (c.x - point.x) * (b.z - point.z)) / area;
    const float v = ((c.x - point.x) * (a.z - point.z) - (a.x - point.x) * (c.z - point.z)) / area;
    if (u < 0 || v < 0 || u + v > 1) continue;
    const float height = u * a.y + v * b.y + (1 - u - v) * c.y;
    highest = std::max(highest.value_or(height), height);
  }
  return highest;
}

// The top half of each drawn tyre, as the car stands, is under the body's wing by a little at least: within the arch
// or risen into the wheel house behind it, but never through the top or the side of the wing.
void ExpectTyresUnderTheWings(const CarController& car) {
  const MeshRenderer& paint = *car.object->FindChild("Paint")->Get<MeshRenderer>();
  for (const Mesh& mesh : {paint.mesh, paint.farMesh}) {
    for (const Wheel* wheel : car.Wheels()) {
      const Vec3 hub = car.object->ToLocal(wheel->visual->Position());
      float least = 1e9F;
      Vec3 worst{0};
      for (const MeshRenderer* part : wheel->visual->GetAllInChildren<MeshRenderer>()) {
        for (const Vertex& vertex : part->mesh->vertices) {
          const Vec3 p = car.object->ToLocal(part->object->ToWorld(vertex.position));
          if (p.y < hub.y + wheel->radius * 0.5F) continue;
          const std::optional<float> top = ShellTop(*car.object, paint, mesh, p);
          ASSERT_TRUE(top) << wheel->object->name << " stands out beside the wing at " << p.x << ", " << p.y << ", "
                           << p.z;
          if (*top - p.y < least) least = *top - p.y, worst = p;
        }
      }
      EXPECT_GT(least, 0.01F) << wheel->object->name << " shows through the wing at " << worst.x << ", " << worst.y
                              << ", " << worst.z << (mesh == paint.farMesh ? " from afar" : "");
    }
  }
}

// Every car at the lowest ride height, an older car with its wheel heights at their lowest too, on the stand and on
// the road: the tyres rise 20 cm into their wheel houses, and the wings still cover them.
TEST(CarBodies, AtTheLowestRideHeightEveryTyreStaysUnderItsWing) {
  Player player;
  const auto& models = CarModels();
  for (const CarModel& model : models) {
    for (int wheel = 0; wheel < 4; ++wheel) {
      Prefs::SetFloat(Suspension::HeightKey(model.id, wheel), 1);
      Prefs::SetFloat(model.name + "_WheelH_" + std::to_string(wheel), 0.15F);
    }
  }
  const auto expectLowest = [&](const CarModel& model, const CarController& car) {
    for (const Wheel* wheel : car.Wheels()) {
      EXPECT_GT(car.object->ToLocal(wheel->visual->Position()).y, model.wheelRadius + Suspension::kMaxOffset - 0.05F)
          << wheel->object->name << " is not at the lowest ride height";
    }
    ExpectTyresUnderTheWings(car);
  };
  player.OpenGarage();
  for (const CarModel& model : models) {
    SCOPED_TRACE(model.id + " on the stand");
    player.Wait(3);
    ASSERT_EQ(Vehicles::ActivePlayer()->object->name, model.name);
    expectLowest(model, *Vehicles::ActivePlayer());
    player.Tap("NextCar");
  }
  for (int index = 0; index < std::ssize(models); ++index) {
    SCOPED_TRACE(models[size_t(index)].id + " on the road");
    expectLowest(models[size_t(index)], OpenTestTrack(player, index));
  }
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
