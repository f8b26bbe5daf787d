// Named layers, which sort objects for physics queries and cameras. A new object takes its parent's layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tovra {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~0U;

namespace Layers {
// The layer of that name, added if it is new. Layer 0 is "Default".
int Define(std::string_view name);
// -1 when there is no such layer.
int Find(std::string_view name);
std::string NameOf(int layer);
constexpr LayerMask Mask(int layer) { return layer >= 0 && layer < 32 ? 1U << layer : 0; }
}  // namespace Layers

}  // namespace Tovra
