#include "content/cars/car_bodies.h"

#include "garage/tovra_suspension.h"
#include "platform/paint/painter.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/car_lamps.h"

namespace Tovra {
namespace {

constexpr float kSill = 0.2F;       // metres above the ground under the doors
constexpr float kFarDistance = 28;  // beyond it a car is drawn plainer
constexpr float kDetailReach = 90;  // beyond it the small parts are not drawn

// The tyres as the chassis and the wheel sets make them: their hubs stand this far in from the side of the car's
// measures, and they are this wide on either side of the hub.
constexpr float kHubInset = 0.12F, kTyreHalfWidth = 0.11F;
constexpr float kWingSkin = 0.025F;     // between a tyre and the wing over it when the tyre is highest
constexpr float kWingCrest = 1.2F;      // the radius of a wing's crest along the car
constexpr float kLeastFender = 0.035F;  // metres that a wing at least bulges over its tyre

// An outline, in shares: along the car from the front (1) to the back (-1), heights of the car's height.
struct Outline {
  // The top of the body at the front, the windscreen, the doors, the boot and the back.
  float nose = 0, bonnet = 0, belt = 0, deck = 0, tail = 0;
  // Where the cabin's glass starts and ends.
  float windscreen = 0, roofFront = 0, roofRear = 0, rearWindow = 0;
  float tumblehome = 0;  // the roof's half width, of the body's
  float taper = 0;       // how much narrower the ends are
  float roundness = 0;   // 0 is boxy
  float fenders = 0;     // bulge over the wheels
  bool bed = false, wing = false, lip = false, scoop = false, roundLamps = false, chrome = false;
};

Outline OutlineOf(BodyStyle style) {
  using enum BodyStyle;
  switch (style) {
    case Hatchback: return {0.5F, 0.6F, 0.63F, 0.64F, 0.52F, 0.44F, 0.04F, -0.8F, -0.97F, 0.78F, 0.1F, 0.5F};
    case Saloon: return {0.53F, 0.58F, 0.6F, 0.6F, 0.55F, 0.38F, 0.12F, -0.42F, -0.56F, 0.84F, 0.04F, 0.1F};
    case Pickup: return {0.56F, 0.6F, 0.6F, 0.6F, 0.57F, 0.44F, 0.3F, -0.12F, -0.15F, 0.84F, 0.04F, 0.2F, 0, true};
    case Muscle:
      return {0.56F, 0.62F, 0.62F, 0.63F, 0.6F,  0.2F,  -0.06F, -0.42F, -0.8F,
              0.72F, 0.05F, 0.3F,  0.02F, false, false, false,  true};
    case SportSaloon:
      return {0.46F, 0.57F, 0.6F,  0.61F, 0.56F, 0.33F, 0.06F, -0.45F,
              -0.7F, 0.76F, 0.08F, 0.5F,  0.02F, false, false, true};
    case DriftCoupe:
      return {0.42F, 0.55F, 0.58F, 0.62F, 0.58F, 0.3F, 0, -0.45F, -0.76F, 0.72F, 0.1F, 0.45F, 0.03F, false, true};
    case Luxury:
      return {0.52F, 0.6F,  0.6F, 0.6F,  0.55F, 0.3F,  0.04F, -0.46F, -0.63F, 0.8F,
              0.06F, 0.35F, 0,    false, false, false, false, false,  true};
    case Classic:
      return {0.45F, 0.55F, 0.57F, 0.56F, 0.46F, 0.33F, 0.12F, -0.38F, -0.62F, 0.72F,
              0.14F, 1,     0.05F, false, false, false, false, true,   true};
  }
  return OutlineOf(Saloon);
}

// A value that runs through points (share along the car, value), in order from the front.
float Through(std::initializer_list<Vec2> points, float s) {
  const Vec2* previous = points.begin();
  if (s >= previous->x) return previous->y;
  for (const Vec2& point : points) {
    if (s >= point.x) return Lerp(previous->y, point.y, (previous->x - s) / std::max(previous->x - point.x, 1e-4F));
    previous = &point;
  }
  return previous->y;
}

// The body's measurements at one station along it.
struct Station {
  float z;       // metres
  float bottom;  // of the side, which climbs over the wheels
  float deck;    // top of the body
  float roof;    // top of the glass; equals deck outside the cabin
  float half;    // half width
  bool cabin;
};

struct Body {
  const CarModel& model;
  Outline shape;
  float length = 0, height = 0;

