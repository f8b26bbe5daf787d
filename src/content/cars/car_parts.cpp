/*
 * Builds the parts a car can be dressed in and registers them as choices. Shape functions fill
 * mesh builders from the car's measures, `AddPart` turns these into child objects, and the lists
 * of choices keep references to them. `AddCarLooks` is the way in and takes one of two routes: the
 * catalogue, with captions and prices, or the older customizer, with a plain list for each slot.
 * Both need the chassis and body first, since rims hang under each wheel's `visual` and painted
 * pieces use the body's own material.
 */
#include "content/cars/car_parts.h"

#include <numbers>

#include "garage/car_customizer.h"
#include "garage/tovra_car_customization.h"
#include "garage/tovra_suspension.h"
#include "platform/paint/painter.h"
#include "platform/render/mesh_builder.h"

namespace Tovra {
namespace {

constexpr float kBelt = 0.85F;  // the top of the lower body: bonnet, boot lid and doors end here
constexpr Color kTrim = Color::Hex(0x1C1E22);
constexpr Color kChrome = Color::Hex(0xC9CDD2);
constexpr Color kTyre = Color::Hex(0x151517);

// The measures that every part is fitted to.
struct Fit {
  // Parts are placed from the middle of the car's length, z = 0, with the front towards +z: a car
  // 4.35 long runs from 2.175 to -2.175.
  float width, height, length, wheelRadius;
  float Front() const { return length / 2; }
  float Rear() const { return -length / 2; }
};

// A part: painted pieces in the body's paint, and trim that keeps its own colour.
struct PartMeshes {
  // Kept apart because each half gets a renderer and a material of its own. Painted pieces are
  // drawn in white and take their colour from the body's material.
  MeshBuilder painted, trim;
};

// A half with no geometry gets no renderer: the lip spoiler has no trim, the roof rack no painted
// piece. Painted pieces share the body's material, so a new body colour reaches them as well.
Object& AddPart(Object& parent, const std::string& name, PartMeshes& meshes, const CarSkin& skin) {
  Object& part = parent.AddChild(name);
  if (!meshes.painted.IsEmpty()) AddMesh(part, meshes.painted.Finish(), skin.paint.material);
  if (!meshes.trim.IsEmpty()) AddMesh(part, meshes.trim.Finish(), MakeMaterial({.gloss = 0.35F}));
  return part;
}

// Stands for "nothing fitted" in the older slots, so that this choice too is an object in the
// list, though one without a mesh.
Object& EmptyPart(Object& parent, const std::string& name) { return parent.AddChild(name); }

// ----- spoilers, at the end of the boot lid

void Lip(PartMeshes& part, const Fit& fit) {
  // Raised by half its thickness of 0.07, so that before the tilt its underside lies on the boot
  // lid.
  part.painted.Paint(kWhite).Box({0, kBelt + 0.035F, fit.Rear() + 0.12F}, {fit.width * 0.78F, 0.07F, 0.2F},
                                 Euler(-12, 0, 0));
}

// `rise` is the height of the posts and `span` the blade's share of the car's width. With a rise
// of 0.16 the posts run from 0.85 to 1.01 and the blade is centred at 1.03; being 0.045 thick, it
// reaches down to about 1.008 and so sinks slightly into the posts instead of floating above them.
void Wing(PartMeshes& part, const Fit& fit, float rise, float span, bool endPlates) {
  const float z = fit.Rear() + 0.22F;
  for (float side : {-1.F, 1.F}) {
    part.trim.Paint(kTrim).Box({side * fit.width * 0.28F, kBelt + rise / 2, z}, {0.05F, rise, 0.1F});
  }
  part.painted.Paint(kWhite).Box({0, kBelt + rise + 0.02F, z - 0.03F}, {fit.width * span, 0.045F, 0.3F},
                                 Euler(-7, 0, 0));
  if (!endPlates) return;
  // The plates sit at the blade's two ends and share its z, so a change to the blade's place has
  // to be made here too.
  for (float side : {-1.F, 1.F}) {
    part.trim.Paint(kTrim).Box({side * fit.width * span / 2, kBelt + rise, z - 0.03F}, {0.025F, 0.2F, 0.36F});
  }
}

// ----- bumpers, a pair at both ends

void StockBumpers(PartMeshes& part, const Fit& fit) {
  // `end` mirrors the pair, and the offsets are multiplied by it so that they point away from the
  // car at both ends. The trim strip ends 0.09 beyond the body and the painted bar 0.08, which
  // leaves the strip 0.01 proud.
  for (float end : {1.F, -1.F}) {
    const float z = end * (fit.length / 2 + 0.02F);
    part.painted.Paint(kWhite).Box({0, 0.36F, z}, {fit.width - 0.14F, 0.22F, 0.12F});
    part.trim.Paint(kTrim).Box({0, 0.27F, z + end * 0.02F}, {fit.width - 0.3F, 0.05F, 0.1F});
  }
}

void SportBumpers(PartMeshes& part, const Fit& fit) {
  const float front = fit.Front() + 0.04F, rear = fit.Rear() - 0.04F;
  part.painted.Paint(kWhite).Box({0, 0.36F, front}, {fit.width - 0.08F, 0.26F, 0.16F});
  part.trim.Paint(kTrim).Box({0, 0.21F, front + 0.06F}, {fit.width + 0.02F, 0.03F, 0.26F});  // splitter
  for (float side : {-1.F, 1.F}) {
    // Dark plates on the bumper's face, not openings: the face is at `front` + 0.08 and each plate
    // spans 0.075 to 0.095, so its back is sunk in the paint.
    part.trim.Paint(kTrim).Box({side * fit.width * 0.33F, 0.36F, front + 0.085F}, {0.3F, 0.12F, 0.02F});
  }
  part.painted.Paint(kWhite).Box({0, 0.38F, rear}, {fit.width - 0.08F, 0.24F, 0.16F});
  // Five fins, 0.16 apart, from x = -0.32 to 0.32.
  for (int fin = -2; fin <= 2; ++fin) {
    part.trim.Paint(kTrim).Box({float(fin) * 0.16F, 0.25F, rear - 0.04F}, {0.025F, 0.1F, 0.22F});
  }
  part.trim.Paint(kTrim).Box({0, 0.21F, rear - 0.04F}, {fit.width * 0.7F, 0.02F, 0.24F});
}

// Made of trim alone, so this pair keeps its colours when the body is repainted.
void RuggedBumpers(PartMeshes& part, const Fit& fit) {
  const float front = fit.Front() + 0.1F, rear = fit.Rear() - 0.08F;
  part.trim.Paint(kTrim).Box({0, 0.36F, front - 0.06F}, {fit.width - 0.1F, 0.2F, 0.16F});
  for (float side : {-1.F, 1.F}) {
    part.trim.Paint(Color::Hex(0x3A3D42))
        .Tube({side * 0.42F, 0.3F, front}, {side * 0.42F, 0.85F, front - 0.04F}, 0.035F, 0.035F, 8);
  }
  // The crossbar sits a little below the tops of the uprights and uses the z of their upper ends,
  // as they lean back by 0.04; at 0.8 high the tubes run into each other.
  part.trim.Paint(Color::Hex(0x3A3D42))
      .Tube({-0.5F, 0.8F, front - 0.04F}, {0.5F, 0.8F, front - 0.04F}, 0.035F, 0.035F, 8);
  part.trim.Paint(Color::Hex(0x5A5E63)).Box({0, 0.2F, front - 0.1F}, {fit.width * 0.6F, 0.03F, 0.34F});
  part.trim.Paint(kTrim).Box({0, 0.34F, rear}, {fit.width - 0.06F, 0.16F, 0.2F});
  part.trim.Paint(Color::Hex(0x5A5E63)).Box({0, 0.43F, rear - 0.02F}, {fit.width * 0.5F, 0.02F, 0.2F});  // step
}

// ----- the rest of the older customizer's slots

void Scoop(PartMeshes& part, const Fit& fit) {
  // On a car 4.35 long this is 2.175 - 0.957 = 1.218. The scoop is 0.6 long, so the dark mouth at
  // `z` + 0.3 lies on its front face.
  const float z = fit.Front() - fit.length * 0.22F;
  part.painted.Paint(kWhite).Box({0, kBelt + 0.05F, z}, {0.5F, 0.1F, 0.6F}, Euler(-4, 0, 0));
  part.trim.Paint(kTrim).Box({0, kBelt + 0.06F, z + 0.3F}, {0.4F, 0.06F, 0.02F});
}

void RoofRack(PartMeshes& part, const Fit& fit) {
  const float top = fit.height + 0.04F;
  for (float side : {-1.F, 1.F}) {
    part.trim.Paint(kTrim).Box({side * fit.width * 0.32F, top, -0.2F}, {0.05F, 0.05F, fit.length * 0.36F});
  }
  // The bars are centred 0.04 above the rails. Half a rail (0.025) and half a bar (0.015) add up
  // to just that, so the bars rest on the rails.
  for (int bar = -1; bar <= 1; ++bar) {
    part.trim.Paint(kChrome).Box({0, top + 0.04F, -0.2F + float(bar) * fit.length * 0.14F},
                                 {fit.width * 0.68F, 0.03F, 0.04F});
  }
}

void TowHook(PartMeshes& part, const Fit& fit) {
  // The bar runs from 0.17 behind the car to 0.03 inside its end, so that no gap shows between
  // them.
  const float z = fit.Rear() - 0.12F;
  part.trim.Paint(kTrim).Box({0, 0.3F, z + 0.05F}, {0.1F, 0.08F, 0.2F});
  part.trim.Paint(kChrome).Ball({0, 0.38F, z - 0.06F}, Vec3(0.05F), 10);
}

void Antenna(PartMeshes& part, const Fit& fit) {
  // The foot is on the roof, left of the middle, and the mast leans back as it thins out.
  const Vec3 base{-fit.width * 0.25F, fit.height, -0.45F};
  part.trim.Paint(kTrim).Tube(base, base + Vec3(0, 0.55F, -0.12F), 0.012F, 0.004F, 6);
  part.trim.Paint(kTrim).Ball(base, {0.04F, 0.02F, 0.05F}, 8);
}

void Exhaust(PartMeshes& part, const Fit& fit, int pipes) {
  const float z = fit.Rear() - 0.04F;
  for (int pipe = 0; pipe < pipes; ++pipe) {
    const int pair = pipe / 2;  // counted outwards, a pipe each side
    // A single pipe sits on the right. Otherwise even numbers go left and odd ones right, each
    // further pair 0.13 further out: four pipes land at -0.38, 0.38, -0.51 and 0.51.
    const float x = pipes == 1 ? 0.45F : (float(pipe % 2) * 2 - 1) * (0.38F + float(pair) * 0.13F);
    part.trim.Paint(kChrome).Tube({x, 0.28F, z + 0.16F}, {x, 0.28F, z - 0.06F}, 0.045F, 0.05F, 10);
    // The black disc ends 0.002 beyond the chrome pipe, so that the pipe's end does not hide it,
    // and it is narrower, which leaves a chrome ring around the dark mouth.
    part.trim.Paint(kBlack).Tube({x, 0.28F, z - 0.058F}, {x, 0.28F, z - 0.062F}, 0.035F, 0.035F, 10);
  }
}

// ----- wheels: the tyre and a rim of one design, on the wheel's outer face

struct WheelDesign {
  const char* name;
  int price;  // in the catalogue
  Color spokes;
  // `face` is the x of the wheel's outer side and carries a sign, negative on the left of the car.
  // Shapes must scale it or follow its sign to grow outwards.
  void (*build)(MeshBuilder& rim, float radius, float face);
};

// Spokes as boxes about the wheel's axle, which is X.
void Spokes(MeshBuilder& rim, float radius, float face, int count, float width, float offset = 0) {
  for (int spoke = 0; spoke < count; ++spoke) {
    const float angle = offset + 360.F * float(spoke) / float(count);
    const Quat turn = Euler(angle, 0, 0);
    // Each box is centred at 0.36 of the radius and is 0.62 long, so it reaches from 0.05 to 0.67:
    // its inner end is buried under the hub cap and its outer end meets the lip.
    rim.Box(Vec3(face, 0, 0) + turn * Vec3(0, radius * 0.36F, 0), {0.04F, radius * 0.62F, width}, turn);
  }
}

void FiveSpoke(MeshBuilder& rim, float radius, float face) { Spokes(rim, radius, face, 5, radius * 0.22F); }
void TenSpoke(MeshBuilder& rim, float radius, float face) { Spokes(rim, radius, face, 10, radius * 0.09F); }
void CrossLaced(MeshBuilder& rim, float radius, float face) {
  Spokes(rim, radius, face, 12, radius * 0.05F, 12);
  // Twelve spokes stand 30 degrees apart, so the two layers, turned by 12 and -12, leave gaps of 6
  // and 24 degrees by turns. The second layer is 0.01 further out, on either side of the car, so
  // that the two do not lie in one plane.
  Spokes(rim, radius, face + 0.01F * (face > 0 ? 1 : -1), 12, radius * 0.05F, -12);
}
void Steel(MeshBuilder& rim, float radius, float face) {
  rim.Tube({face * 0.9F, 0, 0}, {face, 0, 0}, radius * 0.66F, radius * 0.6F, 20);
  // The builder's colour is put back at the end because `AddWheelDesign` draws the hub cap after
  // this call, in whatever colour is then set.
  const Color body = rim.color;
  rim.Paint(kTrim);
  for (int hole = 0; hole < 6; ++hole) {
    const Quat turn = Euler(60.F * float(hole), 0, 0);
    // The holes are dark discs laid on the plate. With `face` at 0.11 they begin at 0.1122, just
    // clear of it, and the sign below makes them grow outwards.
    const Vec3 at = Vec3(face * 1.02F, 0, 0) + turn * Vec3(0, radius * 0.4F, 0);
    rim.Tube(at, at + Vec3(face > 0 ? 0.004F : -0.004F, 0, 0), radius * 0.09F, radius * 0.09F, 8);
  }
  rim.Paint(body);
}
void Turbine(MeshBuilder& rim, float radius, float face) {
  rim.Tube({face * 0.9F, 0, 0}, {face * 0.95F, 0, 0}, radius * 0.64F, radius * 0.64F, 20);
  const Color body = rim.color;
  rim.Paint(body.Scaled(0.7F));
  for (int blade = 0; blade < 9; ++blade) {
    const Quat turn = Euler(40.F * float(blade), 0, 0);
    // The 35 degree twist is applied first, in the blade's own frame, about its length; the turn
    // about the axle follows. Every blade is thus pitched alike, wherever it stands on the wheel.
    rim.Box(Vec3(face, 0, 0) + turn * Vec3(0, radius * 0.38F, 0), {0.03F, radius * 0.5F, radius * 0.12F},
            turn * AngleAxis(35, kUp));
  }
  rim.Paint(body);
}

// The order matters: the catalogue lists the designs as they stand here, while `AddOlderLooks`
// picks three of them by index. Each name is both the caption and the name of the part's object.
const WheelDesign kWheelDesigns[] = {
    {"پنج پره", 0, kChrome, FiveSpoke},
    {"ده پره", 900, Color::Hex(0x2B2D31), TenSpoke},
    {"توری", 1400, Color::Hex(0xD4AF37), CrossLaced},
    {"فولادی", 600, kWhite, Steel},
    {"توربین", 2200, Color::Hex(0x8A9099), Turbine},
};

// Makes one whole wheel, tyre included, as a single mesh with a single material; the pieces are
// told apart by the colours painted into it. `side` is -1 on the left and 1 on the right, so
// `face` becomes -0.11 or 0.11.
Object& AddWheelDesign(Wheel& wheel, const WheelDesign& design, const SharedMaterial& rims, float side) {
  const float radius = wheel.radius, half = 0.11F, face = side * half;
  MeshBuilder mesh;
  // The axis points away from the car on both sides, so the end of the profile at +`half` is
  // always the outer one.
  mesh.Paint(kTyre).Lathe({0, 0, 0}, kRight * side,
                          {{radius * 0.62F, -half},
                           {radius * 0.96F, -half},
                           {radius, -half * 0.6F},
                           {radius, half * 0.6F},
                           {radius * 0.96F, half},
                           {radius * 0.7F, half}},
                          20);
  mesh.Paint(Color::Hex(0x2A2B2E))
      .Tube({-face * 0.8F, 0, 0}, {face * 0.8F, 0, 0}, radius * 0.62F, radius * 0.62F, 20);  // the barrel
  // Set before the lip, the design and the hub cap, which all draw in this colour unless the
  // design changes it for itself.
  mesh.Paint(design.spokes);
  mesh.Tube({face * 0.95F, 0, 0}, {face * 1.02F, 0, 0}, radius * 0.7F, radius * 0.66F, 20);  // the lip
  design.build(mesh, radius, face);
  mesh.Tube({face, 0, 0}, {face * 1.12F, 0, 0}, radius * 0.14F, radius * 0.1F, 10);  // the hub cap
  Object& part = wheel.visual->AddChild(design.name);
  AddMesh(part, mesh.Finish(), rims);
  return part;
}

// ----- decals, on the doors of both sides

Picture ClearDecal() { return Painter(8, 8).Finish(); }

Picture StripesDecal(Color ink) {
  Painter paint(512, 128);
  paint.Box({0, 40, 512, 14}, ink).Box({0, 66, 512, 14}, ink);
  return paint.Finish();
}

Picture FlamesDecal() {
  Painter paint(512, 128);
  for (int tongue = 0; tongue < 5; ++tongue) {
    // The remainder gives uneven but repeatable lengths: 200, 297, 214, 311 and 228. With `y`
    // running from 22 to 102 the tongues cover 4 to 124, inside the picture's height of 128.
    const float y = 22 + float(tongue) * 20, reach = 200 + float((tongue * 97) % 180);
    paint.Polygon({{512, y - 18},
                   {512 - reach * 0.5F, y - 10},
                   {512 - reach, y + 4},
                   {512 - reach * 0.55F, y + 10},
                   {512, y + 22}},
                  Color::Hex(0xF36B1C));
    paint.Polygon({{512, y - 8}, {512 - reach * 0.42F, y - 2}, {512 - reach * 0.7F, y + 5}, {512, y + 12}},
                  Color::Hex(0xFFD23F));
  }
  return paint.Finish();
}

Picture NumberDecal() {
  Painter paint(512, 128);
  paint.Circle({256, 64}, 54, kWhite).Arc({256, 64}, 54, 0, 360, 6, kBlack);
  // The box for the digit is 100 square and starts at 206, 14, which puts its middle on the
  // disc's, 256, 64.
  paint.Write("۷", {206, 14, 100, 100}, 80, kBlack);
  return paint.Finish();
}

Picture BoltDecal() {
  Painter paint(512, 128);
  paint.Polygon({{40, 70}, {250, 40}, {240, 62}, {470, 30}, {280, 88}, {292, 66}}, Color::Hex(0x39C6F4));
  return paint.Finish();
}

Picture CheckerDecal() {
  Painter paint(512, 128);
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 4; ++row) {
      if ((column + row) % 2 == 0) paint.Box({float(column) * 20, 24 + float(row) * 20, 20, 20}, kBlack);
      // The light squares are painted too; left out, they would be clear and show the body's
      // paint.
      if ((column + row) % 2 == 1) paint.Box({float(column) * 20, 24 + float(row) * 20, 20, 20}, kWhite);
    }
  }
  return paint.Finish();
}

