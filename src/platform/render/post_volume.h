// Effects on the finished 3D picture. Where several volumes are enabled, a later one's active effects win.
#pragma once

#include <memory>
#include <optional>

#include "platform/scene/component.h"

namespace Tovra {

struct ColorAdjustment {
  bool active = true;
  float saturation = 0;    // -100 is grey
  float postExposure = 0;  // stops
};

struct Vignette {
  bool active = true;
  float intensity = 0.12F;
  float smoothness = 0.25F;
};

struct ChromaticAberration {
  bool active = true;
  float intensity = 0;
};

// Streaks toward the screen's edges; too faint to draw up to 0.1.
struct MotionBlur {
  bool active = true;
  float intensity = 0;
};

struct Bloom {
  bool active = true;
  float intensity = 0.22F;
  float threshold = 1;
  float scatter = 0.45F;
};

struct PostProfile {
  std::optional<ColorAdjustment> colorAdjust;
  std::optional<Vignette> vignette;
  std::optional<ChromaticAberration> chromatic;
  std::optional<MotionBlur> motionBlur;
  std::optional<Bloom> bloom;

  static PostProfile WithEveryEffect() {
    return {ColorAdjustment{}, Vignette{}, ChromaticAberration{}, MotionBlur{}, Bloom{}};
  }
};

class PostVolume : public Component {
 public:
  std::shared_ptr<PostProfile> profile = std::make_shared<PostProfile>();
};

}  // namespace Tovra
