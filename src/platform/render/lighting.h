// What lights a scene: lamps and the sun, the sky with its haze, and what paint mirrors.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace Tovra {

enum class ShadowMode { None, Hard, Soft };

// Shines along its object's forward axis. A mesh is lit by the sun and by its four nearest lamps.
class Light : public Component {
 public:
  enum class Kind { Sun, Point, Spot };

  Kind kind = Kind::Point;
  Color color = kWhite;
  float intensity = 1;
  float range = 10;                       // metres
  float spotAngle = 60;                   // of the whole cone
  ShadowMode shadows = ShadowMode::None;  // the sun's only
  float shadowDistance = 1000;            // a small scene sets less than the quality's, for sharper shadows
};

struct Sky {
  Color zenith = Color::Hex(0x3B7BD0);
  Color horizon = Color::Hex(0xD5E0E6);  // also the colour of the haze
  Color ground = Color::Hex(0x8C8172);
  Color disc = Color::Hex(0xFFF2D0);          // of the sun or the moon; its alpha dims it
  Color ambient = {0.52F, 0.56F, 0.66F};      // the light that falls from it
  Color mountains = Color::Hex(0x7C8294, 0);  // a ridge on the horizon; its alpha shows it
  float stars = 0;
  float hazeStart = 80;  // metres
  float hazeEnd = 900;
};

// One a scene.
class Atmosphere : public Component {
 public:
  std::shared_ptr<Sky> sky = std::make_shared<Sky>();
  Color ambientAbove;
  Color ambientBelow;

  // Takes the ambient light from the sky as it is now.
  void RefreshAmbient() {
    ambientAbove = sky->ambient;
    ambientBelow = Lerp(sky->ambient.Scaled(0.6F), sky->ground, 0.35F);
  }
  void OnCreate() override { RefreshAmbient(); }
};

// While one is enabled, glossy surfaces mirror a skyline as well as the sky.
class ReflectionProbe : public Component {
 public:
  Color skyline = Color::Hex(0x4A4742);
};

}  // namespace Tovra
