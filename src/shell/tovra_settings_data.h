// The player's graphics, frame-rate, audio and performance choices, as one record that is copied by value.
#pragma once

#include <string>

namespace Tovra {

enum class TovraGraphicsQuality { VeryLow = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4, Auto = 5 };
enum class TovraShadowLevel { Off = 0, Low = 1, Medium = 2, High = 3 };
enum class TovraEffectQuality { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class TovraPerformanceMode { BatterySaver = 0, Balanced = 1, HighPerformance = 2 };

struct TovraSettingsData {
  TovraGraphicsQuality graphicsQuality = TovraGraphicsQuality::High;
  int frameRate = 60;                // frames a second; 0 lets the device tier choose
  float internalResolution = 0.85F;  // of the full render resolution
  TovraShadowLevel shadowLevel = TovraShadowLevel::Medium;
  TovraEffectQuality effectQuality = TovraEffectQuality::High;
  int antiAliasing = 4;  // samples
  TovraPerformanceMode performanceMode = TovraPerformanceMode::Balanced;
  float masterVolume = 0.75F;  // 0..1
  bool mute = false;
  bool optimizedMode = true;
  std::string userId;
  std::string lastSync;  // "yyyy/MM/dd HH:mm", or empty

  TovraSettingsData Clone() const { return *this; }
  static TovraSettingsData Default() { return {}; }
};

}  // namespace Tovra
