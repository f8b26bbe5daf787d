/*
 * Runs the picture tool in a small staged scene and checks the files, the log and the transparency
 * of the background. StagePictures builds the scene and waits for the tool, so the tests
 * afterwards just look at results.
 */
#include "content/cars/car_templates.h"
#include "garage/car_photo.h"
#include "garage/car_screenshot_generator_manual.h"
#include "platform/storage/files.h"
#include "support/driver_allocations.h"
#include "support/player.h"

namespace Tovra {
namespace {

std::unique_ptr<Player> DrawingPlayer() {
  // Locals are destroyed after the return value is built, so this guard covers the whole
  // construction of the player.
  const DriverAllocations ignored;
  return std::make_unique<Player>(PlayerOptions{.draws = true});
}

// Two cars, the second under a name that some file systems refuse.
void StagePictures(Player& player, const std::string& folder) {
  const DriverAllocations ignored;
  player.Stage([folder] {
    Object& spot = NewObject("Spot");
    Object& lens = NewObject("Lens", {-4, 1.6F, 5});
    lens.LookAt({0, 0.6F, 0});
    auto& camera = lens.Add<Camera>();
    auto& tool = NewObject("Tool").Add<CarScreenshotGeneratorManual>();
    tool.carTemplates = {PlayerCarTemplates()[0], PlayerCarTemplates()[4]};
    tool.carTemplates[1].name = "Coupe: Gold";
    tool.spawnPoint = spot;
    tool.renderCamera = camera;
    tool.imageSize = 96;
    tool.imageSize1 = 64;
    tool.folderName = folder;
  });
  player.Wait(2);
}

TEST(CarPictures, WritesOneClearPictureACar) {
  const std::unique_ptr<Player> drawing = DrawingPlayer();
  Player& player = *drawing;
  StagePictures(player, "CarScreenshots");
  const std::string folder = Files::DataPath("CarScreenshots");
  // The colon of the second name comes out as an underscore, while the Persian name is kept in the
  // file name.
  EXPECT_EQ(Files::List(folder, ".png"), (std::vector<std::string>{"Coupe_ Gold.png", "چکاوک.png"}));
  EXPECT_EQ(player.Logged("ذخیره شد: "), 2);
  EXPECT_EQ(player.Logged("تمام عکس\u200cها با پس\u200cزمینه شفاف"), 1);
  EXPECT_EQ(FindAll<CarController>(Search::All).size(), 0U) << "each car goes once it is taken";
  // With the cars gone, the middle pixel of this small shot is background, so its alpha must be 0.
  const Picture background = CarPhoto::Take(*Find<Camera>(), 16, 16, 1);
  ASSERT_TRUE(background);
  EXPECT_EQ(background->At(8, 8).a, 0) << "no sky behind the car";
}

TEST(CarPictures, APictureThatCannotBeWrittenIsAnErrorNotSaved) {
  const std::unique_ptr<Player> drawing = DrawingPlayer();
  Player& player = *drawing;
  // A plain file already has the folder's name, so the folder cannot be made and both pictures
  // fail, each with its own error.
  ASSERT_TRUE(Files::Write(Files::DataPath("Taken"), "a file where the folder would be"));
  StagePictures(player, "Taken");
  EXPECT_EQ(player.Logged("ذخیره شد"), 0);
  EXPECT_EQ(player.Logged("Could not write the picture"), 2);
}

}  // namespace
}  // namespace Tovra
