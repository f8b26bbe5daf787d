/*
 * Photographs the car templates one after another as soon as the component starts. OnStart
 * prepares the folder, then the CaptureAll routine poses a car, waits, captures it and destroys it
 * before it turns to the next. A picture that fails is logged and the run goes on.
 */
#include "garage/car_screenshot_generator_manual.h"

#include "garage/car_photo.h"
#include "platform/storage/files.h"

namespace Tovra {
namespace {
constexpr int kSamples = 8;
}

void CarScreenshotGeneratorManual::OnStart() {
  savePath = Files::DataPath(folderName);
  if (!Files::Exists(savePath)) Files::MakeFolder(savePath);
  Start(CaptureAll());
}

Routine CarScreenshotGeneratorManual::CaptureAll() {
  if (carTemplates.empty()) co_return Log::Error("لیست قالب ماشین\u200cها خالی است!");
  if (!spawnPoint || !renderCamera) co_return Log::Error("spawnPoint یا renderCamera وصل نشده است!");
  renderCamera->background = kClear;
  for (const Template& source : carTemplates) {
    // The cars share one spawn point, so each is destroyed and a frame passes before the next is
    // posed; otherwise two could be in one picture.
    Ref<Object> car = CarPhoto::Pose(source, *spawnPoint);
    const std::string carName = car->name;
    co_await Seconds(waitBeforeCapture);
    Capture(carName);
    Destroy(car);
    co_await NextFrame();
  }
  Log::Info("تمام عکس\u200cها با پس\u200cزمینه شفاف و کیفیت بالا ساخته شدند: " + savePath);
}

void CarScreenshotGeneratorManual::Capture(const std::string& carName) {
  // Templates whose names are equal after the clean-up share one path, for example "A:1" and
  // "A?1".
  const std::string path = savePath + "/" + CarPhoto::SafeFileName(carName) + ".png";
  const Picture picture = CarPhoto::Take(*renderCamera, imageSize, imageSize1, kSamples);
  if (!picture) return Log::Error("No picture of " + carName + ": the game runs without a display.");
  if (!SavePng(*picture, path)) return Log::Error("Could not write the picture " + path);
  Log::Info("ذخیره شد: " + path);
}

}  // namespace Tovra
