/*
 * Measures how long a scene takes to load and what its frames cost to draw offscreen from fixed
 * viewpoints. Each benchmark passes a scene and its views to MeasureCity, which starts in the
 * garage, loads the scene, then poses the camera at one view after another. Timings from all views
 * go into one set of samples, so the percentiles describe the scene as a whole.
 */
#include <filesystem>

#include "bench.h"
#include "platform/net/remote_content.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/vehicle/chase_camera.h"

namespace Tovra::Bench {
namespace {

void CopyBundles() {
  for (const char* name : {"shared_assets_bundle", "city_bundle", "city2_bundle"}) {
    std::filesystem::copy(Files::ProgramPath("served/tovra_bundles/android/") + name, Files::DataPath(name),
                          std::filesystem::copy_options::overwrite_existing);
  }
}

struct View {
  Vec3 place;
  // In degrees.
  float yaw, pitch;
};

// Fetches a remote scene's content into the cache, as the garage's download does.
void FetchContent(MeasuredGame& measured, const std::string& address) {
  // Shared with the download, which reports its end through it while the frames below run.
  auto fetched = std::make_shared<ContentOperation>();
  NewObject("Fetch").Add<Component>().Start(RemoteContent::DownloadDependencies(address, fetched));
  // The download advances with the game's frames, so they must keep running. The limit of 6000
  // frames is 100 s of game time; running out of it counts as a failure too.
  for (int i = 0; i < 6000 && !fetched->isDone; ++i) measured.Frame(false);
  if (!fetched->succeeded) throw std::runtime_error("The content " + address + " could not be fetched");
}

// Frames drawn from each view, with shadows and bloom as the game ships them.
void MeasureCity(const std::string& scene, const std::string& name, const std::vector<View>& views,
                 bool remote = false) {
  MeasuredGame measured(Display::Offscreen);
  CopyBundles();
  // The load is timed from a running garage, so the game's own start-up is not part of it.
  measured.Open("Garage");
  if (remote) FetchContent(measured, scene);
  for (int i = 0; i < 5; ++i) measured.Frame();
  // Covers the request and all undrawn frames until the new scene is the active one.
  Report(name + "_load_ms", Milliseconds([&] {
           Scenes::Load(scene);
           while (Scenes::ActiveName() != scene) measured.Frame(false);
         }));
  for (int i = 0; i < 30; ++i) measured.Frame();
  // Sixty samples a view: the five views of "city" give 300, the three of "city2" give 180.
  std::vector<double> samples;
  int triangles = 0, shadowTriangles = 0, drawCalls = 0;
  for (const View& view : views) {
    // The chase camera is switched off so that it does not contend with the pose set here.
    if (ChaseCamera* chase = Find<ChaseCamera>()) chase->SetEnabled(false);
    Camera* camera = Camera::Main();
    // The pose goes to the parent, and the camera's own offset and rotation are cleared, so that
    // the eye stands exactly at the view's place.
    camera->object->Parent()->SetPose(view.place, Euler(view.pitch, view.yaw, 0));
    camera->object->SetLocalPosition(kZero);
    camera->object->SetLocalRotation(kNoRotation);
    // Ten drawn frames go unmeasured, to keep the cost of jumping to a new view out of the
    // samples.
    for (int i = 0; i < 10; ++i) measured.Frame();
    for (int i = 0; i < 60; ++i) {
      samples.push_back(measured.Frame());
      const FrameStatistics& drawn = Renderer::Current()->Statistics();
      // Each maximum is kept by itself, so the three may come from different frames and views.
      triangles = std::max(triangles, drawn.triangles);
      shadowTriangles = std::max(shadowTriangles, drawn.shadowTriangles);
      drawCalls = std::max(drawCalls, drawn.drawCalls);
    }
  }
  Report(name + "_frame_median_ms", Percentile(samples, 50));
  Report(name + "_frame_p95_ms", Percentile(samples, 95));
  Report(name + "_frame_p99_ms", Percentile(samples, 99));
  Report(name + "_most_triangles", triangles);
  Report(name + "_most_shadow_triangles", shadowTriangles);
  Report(name + "_most_draw_calls", drawCalls);
  // The peak of the whole process, with the garage and the loading included.
  Report(name + "_peak_mb", PeakMegabytes());
}

// At a driver's height, down streets and across the square, and from higher up.
const Benchmark city("city", [] {
  MeasureCity("City", "city",
              {{{101.75F, 1.6F, -70}, 0, 2},
               {{-1.75F, 1.6F, -150}, 0, 3},
               {{-150, 2, -196}, 90, 3},
               {{200, 2.5F, -280}, -20, 4},
               {{0, 12, -120}, 10, 8}});
});

const Benchmark city2("city2", [] {
  MeasureCity("City2", "city2", {{{-2.5F, 1.6F, -300}, 180, 2}, {{398, 1.6F, -150}, 0, 2}, {{0, 1.6F, -200}, 0, 2}});
});

// Down the bazaar street, round the square and along the wall.
const Benchmark district("district", [] {
  MeasureCity(
      "CityScene", "district",
      {{{1.75F, 1.6F, -104}, 0, 2}, {{-1.75F, 1.6F, 40}, 180, 2}, {{100, 1.6F, -118}, -60, 3}, {{0, 10, -60}, 0, 8}},
      true);
});

// The driving-test yard from its start line, from its far corner and from above.
const Benchmark drivingTest("driving_test", [] {
  MeasureCity("DrivingTest", "driving_test",
              {{{0, 1.6F, -58}, 0, 3}, {{55, 2, 55}, -135, 4}, {{-50, 1.6F, -10}, 90, 2}, {{0, 40, -90}, 0, 25}});
});

}  // namespace
}  // namespace Tovra::Bench
