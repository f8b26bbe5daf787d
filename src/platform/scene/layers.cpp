/*
 * Keeps one table of layer names per game, where a name's index is its layer number; names are
 * only appended, so numbers stay valid.
 */
#include "platform/scene/layers.h"

#include <algorithm>
#include <vector>

#include "platform/core/per_game.h"

namespace Tovra::Layers {
namespace {

struct Table {
  std::vector<std::string> names{"Default", "IgnoreRaycast"};
};

}  // namespace

int Define(std::string_view name) {
  if (Find(name) < 0) PerGame<Table>().names.emplace_back(name);
  return Find(name);
}

int Find(std::string_view name) {
  const auto& names = PerGame<Table>().names;
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? -1 : int(found - names.begin());
}

std::string NameOf(int layer) {
  const auto& names = PerGame<Table>().names;
  // A negative layer turns into a huge size_t and so also gives "".
  return size_t(layer) < names.size() ? names[layer] : "";
}

}  // namespace Tovra::Layers
