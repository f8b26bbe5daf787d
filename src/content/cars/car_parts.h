// The exchangeable parts of a player's car and the catalogue or the older customizer that sells them, fitted to
// the car's measures.
#pragma once

#include "content/cars/car_models.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {

// What the body leaves for the looks to change: its painted shell and its windows. The shell's paint is the
// material's colour over white vertices, and the windows' likewise.
struct CarSkin {
  MeshRenderer& paint;
  MeshRenderer& glass;
};

// Wheels of every design, spoilers, bumpers and the rest, and the generation of looks that the model carries.
void AddCarLooks(Object& root, CarController& car, const CarModel& model, const CarSkin& skin);

// The colours that a body can be painted; the first is the model's own.
std::vector<Color> BodyColors(const CarModel& model);

}  // namespace Tovra
