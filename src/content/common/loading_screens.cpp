/*
 * Builds one layout, the title picture with a progress card at its foot, and hands its widgets to
 * three different drivers. The start-up scene gives them to the data loader, the loading scene to
 * its controller, and AddSceneLoader to the panel that its SceneLoader shows. The drivers keep the
 * widgets, while ProgressScreen only carries the references from the layout to them.
 */
#include "content/common/loading_screens.h"

#include "content/city/city_map.h"
#include "content/common/title_picture.h"
#include "content/kit/kit.h"
#include "content/shell/click_sounds.h"
#include "shell/loading_screen_controller.h"
#include "shell/tovra_data_loader_v2.h"

namespace Tovra {
namespace {

using namespace Theme;

struct ProgressScreen {
  Panel& root;
  Panel& above;  // a column over the progress card
  Label& status;
  Label& percent;
  Slider& bar;
};

// The order places this canvas among the scene's others.
ProgressScreen AddProgressScreen(Object& object, int order) {
  Panel& root = Kit::Stack(Kit::Screen(object, order)).Fill().Paint(kBlack);
  Image& picture = root.Child<Image>("TitlePicture").Fill();
  picture.picture = TitlePicture();
  picture.fit = Image::Fit::Cover;
  Panel& column = Kit::Column(root).Width(760).At(Anchor::kBottom, {0, 32});
  Panel& above = Kit::Column(column).AlignItems(Align::Center);
  Panel& card = Kit::Card(column).Pad(24, kMargin).Gap(12);
  Panel& texts = Kit::Row(card).Gap(24);
  // The braces run from left to right, so the status is added before the percentage and the bar
  // comes beneath both. The status fills the spare width and so pushes the percentage to the far
  // end.
  return {root, above, Kit::Text(texts).FillWidth(), Kit::Note(texts).Bold().Paint(kAccent).LeftAligned(),
          Kit::Bar(card, 12)};
}

}  // namespace

void BuildStartupScene(const std::string& nextScene) {
  AddClickSounds();
  Object& object = NewObject("DataLoader");
  const ProgressScreen screen = AddProgressScreen(object, kSceneOrder);
  // The offline notice and the retry button go into the column over the card, which the other two
  // screens leave empty.
  Panel& offline = Kit::Card(screen.above).Arrange(Flow::Row).AlignItems(Align::Center).Gap(kMargin);
  Kit::Symbol(offline, "offline", 40, kAccent);
  Kit::Text(offline, "برای دریافت دیتای بازی به اینترنت نیاز است.");

  auto& loader = object.Add<TovraDataLoaderV2>();
  loader.nextSceneName = nextScene;
  loader.progressSlider = screen.bar;
  loader.percentAndSizeText = screen.percent;
  loader.statusText = screen.status;
  loader.noInternetPanel = offline.object;
  loader.retryButton = Kit::PrimaryButton(screen.above, "", "reset");
  // The loader gets the button's own label too, so that it can change the wording.
  loader.retryButtonText = loader.retryButton->label;
  // The shared look and the two cities' maps, read as the cities read them when they open.
  loader.fileReader = [shared = loader.sharedBundleName](const std::string& fileName, std::string_view bytes,
                                                         std::string* problem) {
    // The shared file's name was copied when the reader was made, so a later change to
    // sharedBundleName would not reach it. Any other file must read as a city map. Only success or
    // failure is kept here; what was read is dropped.
    return fileName == shared ? ReadSharedLook(bytes, problem).has_value() : ReadCityMap(bytes, problem).has_value();
  };
}

void BuildLoadingScene() {
  Object& object = NewObject("LoadingScreen");
  const ProgressScreen screen = AddProgressScreen(object, kSceneOrder);
  auto& controller = object.Add<LoadingScreenController>();
  controller.loadingSlider = screen.bar;
  controller.percentText = screen.percent;
  controller.statusText = screen.status;
}

SceneLoader& AddSceneLoader() {
  Object& object = NewObject("SceneLoader");
  const ProgressScreen screen = AddProgressScreen(object, kLoadingOrder);
  auto& panel = object.Add<FakeLoadingPanel>();
  // The root holds both the picture and the card, so one object shows or hides the whole screen.
  panel.panelRoot = screen.root.object;
  panel.slider = screen.bar;
  panel.percentText = screen.percent;
  panel.tipText = screen.status;
  panel.tips = {
      "برای دریفت، هنگام پیچیدن ترمز دستی را بزن و گاز را نگه دار.",
      "با فرمان مخالف، ماشین از دریفت بیرون می\u200cآید.",
      "رانندگی بدون تصادف امتیاز اضافه دارد.",
      "مأموریت\u200cهای روزانه هر روز تازه می\u200cشوند.",
      "ترمز را نگه دار تا ماشین دنده عقب برود.",
  };
  auto& loader = object.Add<SceneLoader>();
  loader.loadingPanel = panel;
  return loader;
}

}  // namespace Tovra
