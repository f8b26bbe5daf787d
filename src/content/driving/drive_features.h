// What a drive in the city adds to a driving scene: the crash camera and its picture effects, the sport layer,
// the drift and style lines, the car buttons, and the stored time of day and weather with their own sky.
#pragma once

#include "content/driving/driving_scene.h"
#include "driving/environment_loader.h"
#include "driving/tovra_driving_experience.h"
#include "platform/render/day_night.h"

namespace Tovra {

enum class LightButtons { StateColours, Presses };

// Returns the sport layer.
TovraDrivingExperience& AddDriveFeatures(const DrivingScene& scene, LightButtons lights = LightButtons::StateColours);

// The time of day and weather that the player chose in the garage, with the district's lights following.
EnvironmentLoader& AddStoredEnvironment(const DrivingScene& scene);
// For a district that does not load the stored choice: its look turns from day to night and back every five
// minutes, and its lights follow.
DayNight& AddDayNightCycle(const DrivingScene& scene);

// The two skies of a driving scene: its own sky as built, and a moonlit one made from it.
std::shared_ptr<Sky> DaySky(const Daylight& daylight);
std::shared_ptr<Sky> NightSky(const Daylight& daylight);

}  // namespace Tovra
