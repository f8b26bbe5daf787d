// A developer's tool: renders every car template in turn and writes a square PNG with a clear background of each.
#pragma once

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace Tovra {

class CarScreenshotGeneratorManual : public Component {
 public:
  std::vector<Template> carTemplates;
  Ref<Object> spawnPoint;
  Ref<Camera> renderCamera;
  int imageSize = 2048;   // width
  int imageSize1 = 2048;  // height
  std::string folderName = "CarScreenshots";
  float waitBeforeCapture = 0.5F;  // s
  std::string savePath;

  void OnStart() override;

 private:
  Routine CaptureAll();
  void Capture(const std::string& carName);
};

}  // namespace Tovra