Object& AddDecalPanels(Object& root, const Fit& fit, const SharedMaterial& decal) {
  Object& panels = root.AddChild("Decals");
  // The panels stand 0.004 off the car's sides, so that they do not share a plane with them, and
  // stop 0.05 short of the belt and 0.35 short of either end.
  const float x = fit.width / 2 + 0.004F, top = kBelt - 0.05F, bottom = 0.3F;
  const float front = fit.Front() - 0.35F, rear = fit.Rear() + 0.35F;
  MeshBuilder mesh;
  mesh.Quad({x, top, rear}, {x, top, front}, {x, bottom, front}, {x, bottom, rear});
  // This side's corners start at the front, where the other side's start at the rear. Reversing
  // the picture's width makes up for that, so the same end of the picture points forwards on both
  // sides.
  mesh.Quad({-x, top, front}, {-x, top, rear}, {-x, bottom, rear}, {-x, bottom, front}, {1, 0, -1, 1});
  AddMesh(panels, mesh.Finish(), decal).castsShadow = false;
  return panels;
}

// ----- the two generations

template <class Category>
Category& AddCategory(Object& looks, const std::string& id, const std::string& caption) {
  auto& category = looks.AddChild(id).Add<Category>();
  category.categoryId = id;
  category.displayName = caption;
  return category;
}

