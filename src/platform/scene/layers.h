// Named layers, which sort objects for physics queries and cameras. A new object takes its parent's layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovra {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~0U;
// Layer 1 is "IgnoreRaycast": its colliders collide, but queries pass them unless a filter names the layer.
inline constexpr int kIgnoreRaycastLayer = 1;
inline constexpr LayerMask kQueryLayers = ~(1U << kIgnoreRaycastLayer);

namespace Layers {
// The layer of that name, added if it is new. Layer 0 is "Default" and layer 1 "IgnoreRaycast".
int Define(std::string_view name);
// -1 when there is no such layer.
int Find(std::string_view name);
std::string NameOf(int layer);
constexpr LayerMask Mask(int layer) { return layer >= 0 && layer < 32 ? 1U << layer : 0; }
}  // namespace Layers

}  // namespace Tovra
