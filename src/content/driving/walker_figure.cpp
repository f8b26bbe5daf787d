/*
 * Builds the character from code as a tree of joints with simple meshes, and offers it as two
 * templates. BuildCharacter adds collider, animator and controller to the root; BuildFigure then
 * hangs the body beneath and gives each joint to CharacterPose. Since limbs are children of one
 * another, turning a joint carries along all that hangs from it. Walker and seated driver share
 * this path and differ in a flag, the scale and the shadows.
 */
#include "content/driving/walker_figure.h"

#include "driving/character/character_pose.h"
#include "driving/character/tovra_character_controller.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace Tovra {
namespace {

using Character::CharacterPose, Character::TovraCharacterController;

constexpr Color kSkin = Color::Hex(0xC68C62), kShirt = Color::Hex(0x2F6FB0), kTrousers = Color::Hex(0x2B2F3A),
                kShoes = Color::Hex(0x1A1A1A), kHair = Color::Hex(0x2A1D14);

SharedMaterial Cloth() {
  // One material serves all parts, as the colours are painted into the meshes.
  static const SharedMaterial material = MakeMaterial({.gloss = 0.1F});
  return material;
}

// A limb hangs down from its joint: `length` long, tapering from `top` to `bottom` radius.
Object& Limb(Object& parent, const std::string& name, Vec3 at, float length, float top, float bottom, Color color) {
  Object& joint = parent.AddChild(name, at);
  MeshBuilder mesh;
  // The ball at the joint has the limb's top radius, so it rounds off the end and covers the gap
  // when the limb bends.
  mesh.Paint(color).Tube(kZero, {0, -length, 0}, top, bottom, 10).Ball(kZero, Vec3(top), 8);
  AddMesh(joint, mesh.Finish(), Cloth());
  return joint;
}

void BuildFigure(Object& root, bool seated) {
  auto& pose = root.Add<CharacterPose>();
  pose.seatedDriver = seated;
  // The height comes from the pose, so the pose must be added first. A foot's centre hangs 0.02 +
  // 0.45 + 0.45 = 0.92 below the hips; if the leg lengths change, the hip height has to change
  // with them.
  Object& hips = root.AddChild("Hips", {0, pose.hipHeight, 0});
  pose.hips = hips;
  AddMesh(hips, MeshBuilder().Paint(kTrousers).Box({0, 0.02F, 0}, {0.34F, 0.18F, 0.2F}).Finish(), Cloth());

  Object& spine = hips.AddChild("Spine", {0, 0.08F, 0});
  pose.spine = spine;
  MeshBuilder chest;
  chest.Paint(kShirt).Lathe({0, 0, 0}, kUp, {{0.15F, 0}, {0.19F, 0.25F}, {0.2F, 0.45F}, {0.12F, 0.55F}}, 12, 60);
  AddMesh(spine, chest.Finish(), Cloth());
  // The neck starts 0.04 below this joint, at 0.54 on the spine, just inside the chest that ends
  // at 0.55, so no gap shows.
  Object& head = spine.AddChild("Head", {0, 0.58F, 0});
  pose.head = head;
  MeshBuilder face;
  face.Paint(kSkin)
      .Tube({0, -0.04F, 0}, {0, 0.06F, 0}, 0.055F, 0.055F, 8)
      .Ball({0, 0.15F, 0.01F}, {0.1F, 0.12F, 0.11F}, 12);
  face.Paint(kHair).Ball({0, 0.2F, -0.015F}, {0.105F, 0.08F, 0.11F}, 10);
  face.Paint(kShoes).Ball({-0.035F, 0.16F, 0.1F}, Vec3(0.012F), 5).Ball({0.035F, 0.16F, 0.1F}, Vec3(0.012F), 5);
  AddMesh(head, face.Finish(), Cloth());

  // The sides differ in the sign of x and in the names and pose fields they fill.
  for (const float side : {-1.F, 1.F}) {
    const bool left = side < 0;
    Object& arm =
        Limb(spine, left ? "LeftUpperArm" : "RightUpperArm", {side * 0.23F, 0.48F, 0}, 0.28F, 0.055F, 0.045F, kShirt);
    // The forearm hangs at -0.28, the full length of the upper arm, as the shin does at -0.45 from
    // the thigh; change a length and its child's offset together.
    Object& forearm = Limb(arm, left ? "LeftForearm" : "RightForearm", {0, -0.28F, 0}, 0.26F, 0.045F, 0.035F, kSkin);
    AddMesh(forearm.AddChild("Hand", {0, -0.29F, 0}),
            MeshBuilder().Paint(kSkin).Ball(kZero, {0.04F, 0.05F, 0.03F}, 8).Finish(), Cloth());
    Object& thigh =
        Limb(hips, left ? "LeftThigh" : "RightThigh", {side * 0.1F, -0.02F, 0}, 0.45F, 0.08F, 0.06F, kTrousers);
    Object& shin = Limb(thigh, left ? "LeftShin" : "RightShin", {0, -0.45F, 0}, 0.43F, 0.06F, 0.045F, kTrousers);
    AddMesh(shin.AddChild("Foot", {0, -0.45F, 0.05F}),
            MeshBuilder().Paint(kShoes).Box(kZero, {0.1F, 0.07F, 0.24F}).Finish(), Cloth());
    (left ? pose.leftUpperArm : pose.rightUpperArm) = arm;
    (left ? pose.leftForearm : pose.rightForearm) = forearm;
    (left ? pose.leftThigh : pose.rightThigh) = thigh;
    (left ? pose.leftShin : pose.rightShin) = shin;
  }
}

void BuildCharacter(Object& root, bool seated) {
  // Collider and configured animator are in place before the controller is added, so it can find
  // them on the root from the start.
  root.Add<CharacterCollider>();
  auto& animator = root.Add<Animator>();
  CharacterPose::Configure(animator);
  root.Add<TovraCharacterController>();
  BuildFigure(root, seated);
}

}  // namespace

Template WalkerTemplate() {
  return Template::Of("Walker", [](Object& root) { BuildCharacter(root, false); });
}

Template SeatedDriverTemplate() {
  return Template::Of("SeatedDriver", [](Object& root) {
    // The figure has to be complete before the loop below, which reaches just the renderers that
    // exist by then.
    BuildCharacter(root, true);
    root.SetLocalScale(Vec3(0.92F));
    // Under the roof the driver's shadow falls within the car's own, and would cost a draw for each limb.
    for (MeshRenderer* part : root.GetAllInChildren<MeshRenderer>(Search::All)) part->castsShadow = false;
  });
}

}  // namespace Tovra
