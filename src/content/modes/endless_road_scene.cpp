/*
 * Assembles an endless desert drive from a recipe for one 60 m road piece, recipes for the coin,
 * diamond and obstacle, and a health display with its game-over box. BuildEndlessRoadScene makes
 * the driving scene first, because the camera, the screen and the links to other scenes come from
 * it; the recipes then go to InfiniteRoadManager and the screen parts to PlayerHealthManager.
 * Pickups and obstacles are triggers, not solid bodies, with components on them to respond. When
 * the road manager reports a shift of the world, the camera rig and the limiter move by the same
 * amount.
 */
#include "content/modes/endless_road_scene.h"

#include "content/driving/driving_scene.h"
#include "content/modes/scenery.h"
#include "driving/modes/infinite_road_manager.h"
#include "driving/modes/one_way_road_limiter.h"
#include "driving/modes/player_health_manager.h"
#include "driving/modes/road_pickups.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace Tovra {
namespace {

using namespace Theme;

constexpr float kPieceLength = 60;  // m
constexpr float kRoadWidth = 10;    // m
constexpr float kSandWidth = 140;   // m of drivable ground across each piece
constexpr Color kSand = Color::Hex(0xD9B27C), kAsphalt = Color::Hex(0x45464B), kLine = Color::Hex(0xF1EEE4);

// Spins its object about the vertical axis.
class Spinner : public Component {
 public:
  float degreesPerSecond = 120;
  void OnFrame() override {
    // Scaling by the frame's time keeps the speed the same at any frame rate: at 120 degrees a
    // second a turn takes 3 s.
    object->SetLocalRotation(object->LocalRotation() * Euler(0, degreesPerSecond * Time::Delta(), 0));
  }
};

// The mesh is built on the first call and kept, so later calls don't repeat the work. Its flat
// layers rise by 1 cm each, from sand at 0 to lines at 0.03, so that no two share a plane and
// flicker.
Mesh PieceMesh() {
  static const Mesh mesh = [] {
    MeshBuilder builder;
    builder.Paint(kSand).Floor({0, 0, kPieceLength / 2}, {kSandWidth, kPieceLength});
    builder.Paint(Color::Hex(0xC9A06B)).Floor({0, 0.01F, kPieceLength / 2}, {kRoadWidth + 3, kPieceLength});
    builder.Paint(kAsphalt).Floor({0, 0.02F, kPieceLength / 2}, {kRoadWidth, kPieceLength});
    for (float side : {-1.F, 1.F})
      builder.Paint(kLine).Floor({side * (kRoadWidth / 2 - 0.3F), 0.03F, kPieceLength / 2}, {0.18F, kPieceLength});
    // A dash fills z to z + 5, the last one 52 to 57. A piece laid on the end has its first at 62
    // in this one's measure, so the 5 m gap carries on across the joint.
    for (float z = 2; z < kPieceLength; z += 10) {
      for (float lane : {-kRoadWidth / 6, kRoadWidth / 6})
        builder.Paint(kLine).Floor({lane, 0.03F, z + 2.5F}, {0.14F, 5});
    }
    // Marker posts along both shoulders.
    for (float z = 0; z < kPieceLength; z += 20) {
      // Posts stand at 0, 20 and 40. The place at 60 is left to the start of the following piece,
      // which avoids a double post at the joint.
      for (float side : {-1.F, 1.F}) {
        builder.Paint(kWhite).Box({side * (kRoadWidth / 2 + 2), 0.5F, z}, {0.14F, 1, 0.14F});
        builder.Paint(Color::Hex(0xE04A2A)).Box({side * (kRoadWidth / 2 + 2), 0.88F, z}, {0.16F, 0.16F, 0.16F});
      }
    }
    return Mesh(builder.Finish());
  }();
  return mesh;
}

Template RoadPiece() {
  return Template::Of("RoadChunk", [](Object& root) {
    // The solid ground is as wide as the sand, so a car that leaves the asphalt still has
    // something under it.
    AddBoxCollider(root, {0, -1, kPieceLength / 2}, {kSandWidth, 2, kPieceLength});
    AddMesh(root, PieceMesh(), MakeMaterial({.gloss = 0.05F}));
    auto& chunk = root.Add<RoadChunk>();
    chunk.endPoint = &root.AddChild("EndPoint", {0, 0, kPieceLength});
    // Two of the three lanes at most in any row, so there is always a way through.
    const float lane = kRoadWidth / 3;
    // Rows 12 m apart alternate between the two outer lanes and the middle one. With obstacles 2.4
    // m wide at x = -3.33 and 3.33, about 4.3 m stays open between them.
    for (const Vec2 at : {Vec2{-lane, 12}, Vec2{lane, 12}, Vec2{0, 24}, Vec2{-lane, 36}, Vec2{lane, 36}, Vec2{0, 48}})
      chunk.itemSpawnPoints.emplace_back(&root.AddChild("ItemPoint", {at.x, 0, at.y}));
    Object& end = root.AddChild("EndTrigger", {0, 2, kPieceLength});
    // It spans the ground's full width, so a car out on the sand can't go round it, and reaches
    // from 59.25 to 60.75 m, across the joint.
    AddTrigger(end, kZero, {kSandWidth, 5, 1.5F});
    end.Add<RoadEndTrigger>();
    RandomSource& random = Random();
    for (int i = 0; i < 6; ++i) {
      const float side = i % 2 ? 1.F : -1.F;
      // Props take turns left and right, 10 to 66 m from the middle: beyond the marker posts at 7
      // m and 4 m short of the sand's edge.
      AddDesertProp(root,
                    {side * random.Range(kRoadWidth / 2 + 5, kSandWidth / 2 - 4), 0, random.Range(0, kPieceLength)},
                    random);
    }
  });
}

Template Sparkle(Color color) {
  // The colour is captured by value, so the recipe doesn't depend on this call's parameter, which
  // is gone once the function returns.
  return Template::Of("Sparkle", [color](Object& root) {
    auto& sparks = root.Add<ParticleSystem>();
    sparks.burst = 24;
    sparks.lifetime = 0.6F;
    sparks.scatter = 4;
    sparks.speed = 0;
    sparks.acceleration = {0, -4, 0};
    sparks.startSize = 0.25F;
    sparks.endSize = 0.05F;
    sparks.startColor = color;
    sparks.endColor = color.WithAlpha(0);
    sparks.glows = true;
  });
}

AudioClip Ding(std::string name, float pitch) {
  // The decay leaves about 4% of the loudness at 0.35 s, so the cut at the end is faint. Pitch 1
  // gives 880 Hz, 1.5 gives 1320 Hz.
  return Synthesize(std::move(name), 0.35F,
                    [pitch](float t) { return 0.3F * std::exp(-t * 9) * std::sin(2 * kPi * 880 * pitch * t); });
}

AudioClip Thud() {
  return Synthesize("ObstacleThud", 0.3F,
                    [](float t) { return 0.5F * std::exp(-t * 14) * std::sin(2 * kPi * 70 * t); });
}

Template Coin() {
  // Being static, the sound is made once and the recipe below can use it with an empty capture
  // list; a plain local would have to be captured.
  static const AudioClip sound = Ding("CoinPickup", 1);
  return Template::Of("Coin", [](Object& root) {
    AddTrigger(root, {0, 0.8F, 0}, {1.6F, 1.6F, 1.6F});
    auto& pickup = root.Add<PickupItem>();
    pickup.itemType = ItemType::Coin;
    pickup.amount = 10;
    pickup.pickupParticle = Sparkle(Color::Hex(0xFFD23F));
    pickup.pickupSound = sound;
    // The disc turns as a child, so the trigger box on the root keeps still.
    Object& face = root.AddChild("Face", {0, 0.9F, 0});
    face.Add<Spinner>();
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0xF5C02C)).Tube({-0.06F, 0, 0}, {0.06F, 0, 0}, 0.5F, 0.5F, 18);
    mesh.Paint(Color::Hex(0xFFE27A)).Tube({-0.08F, 0, 0}, {0.08F, 0, 0}, 0.32F, 0.32F, 18);
    AddMesh(face, mesh.Finish(), MakeMaterial({.emission = Color{0.35F, 0.25F, 0, 1}, .gloss = 0.8F}));
  });
}

