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
  // Lamps cast no shadows and the scene is drawn in one pass, so these four are kept only for the settings.
  bool supportsAdditionalLightShadows = false;
  int additionalLightsShadowmapResolution = 512;
  bool supportsCameraOpaqueTexture = false;
  bool supportsCameraDepthTexture = false;

  NamedValue FindValue(std::string_view name) {
    return {name,
            {{"msaaSampleCount", &msaaSampleCount},
             {"supportsHDR", &supportsHDR},
             {"supportsMainLightShadows", &supportsMainLightShadows},
             {"supportsSoftShadows", &supportsSoftShadows},
             {"mainLightShadowmapResolution", &mainLightShadowmapResolution},
             {"supportsAdditionalLightShadows", &supportsAdditionalLightShadows},
             {"additionalLightsShadowmapResolution", &additionalLightsShadowmapResolution},
             {"supportsCameraOpaqueTexture", &supportsCameraOpaqueTexture},
             {"supportsCameraDepthTexture", &supportsCameraDepthTexture}}};
  }
};

enum class AnisotropicFiltering { Off, On, ForcedOn };
// How eagerly work beside the frames, such as decoding a track, takes time from them.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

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
  LoadingPriority backgroundLoadingPriority = LoadingPriority::Normal;

  RenderPipeline& Pipeline() const { return *levels[currentLevel].pipeline; }
};

inline QualitySettings& Quality() { return PerGame<QualitySettings>(); }

}  // namespace Tovra
