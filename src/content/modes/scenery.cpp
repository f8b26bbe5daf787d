/*
 * Builds roadside props as scene objects, with a mesh painted through MeshBuilder and, for the
 * tree and the tyre stack, colliders as well. The tree and the desert prop take their turn, size
 * and colour from the caller's RandomSource, so adding or reordering a draw changes what follows
 * from the same sequence. The tyre stack uses no random values.
 */
#include "content/modes/scenery.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace Tovra {

void AddTree(Vec3 at, RandomSource& random) {
  Object& tree = NewObject("Tree", at, Euler(0, random.Range(0, 360), 0));
  const float height = random.Range(4, 7);
  Collider& trunk = tree.Add<Collider>();
  trunk.shape = Collider::Shape::Cylinder;
  // The centre lies halfway up, so a tree of height 6 has its trunk's collider centred at 3.
  trunk.center = {0, height / 2, 0};
  trunk.size = {0.5F, height, 0.5F};
  // The crown hides the car from the chase camera, which keeps out of it; cars pass under it.
  Collider& crown = tree.AddChild("Crown", {0, height * 0.72F, 0}).Add<Collider>();
  crown.shape = Collider::Shape::Sphere;
  crown.size = Vec3(height * 0.58F);
  crown.viewOnly = true;
  MeshBuilder mesh;
  mesh.Paint(Color::Hex(0x6B4A2E)).Tube(kZero, {0, height * 0.6F, 0}, 0.25F, 0.18F, 8);
  const Color leaves = Color::Hex(random.Chance(0.5F) ? 0x3F6F34 : 0x4F7F3A);
  mesh.Paint(leaves).Ball({0, height * 0.7F, 0}, Vec3(height * 0.32F), 9);
  mesh.Paint(leaves.Scaled(0.85F)).Ball({0.5F, height * 0.85F, 0.3F}, Vec3(height * 0.22F), 8);
  AddMesh(tree, mesh.Finish(), MakeMaterial());
}

void AddTyreStack(Vec3 at) {
  Object& stack = NewObject("TyreStack", at);
  Collider& solid = stack.Add<Collider>();
  solid.shape = Collider::Shape::Cylinder;
  solid.center = {0, 0.55F, 0};
  solid.size = {1.3F, 1.1F, 1.3F};
  MeshBuilder mesh;
  for (int level = 0; level < 4; ++level) {
    // Tyres are 0.26 tall at a pitch of 0.27; the fourth ends at 0.14 + 0.81 + 0.13 = 1.08, just
    // under the collider's 1.1.
    const float y = 0.14F + float(level) * 0.27F;
    mesh.Paint(level % 2 ? Color::Hex(0x1C1C1E) : Color::Hex(0xE8E4DA))
        .Tube({0, y - 0.13F, 0}, {0, y + 0.13F, 0}, 0.62F, 0.62F, 14);
  }
  AddMesh(stack, mesh.Finish(), MakeMaterial({.gloss = 0.2F}));
}

// The prop gets a mesh and no collider, so it does not block a car.
void AddDesertProp(Object& parent, Vec3 localAt, RandomSource& random) {
  Object& prop = parent.AddChild("DesertProp", localAt, Euler(0, random.Range(0, 360), 0));
  MeshBuilder mesh;
  if (random.Chance(0.55F)) {
    const float size = random.Range(0.8F, 2.6F);
    mesh.Paint(Color::Hex(random.Chance(0.5F) ? 0xB07A4F : 0x9C6B45))
        .Ball({0, size * 0.35F, 0}, {size, size * 0.7F, size * 0.8F}, 7);
  } else {
    for (int twig = 0; twig < 5; ++twig) {
      // Twigs stand 72 degrees apart before the jitter, so neighbours keep at least 32 between
      // them.
      const float angle = Radians(float(twig) * 72 + random.Range(-20, 20));
      mesh.Paint(Color::Hex(0x8A7B4A))
          .Tube(kZero, {std::cos(angle) * 0.7F, random.Range(0.5F, 1.0F), std::sin(angle) * 0.7F}, 0.05F, 0.02F, 5);
    }
  }
  AddMesh(prop, mesh.Finish(), MakeMaterial());
}

}  // namespace Tovra