  float ZOf(float s) const { return s * length / 2; }

  Station At(float s) const {
    const Outline& o = shape;
    const float h = height;
    Station station{ZOf(s)};
    station.deck = h * Through({{1, o.nose},
                                {0.93F, Lerp(o.nose, o.bonnet, 0.45F)},
                                {o.windscreen, o.bonnet},
                                {o.roofFront, o.belt},
                                {o.rearWindow, o.deck},
                                {-0.93F, Lerp(o.deck, o.tail, 0.5F)},
                                {-1, o.tail}},
                               s);
    station.cabin = s < o.windscreen && s > o.rearWindow;
    station.roof =
        station.cabin
            ? h * Through({{o.windscreen, o.bonnet}, {o.roofFront, 1}, {o.roofRear, 0.99F}, {o.rearWindow, o.deck}}, s)
            : station.deck;
    station.roof = std::max(station.roof, station.deck);
    const float end = std::max(std::abs(s) - 0.7F, 0.F) / 0.3F;
    station.half = model.size.x / 2 * (1 - o.taper * end * end);
    station.bottom = kSill + 0.1F * end * end;
    const float fenders = std::max(o.fenders * model.size.x, kLeastFender);
    for (const float wheel : {model.wheelbase / 2, -model.wheelbase / 2}) {
      const float arch = model.wheelRadius + 0.07F, dz = station.z - wheel;
      if (std::abs(dz) < arch) {
        station.bottom = std::max(station.bottom, model.wheelRadius + std::sqrt(arch * arch - dz * dz));
      }
      station.half += fenders * std::max(0.F, 1 - std::abs(dz) / (arch * 1.6F));
    }
    for (const float wheel : {model.wheelbase / 2, -model.wheelbase / 2}) {
      station.deck = std::max(station.deck, WingOver(station, station.z - wheel));
    }
    station.roof = std::max(station.roof, station.deck);
    return station;
  }

  // The least height of the body's top at a station that far along from a wheel, so that the wing covers the tyre
  // when the wheel stands highest in it, at the lowest ride height. The top falls toward the body's side, as its
  // cross-section does without the finer points of a near ring, so the tyre's crown and its outer shoulder are kept
  // under that slope. The wing's crest is rounder than the tyre, so that the plainer body, with fewer stations over
  // the arch, covers it as well.
  float WingOver(const Station& st, float dz) const {
    const float r = model.wheelRadius, hub = r + Suspension::kMaxOffset, x = model.size.x / 2 - kHubInset;
    const float edge = 0.05F + 0.05F * shape.roundness, slope = (edge + 0.02F) / (st.half * 0.55F - 0.01F);
    if (std::abs(dz) >= kWingCrest) return 0;
    const float crest = std::sqrt(kWingCrest * kWingCrest - dz * dz) - kWingCrest;
    float least = 0;
    for (const auto& [across, radius] : {std::pair{x + 0.075F, r}, std::pair{x + kTyreHalfWidth, r - 0.012F}}) {
      const float fall = edge - slope * std::max(st.half - 0.01F - across, 0.F);
      least = std::max(least, hub + radius + crest + kWingSkin + fall);
    }
    return least;
  }

  // Shares along the car, from the back to the front, with the wheel arches traced closely.
  std::vector<float> Stations(bool near) const {
    std::vector<float> shares{-1, -0.97F, -0.88F, 0.88F, 0.97F, 1};
    for (const float s :
         {shape.windscreen, shape.roofFront, shape.roofRear, shape.rearWindow, (shape.roofFront + shape.roofRear) / 2,
          (shape.windscreen + shape.roofFront) / 2, (shape.roofRear + shape.rearWindow) / 2}) {
      shares.push_back(s);
    }
    for (const float wheel : {model.wheelbase / 2, -model.wheelbase / 2}) {
      const float arch = model.wheelRadius + 0.07F;
      const int steps = near ? 8 : 4;
      for (int i = 0; i <= steps; ++i) {
        const float dz = arch * std::cos(kPi * float(i) / float(steps)) * 0.999F;
        shares.push_back((wheel + dz) / (length / 2));
      }
      for (const float beyond : {arch + 0.03F, -arch - 0.03F}) shares.push_back((wheel + beyond) / (length / 2));
    }
    for (float& s : shares) s = Clamp(s, -1, 1);
    std::ranges::sort(shares);
    const auto [first, last] = std::ranges::unique(shares, [](float a, float b) { return std::abs(a - b) < 0.004F; });
    shares.erase(first, last);
    return shares;
  }