Template Diamond() {
  static const AudioClip sound = Ding("DiamondPickup", 1.5F);
  return Template::Of("Diamond", [](Object& root) {
    AddTrigger(root, {0, 0.8F, 0}, {1.6F, 1.6F, 1.6F});
    auto& pickup = root.Add<PickupItem>();
    pickup.itemType = ItemType::Diamond;
    pickup.amount = 1;
    pickup.pickupParticle = Sparkle(Color::Hex(0x6FE3FF));
    pickup.pickupSound = sound;
    Object& gem = root.AddChild("Gem", {0, 0.7F, 0});
    gem.Add<Spinner>().degreesPerSecond = 90;
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0x58D6FF)).Lathe(kZero, kUp, {{0, 0}, {0.45F, 0.45F}, {0.3F, 0.7F}, {0, 0.72F}}, 6, 20);
    AddMesh(gem, mesh.Finish(), MakeMaterial({.emission = Color{0.05F, 0.3F, 0.45F, 1}, .gloss = 1}));
  });
}

Template Obstacle() {
  static const AudioClip sound = Thud();
  return Template::Of("Obstacle", [](Object& root) {
    AddTrigger(root, {0, 0.6F, 0}, {2.4F, 1.2F, 0.8F});
    auto& hit = root.Add<ObstacleHit>();
    hit.obstacleParticle = Sparkle(Color::Hex(0xFF6A3D));
    hit.obstacleSound = sound;
    MeshBuilder mesh;
    mesh.Paint(Color::Hex(0xD9D6CF)).Box({0, 0.2F, 0}, {2.4F, 0.4F, 0.7F}).Box({0, 0.65F, 0}, {2.2F, 0.5F, 0.4F});
    for (float x : {-0.8F, 0.F, 0.8F}) mesh.Paint(Color::Hex(0xD8352A)).Box({x, 0.65F, -0.21F}, {0.4F, 0.5F, 0.02F});
    AddMesh(root, mesh.Finish(), MakeMaterial({.gloss = 0.2F}));
  });
}

