/*
 * Starts games with options that must be refused, and checks what is thrown.
 */
#include "app/game.h"
#include "support/temp_folder.h"

namespace Tovra {
namespace {

TEST(Game, AnUnknownFirstSceneIsToldPlainlyAndTheFolderStaysUsable) {
  const TempFolder folder;
  try {
    // The constructor itself must throw, so reaching the next line is the failure.
    Game game(GameOptions{.engine = {.dataFolder = folder.path}, .firstScene = "Nowhere"});
    ADD_FAILURE() << "the game started";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("There is no scene 'Nowhere'"));
    EXPECT_THAT(error.what(), testing::HasSubstr("Garage"));
  }
  // A second game on the same folder shows that the failed start left nothing that stops one.
  EXPECT_NO_THROW(Game(GameOptions{.engine = {.dataFolder = folder.path}}));
}

TEST(Game, AnotherServerMustBeSecureOrOnThisMachine) {
  const TempFolder folder;
  EXPECT_THROW(Game(GameOptions{.engine = {.dataFolder = folder.path}, .serverAddress = "http://example.com"}),
               std::runtime_error);
}

}  // namespace
}  // namespace Tovra