  // Bottom centre, up the right side, over the top and down the left.
  std::vector<Vec3> Ring(const Station& st, bool near) const {
    const float round = shape.roundness, w = st.half, top = st.deck;
    // Over a wheel the floor's edge climbs with the arch, clear of the tyre.
    std::vector<Vec2> right{{0, kSill}, {w - 0.3F, std::max(kSill, st.bottom - 0.04F)}, {w, st.bottom}};
    if (near) right.emplace_back(w + 0.015F, Lerp(st.bottom, top, 0.45F));
    right.emplace_back(w - 0.01F, top - 0.05F - 0.05F * round);
    if (near) right.emplace_back(w - 0.06F - 0.08F * round, top - 0.01F);
    right.emplace_back(w * 0.45F, top + 0.02F);
    std::vector<Vec3> ring;
    ring.reserve(right.size() * 2);
    for (const Vec2 point : right) ring.emplace_back(point.x, point.y, st.z);
    ring.emplace_back(0, top + 0.025F, st.z);
    for (auto point = right.rbegin(); point != right.rend() - 1; ++point) ring.emplace_back(-point->x, point->y, st.z);
    return ring;
  }

  // The glass from one belt to the other, over the roof.
  std::vector<Vec3> Greenhouse(const Station& st) const {
    const float belt = st.half - 0.07F - 0.04F * shape.roundness, roof = st.half * shape.tumblehome;
    const float lift = st.roof - st.deck;
    const float sideTop = st.deck + lift * 0.86F, sideMiddle = Lerp(belt, roof, 0.75F + 0.15F * shape.roundness);
    return {{belt, st.deck + 0.004F, st.z}, {sideMiddle, sideTop, st.z},  {roof * 0.8F, st.roof, st.z},
            {-roof * 0.8F, st.roof, st.z},  {-sideMiddle, sideTop, st.z}, {-belt, st.deck + 0.004F, st.z}};
  }
};

struct CarMaterials {
  SharedMaterial paint = MakeMaterial({.gloss = 0.85F});
  // Transparent, so that the older customizer can tint and clear it.
  SharedMaterial glass = MakeMaterial({.color = Color::Hex(0x1B232C, 0.62F), .gloss = 1, .blend = Blend::Transparent});
  SharedMaterial trim = MakeMaterial({.gloss = 0.2F});
  SharedMaterial chrome = MakeMaterial({.color = Color::Hex(0xD8DCE0), .gloss = 0.9F});
  SharedMaterial head = MakeMaterial({.color = Color::Hex(0xF4F4EE), .gloss = 0.9F});
  SharedMaterial tail = MakeMaterial({.color = Color::Hex(0xB0160E), .gloss = 0.7F});
  SharedMaterial reversing = MakeMaterial({.color = Color::Hex(0xE8E8E8), .gloss = 0.7F});
  SharedMaterial leftBlinkers = MakeMaterial({.color = Color::Hex(0xE08A00), .gloss = 0.6F});
  SharedMaterial rightBlinkers = MakeMaterial({.color = Color::Hex(0xE08A00), .gloss = 0.6F});
  SharedMaterial tyre = MakeMaterial({.gloss = 0.05F});
  SharedMaterial rim = MakeMaterial({.gloss = 0.7F});
};

Picture PlatePicture() {
  static const Picture plate = [] {
    Painter painter(256, 56, Color::Hex(0xF4F4F0));
    painter.Box({0, 0, 256, 56}, Color::Hex(0x222222), 6).Box({3, 3, 250, 50}, Color::Hex(0xF4F4F0), 4);
    painter.Box({3, 3, 30, 50}, Color::Hex(0x1D4E9E));
    painter.Write("۲۴ ب ۷۳۸  ۱۱", {38, 4, 214, 48}, 36, Color::Hex(0x161616));
    return painter.Finish();
  }();
  return plate;
}

Picture ShadowPicture() {
  static const Picture shadow = Painter(64, 64).Glow({32, 32}, 32, kWhite).Glow({32, 32}, 22, kWhite).Finish();
  return shadow;
}

void Skin(MeshBuilder& mesh, const std::vector<std::vector<Vec3>>& rows, bool closed, float crease) {
  if (rows.size() >= 2) mesh.Skin(rows, closed, crease);
}

std::shared_ptr<MeshData> PaintMesh(const Body& body, bool near) {
  MeshBuilder mesh;
  std::vector<std::vector<Vec3>> rows, roof;
  for (const float s : body.Stations(near)) {
    const Station st = body.At(s);
    rows.push_back(body.Ring(st, near));
    if (s <= body.shape.roofFront + 0.001F && s >= body.shape.roofRear - 0.001F) {
      const float edge = st.half * body.shape.tumblehome * 0.8F;
      roof.push_back({{edge + 0.01F, st.roof - 0.012F, st.z},
                      {0, st.roof + 0.02F, st.z},
                      {-edge - 0.01F, st.roof - 0.012F, st.z}});
    }
  }
  Skin(mesh, rows, true, 40);
  Skin(mesh, roof, false, 60);
  // The ends, closed; the rear is seen from the other side.
  mesh.Polygon(rows.back());
  std::vector<Vec3> rear = rows.front();
  std::ranges::reverse(rear);
  mesh.Polygon(rear);
  return mesh.Finish();
}

std::shared_ptr<MeshData> GlassMesh(const Body& body, bool near) {
  MeshBuilder mesh;
  std::vector<std::vector<Vec3>> rows;
  for (const float s : body.Stations(near)) {
    if (s > body.shape.windscreen + 0.001F || s < body.shape.rearWindow - 0.001F) continue;
    rows.push_back(body.Greenhouse(body.At(s)));
  }
  Skin(mesh, rows, false, 35);
  return mesh.Finish();
}

void Bar(MeshBuilder& mesh, Vec3 from, Vec3 to, float radius) { mesh.Tube(from, to, radius, radius, 4); }

// The pieces in the body's paint, which change with it, and the trim that keeps its own colours.
struct TrimMeshes {
  std::shared_ptr<MeshData> painted, trim;
};

// Pillars, bumpers, grille, plates, mirrors, seams and whatever the style adds.
TrimMeshes TrimMesh(const Body& body) {
  MeshBuilder mesh, painted;
  const Outline& o = body.shape;
  const float halfLength = body.length / 2;
  const Color trim = o.chrome ? Color::Hex(0xC9CED3) : Color::Hex(0x1E2024), dark = Color::Hex(0x121315);
  const Station front = body.At(1), back = body.At(-1);

  // Pillars, in the body's colour.
  const auto pillar = [&](float fromShare, float toShare) {
    const Station a = body.At(fromShare), b = body.At(toShare);
    const std::vector<Vec3> low = body.Greenhouse(a), high = body.Greenhouse(b);
    for (const float side : {1.F, -1.F}) {
      const Vec3 mirror(side, 1, 1);
      Bar(painted, low[0] * mirror + Vec3(0, 0.01F, 0), high[1] * mirror, 0.035F);
      Bar(painted, high[1] * mirror, high[2] * mirror, 0.035F);
    }
  };
  pillar(o.windscreen - 0.01F, o.roofFront);
  pillar(o.rearWindow + 0.01F, o.roofRear);
  const float middle = (o.roofFront + o.roofRear) / 2 - 0.05F;
  for (const float side : {1.F, -1.F}) {
    const std::vector<Vec3> glass = body.Greenhouse(body.At(middle));
    Bar(painted, glass[0] * Vec3(side, 1, 1), glass[1] * Vec3(side, 1, 1), 0.04F);
  }

  // Bumpers, grille and plates.
  mesh.Paint(trim);
  const float bumperY = front.bottom + 0.14F;
  mesh.Box({0, bumperY, halfLength + 0.02F}, {front.half * 2 * 1.02F, 0.2F, 0.14F});
  mesh.Box({0, back.bottom + 0.14F, -halfLength - 0.02F}, {back.half * 2 * 1.02F, 0.2F, 0.14F});
  mesh.Paint(dark).Box({0, front.deck - 0.12F, halfLength + 0.004F}, {front.half * 0.9F, 0.15F, 0.04F});
  mesh.Paint(o.chrome ? Color::Hex(0xE0E3E6) : Color::Hex(0x3A3D42));
  for (int i = 0; i < 3; ++i) {
    mesh.Box({0, front.deck - 0.17F + 0.05F * float(i), halfLength + 0.02F}, {front.half * 0.88F, 0.012F, 0.02F});
  }
  // Mirrors on their arms.
  const Station foot = body.At(o.windscreen - 0.03F);
  for (const float side : {1.F, -1.F}) {
    const Vec3 arm(side * (foot.half - 0.05F), foot.deck + 0.06F, foot.z),
        head(side * (foot.half + 0.12F), foot.deck + 0.12F, foot.z - 0.05F);
    Bar(painted, arm, head, 0.02F);
    painted.Box(head, {0.1F, 0.11F, 0.14F});
    mesh.Paint(Color::Hex(0x30363C)).Box(head - Vec3(0, 0, 0.071F), {0.08F, 0.09F, 0.002F});
  }
  // Door seams and handles.
  mesh.Paint(dark);
  const std::vector<float> seams = o.bed || o.wing
                                       ? std::vector<float>{o.windscreen - 0.02F, o.roofRear + 0.05F}
                                       : std::vector<float>{o.windscreen - 0.02F, middle, o.roofRear + 0.02F};
  for (const float s : seams) {
    const Station at = body.At(s);
    for (const float side : {1.F, -1.F}) {
      mesh.Box({side * (at.half + 0.004F), (at.bottom + at.deck) / 2 + 0.02F, at.z},
               {0.01F, at.deck - at.bottom - 0.1F, 0.012F});
    }
  }
  for (size_t i = 0; i + 1 < seams.size(); ++i) {
    const Station at = body.At(seams[i + 1] + 0.08F);
    for (const float side : {1.F, -1.F})
      mesh.Box({side * (at.half + 0.01F), at.deck - 0.1F, at.z}, {0.02F, 0.03F, 0.14F});
  }
  // Wheel houses, dark inside the arches.
  for (const float wheel : {body.model.wheelbase / 2, -body.model.wheelbase / 2}) {
    const Station at = body.At(wheel / halfLength);
    for (const float side : {1.F, -1.F}) {
      const float low = body.model.wheelRadius * 0.4F, high = std::min(at.bottom + 0.02F, at.deck - 0.06F);
      mesh.Box({side * (at.half - 0.36F), (low + high) / 2, wheel}, {0.04F, high - low, body.model.wheelRadius * 2.2F});
    }
  }
  // What the style adds.
  const Station rear = body.At(-0.9F);
  if (o.bed) {
    // An open bed: a dark floor inside raised sides and a tailgate.
    const float bedFront = body.ZOf(o.rearWindow) - 0.08F, bedBack = -halfLength + 0.08F;
    const float bedMiddle = (bedFront + bedBack) / 2, bedLength = bedFront - bedBack;
    mesh.Paint(Color::Hex(0x202124)).Floor({0, rear.deck + 0.04F, bedMiddle}, {rear.half * 2 - 0.16F, bedLength});
    for (const float side : {1.F, -1.F}) {
      painted.Box({side * (rear.half - 0.05F), rear.deck + 0.09F, bedMiddle}, {0.08F, 0.18F, bedLength + 0.08F});
    }
    painted.Box({0, rear.deck + 0.09F, bedBack - 0.02F}, {rear.half * 2 - 0.1F, 0.18F, 0.06F});
    painted.Box({0, rear.deck + 0.09F, bedFront + 0.02F}, {rear.half * 2 - 0.1F, 0.18F, 0.05F});
  }
  if (o.wing) {
    for (const float side : {0.55F, -0.55F})
      Bar(painted, {side * rear.half, rear.deck, rear.z}, {side * rear.half, rear.deck + 0.22F, rear.z - 0.08F}, 0.03F);
    painted.Box({0, rear.deck + 0.24F, rear.z - 0.1F}, {rear.half * 1.9F, 0.035F, 0.3F});
    mesh.Paint(dark);
    for (const float side : {1.F, -1.F})
      mesh.Box({side * rear.half * 0.95F, rear.deck + 0.2F, rear.z - 0.1F}, {0.02F, 0.12F, 0.34F});
  }
  if (o.lip) painted.Box({0, back.deck + 0.03F, -halfLength + 0.06F}, {back.half * 1.6F, 0.04F, 0.12F});
  if (o.scoop) {
    const Station bonnet = body.At(o.windscreen + 0.25F);
    mesh.Paint(dark).Box({0, bonnet.deck + 0.05F, bonnet.z}, {0.5F, 0.09F, 0.45F});
  }
  if (o.chrome) {
    mesh.Paint(Color::Hex(0xDADDE0));
    for (const float side : {1.F, -1.F}) {
      const Station mid = body.At(0);
      mesh.Box({side * (mid.half + 0.006F), mid.deck - 0.06F, 0}, {0.012F, 0.025F, body.length * 0.55F});
    }
  }
  // An exhaust pipe where the exhaust's flame comes out.
  mesh.Paint(Color::Hex(0x505458))
      .Tube({0.45F, 0.28F, -halfLength + 0.1F}, {0.45F, 0.28F, -halfLength - 0.06F}, 0.045F, 0.045F, 8);
  return {painted.Finish(), mesh.Finish()};
}

// A lamp's lens, a little proud of the body's face.
void Lens(MeshBuilder& mesh, bool round, Vec3 center, Vec2 size, float facing) {
  if (round) {
    mesh.Tube(center - Vec3(0, 0, facing * 0.02F), center + Vec3(0, 0, facing * 0.02F), size.y / 2, size.y / 2, 12);
  } else {
    mesh.Box(center, {size.x, size.y, 0.04F});
  }
}

void AddLamps(Object& root, const Body& body, const CarMaterials& materials) {
  const Outline& o = body.shape;
  const Station front = body.At(1), back = body.At(-1);
  const float halfLength = body.length / 2;
  Object& lamps = root.AddChild("Lamps");
  const auto add = [&](const SharedMaterial& material, const std::function<void(MeshBuilder&)>& shape) {
    MeshBuilder mesh;
    shape(mesh);
    Object& part = lamps.AddChild("Lamp");
    AddMesh(part, mesh.Finish(), material).castsShadow = false;
  };
  const float headY = front.deck - 0.1F, tailY = back.deck - 0.11F;
  add(materials.head, [&](MeshBuilder& mesh) {
    for (const float side : {1.F, -1.F}) {
      Lens(mesh, o.roundLamps, {side * front.half * 0.7F, headY, halfLength + 0.005F}, {front.half * 0.36F, 0.13F}, 1);
    }
  });
  add(materials.tail, [&](MeshBuilder& mesh) {
    for (const float side : {1.F, -1.F}) {
      Lens(mesh, o.roundLamps, {side * back.half * 0.72F, tailY, -halfLength - 0.005F}, {back.half * 0.38F, 0.12F}, -1);
    }
  });
  add(materials.reversing, [&](MeshBuilder& mesh) {
    for (const float side : {1.F, -1.F})
      mesh.Box({side * back.half * 0.42F, tailY, -halfLength - 0.01F}, {0.1F, 0.07F, 0.03F});
  });
  for (const auto& [side, material] :
       {std::pair(-1.F, materials.leftBlinkers), std::pair(1.F, materials.rightBlinkers)}) {
    add(material, [&, side = side](MeshBuilder& mesh) {
      mesh.Box({side * front.half * 0.95F, headY - 0.1F, halfLength - 0.01F}, {0.07F, 0.05F, 0.06F});
      mesh.Box({side * back.half * 0.95F, tailY - 0.08F, -halfLength + 0.01F}, {0.07F, 0.05F, 0.06F});
    });
  }
  // Plates, front and back.
  const SharedMaterial plate = MakeMaterial({.texture = PlatePicture(), .gloss = 0.2F});
  add(plate, [&](MeshBuilder& mesh) {
    const float frontY = front.bottom + 0.14F, backY = back.bottom + 0.26F;
    mesh.Quad({0.26F, frontY + 0.06F, halfLength + 0.095F}, {-0.26F, frontY + 0.06F, halfLength + 0.095F},
              {-0.26F, frontY - 0.06F, halfLength + 0.095F}, {0.26F, frontY - 0.06F, halfLength + 0.095F});
    mesh.Quad({-0.26F, backY + 0.06F, -halfLength - 0.095F}, {0.26F, backY + 0.06F, -halfLength - 0.095F},
              {0.26F, backY - 0.06F, -halfLength - 0.095F}, {-0.26F, backY - 0.06F, -halfLength - 0.095F});
  });

  // The headlamps' light on the road, and its glow in the air.
  auto& lit = root.Add<CarLamps>();
  lit.headlamps = materials.head;
  lit.tailLamps = materials.tail;
  lit.reversingLamps = materials.reversing;
  lit.indicatorsLeft = materials.leftBlinkers;
  lit.indicatorsRight = materials.rightBlinkers;
  Object& beam = root.AddChild("Headlights", {0, headY, halfLength + 0.3F}, Euler(6, 0, 0));
  auto& spot = beam.Add<Light>();
  spot.kind = Light::Kind::Spot;
  spot.color = Color::Hex(0xFFF1D6);
  spot.intensity = 2.4F;
  spot.range = 32;
  spot.spotAngle = 70;
  spot.SetEnabled(false);
  lit.beams.emplace_back(spot);
  // Each beam is three sheets crossed along its axis, brightest on the axis and fading toward their edges and ahead;
  // how strongly they show is the lamps' to say.
  constexpr float kReach = 16;
  constexpr float kAlong[] = {0, 1.5F, 4, 7, 11, kReach};
  constexpr float kWidth[] = {0.08F, 0.4F, 0.9F, 1.4F, 2, 2.6F};
  MeshBuilder sheets;
  sheets.Paint(Color::Hex(0xFFF1D6));
  std::vector<std::pair<Vec3, Vec3>> axes;
  for (const float side : {1.F, -1.F}) {
    const Vec3 from{side * front.half * 0.7F, headY, halfLength + 0.05F};
    const Vec3 ahead = Normalized(Vec3(side * 0.05F, -0.025F, 1));
    axes.emplace_back(from, ahead);
    for (const float turn : {0.F, 60.F, 120.F}) {
      const Vec3 across = AngleAxis(turn, ahead) * Normalized(Cross(kUp, ahead));
      std::vector<Vec3> left, middle, right;
      for (size_t i = 0; i < std::size(kAlong); ++i) {
        const Vec3 point = from + ahead * kAlong[i];
        left.push_back(point - across * kWidth[i]);
        middle.push_back(point);
        right.push_back(point + across * kWidth[i]);
      }
      sheets.Skin({left, middle, right}, false, 0);
    }
  }
  const std::shared_ptr<MeshData> beams = sheets.Finish();
  for (Vertex& vertex : beams->vertices) {
    const auto& [from, ahead] =
        Distance(vertex.position, axes[0].first) < Distance(vertex.position, axes[1].first) ? axes[0] : axes[1];
    const float along = Dot(vertex.position - from, ahead);
    const float ahead01 = std::clamp(along / kReach, 0.F, 1.F);
    const float offAxis = Length(vertex.position - from - ahead * along);
    vertex.color[3] = offAxis > 0.01F ? 0 : uint8_t(std::lround(255 * std::pow(1 - ahead01, 1.5F)));
  }
  Object& glow = root.AddChild("BeamGlow");
  AddMesh(glow, beams,
          MakeMaterial({.color = kWhite.WithAlpha(0),
                        .blend = Blend::Additive,
                        .unlit = true,
                        .doubleSided = true,
                        .glowInAir = true}))
      .castsShadow = false;
  glow.SetActive(false);
  lit.beamGlow = glow;
}

std::shared_ptr<MeshData> TyreMesh(const CarModel& model, bool near) {
  const float r = model.wheelRadius, w = 0.11F, rim = r * 0.68F;
  MeshBuilder mesh;
  mesh.Paint(Color::Hex(0x1A1A1C))
      .Lathe(kZero, kRight, {{rim, -w}, {r - 0.035F, -w}, {r, -w + 0.035F}, {r, w - 0.035F}, {r - 0.035F, w}, {rim, w}},
             near ? 18 : 9, 40);
  if (!near) mesh.Paint(Color::Hex(0x9A9EA4)).Lathe(kZero, kRight, {{0, w - 0.02F}, {rim, w - 0.02F}}, 9, 80);
  return mesh.Finish();
}

std::shared_ptr<MeshData> RimMesh(const CarModel& model, Color metal) {
  const float r = model.wheelRadius * 0.68F, face = 0.085F;
  using enum BodyStyle;
  const int spokes = model.body == Classic ? 12 : model.body == Luxury ? 10 : model.body == DriftCoupe ? 6 : 5;
  const float spokeWidth = model.body == Classic ? 0.012F : model.body == Muscle ? 0.06F : 0.04F;
  MeshBuilder mesh;
  mesh.Paint(metal.Scaled(0.55F)).Lathe(kZero, kRight, {{r, -0.1F}, {r, face - 0.02F}}, 16, 40);  // the barrel
  mesh.Paint(metal).Lathe(kZero, kRight, {{r + 0.005F, face - 0.03F}, {r + 0.01F, face}, {r - 0.025F, face + 0.005F}},
                          16, 40);
  mesh.Paint(metal).Tube({face - 0.03F, 0, 0}, {face + 0.012F, 0, 0}, r * 0.22F, r * 0.18F, 10);
  for (int i = 0; i < spokes; ++i) {
    const float angle = 2 * kPi * float(i) / float(spokes);
    const Vec3 out(0, std::cos(angle), std::sin(angle));
    mesh.Box(Vec3(face - 0.008F, 0, 0) + out * (r * 0.58F), {0.02F, r * 0.8F, spokeWidth},
             AngleAxis(Degrees(angle), kRight));
  }
  if (model.body == Classic) {
    mesh.Paint(Color::Hex(0xEDEDE8)).Lathe(kZero, kRight, {{r + 0.02F, 0.112F}, {r + 0.07F, 0.112F}}, 16, 80);
  }
  return mesh.Finish();
}

void AddWheelMeshes(Object& root, const CarModel& model, const CarMaterials& materials) {
  const Mesh tyre = TyreMesh(model, true), farTyre = TyreMesh(model, false);
  const Color metal = model.body == BodyStyle::Luxury || model.body == BodyStyle::Classic ? Color::Hex(0xD8DCE0)
                      : model.body == BodyStyle::DriftCoupe                               ? Color::Hex(0x2A2C30)
                                                                                          : Color::Hex(0xA8ADB4);
  const Mesh rim = RimMesh(model, metal);
  for (Object* hub : root.Children()) {
    if (hub->name != "FL" && hub->name != "FR" && hub->name != "RL" && hub->name != "RR") continue;
    Object* visual = hub->FindChild("Visual");
    if (!visual) continue;
    // The rim's face looks outward on either side.
    Object& turned = visual->AddChild("Wheel", kZero, hub->LocalPosition().x < 0 ? Euler(0, 180, 0) : kNoRotation);
    MeshRenderer& rubber = AddMesh(turned, tyre, materials.tyre);
    rubber.farMesh = farTyre;
    rubber.farDistance = kFarDistance;
    MeshRenderer& metalParts = AddMesh(turned.AddChild("Rim"), rim, materials.rim);
    metalParts.cullDistance = kFarDistance * 1.2F;
  }
}

}  // namespace

CarSkin AddCarBody(Object& root, const CarModel& model, Color paint, bool wheels) {
  const Body body{model, OutlineOf(model.body), model.size.z, model.size.y};
  CarMaterials materials;
  materials.paint->color = paint;

  Object& painted = root.AddChild("Paint");
  MeshRenderer& shell = AddMesh(painted, PaintMesh(body, true), materials.paint);
  shell.farMesh = PaintMesh(body, false);
  shell.farDistance = kFarDistance;
  MeshRenderer& glass = AddMesh(root.AddChild("Glass"), GlassMesh(body, true), materials.glass);
  glass.farMesh = GlassMesh(body, false);
  glass.farDistance = kFarDistance;
  const TrimMeshes trim = TrimMesh(body);
  AddMesh(root.AddChild("Trim"), trim.trim, materials.trim).cullDistance = kDetailReach;
  AddMesh(painted.AddChild("Trim"), trim.painted, materials.paint).cullDistance = kDetailReach;
  AddLamps(root, body, materials);
  if (wheels) AddWheelMeshes(root, model, materials);

  // A soft shadow on the ground beneath, whatever the sun does.
  MeshBuilder blot;
  blot.Paint(kBlack.WithAlpha(0.62F)).Floor({0, 0.03F, 0}, {model.size.x + 0.5F, model.size.z + 0.6F});
  Object& shadow = root.AddChild("ContactShadow");
  AddMesh(shadow, blot.Finish(),
          MakeMaterial({.texture = ShadowPicture(), .blend = Blend::Transparent, .unlit = true, .overlay = 4}))
      .castsShadow = false;
  return {shell, glass};
}

}  // namespace Tovra
