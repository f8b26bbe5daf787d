// What every driving scene holds besides its world: light, the player's car, the camera and the driver's screen.
#pragma once

#include "content/common/daylight.h"
#include "content/common/player_services.h"
#include "garage/game_car_spawner.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"

namespace Tovra {

struct DrivingOptions {
  Vec3 start = kZero;
  float heading = 0;
  bool spawnsSelectedCar = true;
};

// Where a feature puts its part of the driver's screen.
struct DrivingScreen {
  Canvas& canvas;
  Panel& wallets;       // a row at the top right
  Panel& underWallets;  // a column below it
  Panel& menu;          // a row at the top left that begins with the way back
  Panel& underMenu;     // a column below it
  Panel& lines;         // a column of short messages at the top centre
  Panel& controls;      // everything that only a seated driver needs
  Panel& carButtons;    // of those, the row of small buttons above the steering
  Panel& dialogs;       // in front of everything
  Button& back;
};

struct DrivingScene {
  PlayerServices services;
  Daylight daylight;
  Object& startPoint;
  GameCarSpawner* spawner;  // null when the scene places a car by itself
  ChaseCamera& chase;
  Camera& camera;  // a child of the chase camera's object
  DrivingScreen screen;
};

DrivingScene BuildDrivingScene(const DrivingOptions& options);

}  // namespace Tovra