// `parts` holds all that belongs to one choice: four objects for a set of wheels, one for a bumper
// pair, none for "no spoiler".
void AddMeshItem(TovraMeshCategory& category, const std::string& caption, int price, std::vector<Ref<Object>> parts) {
  category.items.push_back({caption, price, std::move(parts)});
}

// All choices are built at once, in the same places on the car, and none is picked here. The
// meshes hang under "Parts" or under the wheels, while "Looks" holds the categories that refer to
// them.
void AddCatalogue(Object& root, CarController& car, const CarModel& model, const CarSkin& skin, const Fit& fit) {
  Object& looks = root.AddChild("Looks");
  Object& parts = root.AddChild("Parts");
  auto& wheels = AddCategory<TovraMeshCategory>(looks, "Wheels", "چرخ\u200cها");
  // One material serves every design on every wheel, so a change to it shows on all of them.
  const SharedMaterial rims = MakeMaterial({.gloss = 0.7F});
  for (const WheelDesign& design : kWheelDesigns) {
    std::vector<Ref<Object>> set;
    for (Wheel* wheel : car.Wheels()) {
      const float side = wheel->object->LocalPosition().x < 0 ? -1 : 1;
      set.emplace_back(AddWheelDesign(*wheel, design, rims, side));
    }
    AddMeshItem(wheels, design.name, design.price, set);
  }

  auto& spoilers = AddCategory<TovraMeshCategory>(looks, "Spoiler", "بال عقب");
  AddMeshItem(spoilers, "بدون بال", 0, {});
  PartMeshes lip, wing, racing;
  Lip(lip, fit);
  Wing(wing, fit, 0.16F, 0.8F, false);
  Wing(racing, fit, 0.32F, 0.96F, true);
  AddMeshItem(spoilers, "لبه\u200cی صندوق", 700, {AddPart(parts, "LipSpoiler", lip, skin)});
  AddMeshItem(spoilers, "بال اسپرت", 1500, {AddPart(parts, "Wing", wing, skin)});
  AddMeshItem(spoilers, "بال مسابقه", 3200, {AddPart(parts, "RacingWing", racing, skin)});

  auto& bumpers = AddCategory<TovraMeshCategory>(looks, "Bumpers", "سپرها");
  PartMeshes stock, sport, rugged;
  StockBumpers(stock, fit);
  SportBumpers(sport, fit);
  RuggedBumpers(rugged, fit);
  AddMeshItem(bumpers, "سپر کارخانه", 0, {AddPart(parts, "StockBumpers", stock, skin)});
  AddMeshItem(bumpers, "سپر اسپرت", 1800, {AddPart(parts, "SportBumpers", sport, skin)});
  AddMeshItem(bumpers, "سپر آفرود", 2400, {AddPart(parts, "RuggedBumpers", rugged, skin)});

  auto& paint = AddCategory<TovraColorCategory>(looks, "BodyColor", "رنگ بدنه");
  // The very material that the body and the painted parts use, so the colour category acts on them
  // together.
  paint.targetMaterial = skin.paint.material;
  const std::vector<Color> colors = BodyColors(model);
  for (size_t index = 0; index < colors.size(); ++index) {
    // The factory paint comes first and is free; the others cost 500, 600 and so on, up to 1300
    // for the tenth.
    paint.items.push_back({"رنگ", index == 0 ? 0 : 400 + int(index) * 100, colors[index]});
  }

  const SharedMaterial decal = MakeMaterial({.gloss = 0.5F, .blend = Blend::Transparent, .overlay = 1});
  AddDecalPanels(root, fit, decal);
  auto& decals = AddCategory<TovraDecalCategory>(looks, "Decals", "استیکر / طرح بدنه");
  // The same material as on the panels, so a picture set on it appears on both sides. Going
  // without a decal is a clear picture, not the absence of panels.
  decals.targetMaterial = decal;
  decals.items = {{"بدون استیکر", 0, ClearDecal(), {}}, {"نوار مسابقه", 600, StripesDecal(kWhite), {}},
                  {"شعله", 1200, FlamesDecal(), {}},    {"شماره ۷", 900, NumberDecal(), {}},
                  {"صاعقه", 1000, BoltDecal(), {}},     {"شطرنجی", 1500, CheckerDecal(), {}}};
  auto& applier = root.Add<TovraCarCustomizationApplier>();
  applier.carId = model.id;
}

