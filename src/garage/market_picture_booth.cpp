#include "garage/market_picture_booth.h"

#include <map>

#include "garage/car_photo.h"

namespace Tovra {
namespace {

constexpr int kSamples = 4;
// The stand's car comes first, so that whoever looks for the scene's car never finds one posing here.
constexpr float kAfterTheStand = 1;  // s

// Pictures are immutable, so one run of the program keeps them for every later garage visit.
std::map<std::string, Picture>& Album() {
  static std::map<std::string, Picture> album;
  return album;
}

}  // namespace

Routine MarketPictureBooth::TakePictures() {
  co_await Seconds(kAfterTheStand);
  if (!spot || !camera || !market) co_return;
  for (size_t index = 0; index < carTemplates.size() && index < market->cars.size(); ++index) {
    const std::string name = carTemplates[index].name;
    Picture& picture = Album()[name];
    if (!picture) {
      Ref<Object> car = CarPhoto::Pose(carTemplates[index], *spot);
      co_await NextFrame();
      if (!camera || !market) co_return;
      picture = CarPhoto::Take(*camera, width, height, kSamples);
      Destroy(car);
      if (!picture) co_return;  // no display
    }
    market->cars[index].carImage = picture;
    for (const Ref<MarketCarItemUI>& row : market->Rows()) {
      if (row && row->CarIndex() == int(index) && row->carImage) row->carImage->picture = picture;
    }
  }
}

}  // namespace Tovra
