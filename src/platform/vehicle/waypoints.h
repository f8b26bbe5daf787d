// A closed circuit for computer-driven cars: an ordered list of points, each reached within its radius.
#pragma once

#include "platform/scene/object.h"

namespace Tovra {

struct Waypoint {
  Vec3 position = kZero;
  float radius = 10;  // m
};

class WaypointContainer : public Component {
 public:
  std::vector<Waypoint> waypoints;

  int Count() const { return int(waypoints.size()); }
  const Waypoint& At(int index) const { return waypoints[size_t(((index % Count()) + Count()) % Count())]; }
};

}  // namespace Tovra