// Here a choice is only a place in its slot's list, without caption or price, so the order within
// each list tells the choices apart.
void AddOlderLooks(Object& root, CarController& car, const CarSkin& skin, const Fit& fit) {
  Object& parts = root.AddChild("Parts");
  auto& looks = root.Add<CarCustomizer>();
  looks.bodyRenderer = skin.paint;
  looks.bodyMaterial = skin.paint.material;
  looks.glassRenderer = skin.glass;
  looks.glassMaterial = skin.glass.material;
  const SharedMaterial rims = MakeMaterial({.gloss = 0.7F});
  // Steel, five-spoke and laced, by their index in `kWheelDesigns`; moving rows there changes what
  // these cars are offered.
  for (const WheelDesign& design : {kWheelDesigns[3], kWheelDesigns[0], kWheelDesigns[2]}) {
    WheelSet set;
    // Must match the order of `car.Wheels()`, front before rear and left before right, and has
    // room for four wheels only.
    Ref<Object>* corners[] = {&set.frontLeft, &set.frontRight, &set.rearLeft, &set.rearRight};
    int corner = 0;
    for (Wheel* wheel : car.Wheels()) {
      const float side = wheel->object->LocalPosition().x < 0 ? -1 : 1;
      Object& made = AddWheelDesign(*wheel, design, rims, side);
      // Only the first wheel made is kept as the renderer of the rims; the material below is the
      // one shared by all the sets.
      if (!looks.rimRenderer) looks.rimRenderer = made.Get<MeshRenderer>();
      *corners[corner++] = made;
    }
    looks.wheelSets.push_back(set);
  }
  looks.rimMaterial = rims;
  // These are the mounts from `AddChassis`, the parents of the visuals, not the visuals
  // themselves.
  for (Wheel* wheel : car.Wheels()) looks.wheelTransforms.emplace_back(wheel->visual->Parent());

  // Takes a plain function pointer, so a lambda passed in must not capture anything. Shapes with
  // further arguments, such as `Wing` and `Exhaust`, are wrapped to fix those values.
  const auto build = [&](const std::string& name, void (*shape)(PartMeshes&, const Fit&)) -> Ref<Object> {
    PartMeshes meshes;
    shape(meshes, fit);
    return AddPart(parts, name, meshes, skin);
  };
  looks.spoilers = {EmptyPart(parts, "NoSpoiler"), build("LipSpoiler", Lip),
                    build("Wing", [](PartMeshes& p, const Fit& f) { Wing(p, f, 0.16F, 0.8F, false); })};
  // Each end of the older cars' bumpers is a slot of its own; the pair's two halves are split by the car's middle.
  looks.bumpersFront = {
      build("StockFront",
            [](PartMeshes& p, const Fit& f) {
              // The front half of `StockBumpers`, with its measures written out again; a change to
              // one has to be copied to the other.
              p.painted.Paint(kWhite).Box({0, 0.36F, f.Front() + 0.02F}, {f.width - 0.14F, 0.22F, 0.12F});
              p.trim.Paint(kTrim).Box({0, 0.27F, f.Front() + 0.04F}, {f.width - 0.3F, 0.05F, 0.1F});
            }),
      build("SportFront", [](PartMeshes& p, const Fit& f) {
        // The measures of `SportBumpers` without its side plates. The splitter's z is the same
        // too: 0.04 + 0.06 gives the 0.1 below.
        p.painted.Paint(kWhite).Box({0, 0.36F, f.Front() + 0.04F}, {f.width - 0.08F, 0.26F, 0.16F});
        p.trim.Paint(kTrim).Box({0, 0.21F, f.Front() + 0.1F}, {f.width + 0.02F, 0.03F, 0.26F});
      })};
  looks.bumpersRear = {
      build("StockRear",
            [](PartMeshes& p, const Fit& f) {
              p.painted.Paint(kWhite).Box({0, 0.36F, f.Rear() - 0.02F}, {f.width - 0.14F, 0.22F, 0.12F});
              p.trim.Paint(kTrim).Box({0, 0.27F, f.Rear() - 0.04F}, {f.width - 0.3F, 0.05F, 0.1F});
            }),
      build("SportRear", [](PartMeshes& p, const Fit& f) {
        p.painted.Paint(kWhite).Box({0, 0.38F, f.Rear() - 0.04F}, {f.width - 0.08F, 0.24F, 0.16F});
        // The same five fins as in `SportBumpers`, but without the flat plate beneath them.
        for (int fin = -2; fin <= 2; ++fin)
          p.trim.Paint(kTrim).Box({float(fin) * 0.16F, 0.25F, f.Rear() - 0.08F}, {0.025F, 0.1F, 0.22F});
      })};
  looks.hoods = {EmptyPart(parts, "FlatHood"), build("Scoop", Scoop)};
  looks.roofRacks = {EmptyPart(parts, "NoRack"), build("RoofRack", RoofRack)};
  looks.towHooks = {EmptyPart(parts, "NoHook"), build("TowHook", TowHook)};
  looks.antennas = {EmptyPart(parts, "NoAntenna"), build("Antenna", Antenna)};
  // No empty choice in this slot: the first is a single pipe.
  looks.exhausts = {build("SinglePipe", [](PartMeshes& p, const Fit& f) { Exhaust(p, f, 1); }),
                    build("TwinPipes", [](PartMeshes& p, const Fit& f) { Exhaust(p, f, 2); }),
                    build("QuadPipes", [](PartMeshes& p, const Fit& f) { Exhaust(p, f, 4); })};
}

}  // namespace

