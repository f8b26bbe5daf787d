// A wide, empty plain with the real driver's screen, for scripted drives.
#pragma once

#include "content/driving/driving_scene.h"
#include "support/player.h"

namespace Tovra {

// Puts the player in that car, settled at the origin and facing forward. `furnish` adds to the scene.
CarController& OpenTestTrack(Player& player, int carIndex,
                             const std::function<void(const DrivingScene&)>& furnish = {});
// Holds the throttle until that speed and returns the seconds it took; the throttle stays down.
float AccelerateTo(Player& player, float kmh, float mostSeconds = 90);

// One step of the driver's keys toward `target` at about `kmh`.
void SteerToward(Player& player, Vec3 target, float kmh);
// Drives the player's car with the arrow keys toward `target`, at about `kmh`, until it is within `near` metres.
// Fails the test when it does not get there in time.
void DriveTo(Player& player, Vec3 target, float kmh, float near = 3, float mostSeconds = 60);
// Like DriveTo, but when the car stands blocked, by traffic or a post after a knock, it backs off with the wheels
// turned the other way and tries again, as a player would.
void DriveAround(Player& player, Vec3 target, float kmh, float near = 3, float mostSeconds = 60);
// Brakes until the car stands, and lets go of every key.
void StopCar(Player& player);

// The driving-test yard's course, leg by leg, as a careful driver takes it: through the gates, then into the parking
// box and into the parallel bay, standing in each for the time it takes to count.
void DriveTheTestCourse(Player& player);
void ParkInTheTestBox(Player& player);
void ParkInTheTestBay(Player& player);

}  // namespace Tovra
