// Draws a mesh where its object is.
#pragma once

#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace Tovra {

class MeshRenderer : public Component {
 public:
  Mesh mesh;
  SharedMaterial material;
  bool castsShadow = true;
  // Distances are metres to the nearest point of the mesh's bounds, scaled by the quality settings.
  Mesh farMesh;  // drawn beyond farDistance, and in the shadow at any distance
  float farDistance = 40;
  float cullDistance = 1e6F;
  // A car's part, drawn after the light in the air so that no beam ever lies over it.
  bool drawnOverGlow = false;
};

inline MeshRenderer& AddMesh(Object& object, Mesh mesh, SharedMaterial material) {
  MeshRenderer& renderer = object.Add<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material = std::move(material);
  return renderer;
}

}  // namespace Tovra
