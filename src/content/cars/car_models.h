// The one table of cars, in car-index order: the source for the stand, the market, the spawner and the test drive.
#pragma once

#include <string>
#include <vector>

#include "garage/car_category.h"
#include "platform/vehicle/car_controller.h"

namespace Tovra {

// The outline a car is known by.
enum class BodyStyle { Hatchback, Saloon, Pickup, Muscle, SportSaloon, DriftCoupe, Luxury, Classic };

// Which of the two generations of looks a car carries.
enum class Looks { Catalogue, Older };

struct CarModel {
  std::string id;  // in stored keys
  std::string name;
  CarCategory category;
  Looks looks;
  int price;
  Color paint;

  float mass;  // kg
  DriveType driveType;
  float torque;    // N·m
  float topSpeed;  // km/h
  float enginePitch;

  Vec3 size;  // width, height and length; the origin is on the ground, midway between the axles
  float wheelbase;
  float wheelRadius;
  BodyStyle body = BodyStyle::Saloon;

  int HorsePower() const { return RoundToInt(torque * 0.8F); }
};

const std::vector<CarModel>& CarModels();

}  // namespace Tovra