std::vector<Color> BodyColors(const CarModel& model) {
  static const uint32_t palette[] = {0xD8352A, 0xEDEBE4, 0x1A1B22, 0x1B58D0, 0xF2B705, 0x2E8B57,
                                     0xE8640F, 0x8E44AD, 0x9AA3AD, 0x62BBA8, 0xF06292};
  std::vector<Color> colors{model.paint};
  for (uint32_t rgb : palette) {
    const Color color = Color::Hex(rgb);
    // Leaves out shades too close to the car's own paint and stops at ten colours; palette entries
    // are not compared with one another. For the hatch, 0xD8352A is its own paint and is skipped,
    // the next nine make up the ten, and the last entry no longer fits.
    if (colors.size() < 10 && Length(color.Rgb() - model.paint.Rgb()) > 0.15F) colors.push_back(color);
  }
  return colors;
}

void AddCarLooks(Object& root, CarController& car, const CarModel& model, const CarSkin& skin) {
  // Filled by position: width, height, length, then the wheel's radius.
  const Fit fit{model.size.x, model.size.y, model.size.z, model.wheelRadius};
  if (model.looks == Looks::Catalogue) {
    AddCatalogue(root, car, model, skin, fit);
  } else {
    AddOlderLooks(root, car, skin, fit);
  }
  // Outside the branch, because cars of both generations get it.
  root.Add<TovraSuspensionApplier>().carId = model.id;
}

}  // namespace Tovra