void AddRoadScreen(const DrivingScene& scene, PlayerHealthManager& health) {
  const DrivingScreen& screen = scene.screen;
  Panel& card = Kit::Card(screen.lines).AlignItems(Align::Center).Gap(4);
  Panel& row = Kit::Row(card).Gap(kGap).AlignItems(Align::Center);
  Kit::Text(row, "سلامت").Bold();
  Slider& bar = Kit::Bar(row, 12).Width(220).Paint(kBad).IgnorePointer();
  health.healthSlider = bar;
  health.popUpText = Kit::Title(screen.lines, "").Outlined().Centered();

  // The flash covers the whole canvas, so it must let presses through to the buttons beneath it.
  Image& flash = screen.canvas.Child<Image>("HitFlash").Fill().IgnorePointer();
  flash.color = kBad.WithAlpha(0.45F);
  flash.object->MoveToEnd();
  health.hitOverlayImage = flash;

  // Game over: time stands still until a button lets it run again and leaves.
  Panel& over = Kit::Stack(screen.dialogs).Fill().Paint(kBackdrop).Named("GameOver");
  over.object->Add<Modal>();
  Panel& box = Kit::Card(over).AlignItems(Align::Center).Gap(12).Width(480).At(Anchor::kCenter);
  Kit::Title(box, "بازی تمام شد");
  Kit::Text(box, "سکه\u200cها و الماس\u200cهایی که گرفتی مال خودت است.").Centered().Paint(kMuted);
  Panel& buttons = Kit::Row(box).Gap(kGap);
  Button& retry = Kit::PrimaryButton(buttons, "دوباره", "refresh").Width(200);
  Button& leave = Kit::TextButton(buttons, "گاراژ", "garage").Width(200).Keys({Key::Escape});
  for (Button* button : {&retry, &leave}) button->onClick.Bind([&health] { health.PlayG(); });
  scene.services.LeadTo(retry, kEndlessRoadScene);
  scene.services.LeadTo(leave, "Garage");
  health.gameOverPanel = over.object;
  // The driving screen's own way back also lets time run again.
  screen.back.onClick.Bind([&health] { health.PlayG(); });
}

}  // namespace

void BuildEndlessRoadScene() {
  const DrivingScene scene = BuildDrivingScene({.start = {0, 0.05F, 8}, .heading = 0});
  auto& road = NewObject("InfiniteRoadManager").Add<InfiniteRoadManager>();
  road.roadTemplate = RoadPiece();
  road.coinTemplate = Coin();
  road.diamondTemplate = Diamond();
  road.obstacleTemplate = Obstacle();

  auto& limiter = NewObject("OneWayRoadLimiter").Add<OneWayRoadLimiter>();
  auto& health = NewObject("PlayerHealthManager").Add<PlayerHealthManager>();
  health.audioSource = health.object->Add<AudioSource>();
  health.cameraTransform = scene.camera.object;
  AddRoadScreen(scene, health);

  // The handler outlives this function, so it takes the rig's object itself and not the local
  // `scene`.
  Object& rig = *scene.chase.object;
  road.onWorldShifted.Bind([&rig, &limiter](Vec3 by) {
    // What keeps a world position has to follow the shift; a rig left behind would be out of place
    // by the whole offset.
    rig.SetPosition(rig.Position() + by);
    limiter.Shift(by);
  });
}

}  // namespace Tovra
