// The settings that trade the picture's quality for speed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/named_value.h"
#include "platform/core/per_game.h"
#include "platform/render/lighting.h"

namespace Tovra {

struct RenderPipeline {
  float renderScale = 0.95F;
  float shadowDistance = 35;  // metres
  int msaaSampleCount = 4;    // a software rasteriser smooths edges by a filter instead
  bool supportsHDR = true;    // keeps brightness above white for the bloom
  bool supportsMainLightShadows = true;
  bool supportsSoftShadows = false;
  int mainLightShadowmapResolution = 1024;

  NamedValue FindValue(std::string_view name) {
    return {name,
            {{"msaaSampleCount", &msaaSampleCount},
             {"supportsHDR", &supportsHDR},
             {"supportsMainLightShadows", &supportsMainLightShadows},
             {"supportsSoftShadows", &supportsSoftShadows},
             {"mainLightShadowmapResolution", &mainLightShadowmapResolution}}};
  }
};

enum class AnisotropicFiltering { Off, On, ForcedOn };

struct QualityLevel {
  std::string name;
  std::shared_ptr<RenderPipeline> pipeline = std::make_shared<RenderPipeline>();
};

struct QualitySettings {
  std::vector<QualityLevel> levels{{"Low"}, {"Medium"}, {"High"}};
  int currentLevel = 2;
  int textureMipmapLimit = 0;  // each step halves the textures
  float lodBias = 1;           // scales the distances at which detail is dropped
  int maximumLodLevel = 0;     // at 1, only what is close keeps its detailed mesh
  int particleRaycastBudget = 256;
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::On;  // never on a software rasteriser
  ShadowMode shadows = ShadowMode::Soft;
  float shadowDistance = 35;

  RenderPipeline& Pipeline() const { return *levels[currentLevel].pipeline; }
};

inline QualitySettings& Quality() { return PerGame<QualitySettings>(); }

}  // namespace Tovra
