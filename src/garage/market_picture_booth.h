// Photographs each car template out of sight, once a run, and gives the pictures to the market's rows.
#pragma once

#include "garage/car_market_panel.h"
#include "platform/render/camera.h"

namespace Tovra {

class MarketPictureBooth : public Component {
 public:
  std::vector<Template> carTemplates;  // in car-index order
  Ref<Object> spot;
  Ref<Camera> camera;
  Ref<CarMarketPanel> market;
  int width = 320, height = 180;

  void OnStart() override { Start(TakePictures()); }

 private:
  Routine TakePictures();
};

}  // namespace Tovra
