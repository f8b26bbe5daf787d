/*
 * Draws the 3D scene from a camera into a render target. Draw reads the lights, gathers visible
 * things as items, renders the shadow map and then draws the items by group: solid things, sky,
 * glows with the cars over them, and other see-through things. An item's feature bits choose its
 * shader variant, and the items are sorted so that variants and materials change seldom. WarmUp
 * uses the same drawing code ahead of time, a few variants a call. Items hold plain pointers to
 * materials and lamps, so the frame's lists are emptied before Draw returns.
 */
#include "platform/render/private/scene_pass.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality.h"
#include "platform/scene/scene.h"

namespace Tovra {
namespace {

// Bit i switches on kFeatureNames[i], so the two lists must keep the same order.
enum Feature : unsigned {
  kTexture = 1,
  kDecal = 2,
  kEmissionMap = 4,
  kGloss = 8,
  kUnlit = 16,
  kShadows = 32,
  kSoft = 64,
  kLamps = 128
};
constexpr const char* kFeatureNames[] = {"TEXTURE", "DECAL",   "EMISSION_MAP", "GLOSS",
                                         "UNLIT",   "SHADOWS", "SOFT",         "LAMPS"};
constexpr int kMostLamps = 4;
constexpr float kShadowReach = 120;  // metres toward the sun in which a thing still casts

// Tests a box against the six planes of the clip volume, which are sums and differences of the
// matrix's rows: x >= -w is row 3 plus row 0. The last term is the box's reach along the plane's
// normal. Only the sign counts, so the planes need no normalising. A box near a corner of the view
// may pass although it is outside, which costs a draw but loses nothing.
bool IsInView(const Mat4& viewProjection, Vec3 center, Vec3 halfSize) {
  const Mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    for (const Vec4 plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
      if (Dot(Vec3(plane), center) + plane.w + Dot(glm::abs(Vec3(plane)), halfSize) < 0) return false;
    }
  }
  return true;
}

// Inside the box the differences are negative and are cut to 0, so the distance is 0 there.
float DistanceToBox(Vec3 point, Vec3 center, Vec3 halfSize) {
  return Length(glm::max(glm::abs(point - center) - halfSize, 0.F));
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

template <class T>
std::vector<T*> FindActive() {
  std::vector<T*> components = FindAll<T>();
  std::erase_if(components, [](const T* component) { return !component->IsEnabled(); });
  return components;
}

}  // namespace

void ScenePass::Draw(const Camera& camera, RenderTarget& target, glm::ivec2 size, int samples, float headroom) {
  const float aspect = float(size.x) / float(size.y);
  statistics = {};
  viewProjection = camera.ViewProjection(aspect);
  eye = camera.object->Position();
  brightness = 1 / headroom;
  // Gather depends on the values set above and on the lamps and shadow distance read here, so this
  // order has to stay.
  ReadLighting();
  Gather(camera);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The previous frame left depth writing off, and glClear leaves the depth alone while it is.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Shadows come before the target is begun, because their map binds a framebuffer and viewport of
  // its own.
  if (shadows != ShadowMode::None) DrawShadows(camera);
  target.Begin(size, samples);
  const Color clear = camera.background.value_or(kBlack).Scaled(brightness);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawItems(solid);
  // From here on things are tested against the solid ones but leave no depth, so see-through
  // surfaces do not cut each other off.
  glDepthMask(GL_FALSE);
  if (!camera.background) DrawSky();
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A beam lies on the street and the walls behind it, and the cars drawn after it cover it wherever they stand,
  // in front of it or behind.
  if (!glows.empty()) {
    DrawItems(glows);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(cars);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
  }
  DrawItems(seeThrough);

  for (const GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL}) glDisable(capability);
  for (std::vector<Item>* items : {&solid, &glows, &cars, &seeThrough, &casters}) items->clear();
  target.Resolve();
}

// Collects one sample item for each shader variant and blending the scene may need, for WarmUp to
// draw. The shared material is stored beside the item, which only points at it, because the list
// lives on over several frames.
void ScenePass::GatherKinds() {
  warmUp.gathered = true;
  ReadLighting();
  std::map<unsigned, std::pair<Item, SharedMaterial>> kinds;
  for (const MeshRenderer* renderer : FindAll<MeshRenderer>(Search::All)) {
    if (!renderer->mesh || !renderer->material) continue;
    // A picture that comes into view later would otherwise be sent, and made smaller, mid-drive.
    for (const Picture* picture : {&renderer->material->texture, &renderer->material->emissionTexture}) {
      if (*picture) gpu.Bind(*picture, 0, Gpu::Usage::Scene);
    }
    Item item = Place(renderer->mesh, *renderer->material, Mat4(1));
    // Beyond the shadows' reach a surface does without them, and away from the lamps without those.
    const bool lampsShine = !lamps.empty() && !item.material->unlit;
    // The two distances give the variants with and without shadows. The sample has no lamps of its
    // own, so their bit is added by hand; combinations met before are ignored by try_emplace.
    for (const float distance : {0.F, shadowDistance + 1}) {
      item.distance = distance;
      for (const bool lit : {false, lampsShine}) {
        item.features = FeaturesOf(item) | (lit ? kLamps : 0U);
        // The lowest bit holds the blending: features 33 give 66 when opaque and 67 when blended.
        kinds.try_emplace(item.features * 2 + (item.material->blend != Blend::Opaque), item, renderer->material);
      }
    }
  }
  for (auto& [key, kind] : kinds) warmUp.kinds.push_back(std::move(kind));
}

// Returns true once all variants have been drawn. At least one is drawn on each call, even past
// the deadline, so repeated calls always come to an end.
bool ScenePass::WarmUp(RenderTarget& target, std::chrono::steady_clock::time_point deadline) {
  // A software rasteriser compiles a shader when it first draws with it, which can take a tenth of a second.
  if (!warmUp.gathered) GatherKinds();
  if (warmUp.kinds.empty()) return true;
  target.Begin(target.Size());
  shadowMap.BindTexture(2);
  glEnable(GL_DEPTH_TEST);
  do {
    // Only the item is moved out; its material's owner stays in the list until pop_back, after the
    // draw has used it.
    const Item item = std::move(warmUp.kinds.back().first);
    const bool opaque = item.material->blend == Blend::Opaque;
    Switch(GL_BLEND, !opaque);
    glDepthMask(opaque);
    DrawItems({item});
    warmUp.kinds.pop_back();
  } while (!warmUp.kinds.empty() && std::chrono::steady_clock::now() < deadline);
  for (const GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL}) glDisable(capability);
  glDepthMask(GL_TRUE);
  return warmUp.kinds.empty();
}

// Sets the frame's light, shadow mode and lamps afresh, with a default sky where the scene has no
// Atmosphere. GatherKinds calls it too, since FeaturesOf reads the results.
void ScenePass::ReadLighting() {
  const Atmosphere* atmosphere = Find<Atmosphere>();
  sky = atmosphere ? *atmosphere->sky : Sky();
  ambientAbove = (atmosphere ? atmosphere->ambientAbove : sky.ambient).Rgb();
  ambientBelow = (atmosphere ? atmosphere->ambientBelow : sky.ambient).Rgb();
  const std::vector<ReflectionProbe*> probes = FindActive<ReflectionProbe>();
  // Only the first enabled probe counts; the last component, 1 or 0, tells whether there is one.
  skyline = probes.empty() ? Vec4(0) : Vec4(probes[0]->skyline.Rgb() * ambientAbove * 1.8F, 1);

  const RenderPipeline& pipeline = Quality().Pipeline();
  shadowDistance = std::min(Quality().shadowDistance, pipeline.shadowDistance);
  sunColor = kZero;
  shadows = ShadowMode::None;
  lamps.clear();
  for (const Light* light : FindActive<Light>()) {
    if (light->kind != Light::Kind::Sun) {
      if (light->intensity > 0) lamps.push_back(light);
      continue;
    }
    toSun = -light->object->Forward();
    shadowDistance = std::min(shadowDistance, light->shadowDistance);
    sunColor = light->color.Rgb() * light->intensity;
    if (!pipeline.supportsMainLightShadows || shadowDistance <= 0) continue;
    // The most modest setting wins: soft shadows on the light with hard ones in the quality
    // settings give hard ones. This relies on ShadowMode being ordered None, Hard, Soft.
    shadows = std::min(
        {light->shadows, Quality().shadows, pipeline.supportsSoftShadows ? ShadowMode::Soft : ShadowMode::Hard});
  }
  // Nearest first, because Add stops looking when an item has its fill of lamps.
  std::ranges::stable_sort(lamps, {}, [this](const Light* lamp) { return Distance(lamp->object->Position(), eye); });
}

// Builds an item with an upright world box around the turned mesh, by weighing the half size with
// the matrix's absolute values: halves of (1, 1, 2) turned a quarter about the y axis become (2,
// 1, 1). The material is kept by address and must outlive the item.
ScenePass::Item ScenePass::Place(Mesh mesh, const Material& material, const Mat4& matrix) {
  const glm::mat3 spread(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
  const Vec3 center(matrix * Vec4(mesh->center, 1)), halfSize = spread * mesh->halfSize;
  return {std::move(mesh), &material, matrix, center, halfSize};
}

void ScenePass::Gather(const Camera& camera) {
  // With a bias of 2 a farDistance of 40 takes effect at 80 m, or at 40 m again when the maximum
  // level is above 0.
  const float detail = Quality().lodBias * (Quality().maximumLodLevel > 0 ? 0.5F : 1);
  for (const MeshRenderer* renderer : FindActive<MeshRenderer>()) {
    if (!renderer->mesh || !renderer->material || renderer->mesh->indices.empty()) continue;
    Item item = Place(renderer->mesh, *renderer->material, renderer->object->Matrix());
    item.distance = DistanceToBox(eye, item.center, item.halfSize);
    if (item.distance > renderer->cullDistance * Quality().lodBias) continue;
    if (renderer->castsShadow && item.material->blend == Blend::Opaque &&
        item.distance < shadowDistance + kShadowReach) {
      // Casters are noted before Add tests the view, since a thing outside it can still throw its
      // shadow into it.
      casters.push_back(item);
      if (renderer->farMesh) casters.back().mesh = renderer->farMesh;
    }
    if (renderer->farMesh && item.distance > renderer->farDistance * detail) item.mesh = renderer->farMesh;
    item.drawnOverGlow = renderer->drawnOverGlow;
    Add(std::move(item));
  }
  const Vec3 light = glm::min(ambientAbove + sunColor * 0.6F, 1.F);
  for (ParticleSystem* system : FindActive<ParticleSystem>()) {
    if (system->Count() == 0) continue;
    // The particles' corners are already in world space, hence the identity matrix.
    Add(Place(system->BuildMesh(camera.object->Rotation()), system->Surface({light.x, light.y, light.z}), Mat4(1)));
  }
  // Near things first spares the pixels behind them; coarse bands keep shader changes few. Flat ground goes after
  // everything that stands on it, which then hides much of it.
  // Without light in the air to lie under them, the cars are drawn with the rest, near first.
  if (glows.empty()) {
    solid.insert(solid.end(), std::make_move_iterator(cars.begin()), std::make_move_iterator(cars.end()));
    cars.clear();
  }
  for (std::vector<Item>* items : {&solid, &cars}) {
    std::ranges::stable_sort(*items, {}, [](const Item& item) {
      // The distance bands widen with distance: up to 16 m is band 0, up to 64 m band 1 and up to
      // 144 m band 2. Higher overlays go first within a band, as they hide the surface they lie
      // on.
      return std::tuple(item.halfSize.y < 0.3F, int(std::sqrt(item.distance) / 4), -item.material->overlay,
                        item.features, item.material);
    });
  }
  std::ranges::stable_sort(seeThrough, {}, [](const Item& item) {
    // Overlays lie on surfaces and go first, in rising order; INT_MAX puts the rest after them,
    // farthest first, as blending needs.
    return std::tuple(item.material->overlay > 0 ? item.material->overlay : INT_MAX, -item.distance);
  });
}

// Drops what is out of view, picks the lamps that reach the item's box and files it in the list
// for its group. Lamps must be chosen before FeaturesOf, which looks at whether there are any.
void ScenePass::Add(Item item) {
  if (!IsInView(viewProjection, item.center, item.halfSize)) return;
  for (const Light* lamp : lamps) {
    if (item.material->unlit || item.lamps.size() == kMostLamps) break;
    if (DistanceToBox(lamp->object->Position(), item.center, item.halfSize) < lamp->range) item.lamps.push_back(lamp);
  }
  item.features = FeaturesOf(item);
  std::vector<Item>& items = item.material->blend != Blend::Opaque ? (item.material->glowInAir ? glows : seeThrough)
                             : item.drawnOverGlow                  ? cars
                                                                   : solid;
  items.push_back(std::move(item));
}

// A decal bit replaces the texture bit, and an unlit material leaves early without gloss, lamps or
// shadows, which keeps the number of variants down. A textured, glossy thing within reach of soft
// shadows and no lamp gets 1 + 8 + 32 + 64 = 105.
unsigned ScenePass::FeaturesOf(const Item& item) const {
  const Material& material = *item.material;
  unsigned features = material.texture ? (material.decal ? kDecal : kTexture) : 0U;
  if (material.emissionTexture && material.emission.Rgb() != kZero) features |= kEmissionMap;
  if (material.unlit) return features | kUnlit;
  if (material.gloss > 0) features |= kGloss;
  if (!item.lamps.empty()) features |= kLamps;
  if (shadows == ShadowMode::None || item.distance > shadowDistance) return features;
  return features | kShadows | (shadows == ShadowMode::Soft ? kSoft : 0U);
}

void ScenePass::DrawShadows(const Camera& camera) {
  const int resolution = std::clamp(Quality().Pipeline().mainLightShadowmapResolution, 256, 4096);
  const float radius = shadowDistance * 0.68F;
  // A distance of 100 m gives a radius of 68 m, so at 2048 texels one covers 136 / 2048, about
  // 0.066 m.
  shadowTexel = 2 * radius / float(resolution);
  // Moving in whole texels keeps shadow edges from crawling.
  const Quat sunView = LookRotation(-toSun);
  // The focus lies ahead of the eye, 48 m for a distance of 100, so that little of the map is
  // spent behind the viewer. It is expressed in the sun's own axes because the rounding must
  // follow the map's texels.
  const Vec3 focus = Inverse(sunView) * (eye + camera.object->Forward() * shadowDistance * 0.48F);
  const Vec3 snapped = glm::round(focus / shadowTexel) * shadowTexel;
  // The near plane lies kShadowReach behind the focus, toward the sun, so that tall things out
  // there still cast.
  const Mat4 sunProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, -kShadowReach, 2 * radius) *
                             glm::inverse(Pose(sunView * snapped, sunView));
  // Moves clip coordinates from -1..1 to the 0..1 in which textures and depths are read.
  shadowMatrix = Pose(Vec3(0.5F), kNoRotation, Vec3(0.5F)) * sunProjection;

  shadowMap.Begin(glm::ivec2(resolution));
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, so that lit surfaces do not shadow themselves
  // through rounding.
  glPolygonOffset(2, 4);
  Shader& shader = gpu.UseShader("shadow.vert", "shadow.frag");
  for (const Item& caster : casters) {
    if (!IsInView(sunProjection, caster.center, caster.halfSize)) continue;
    Switch(GL_CULL_FACE, !caster.material->doubleSided);
    shader.Set("toClip", sunProjection * caster.matrix);
    // A mirrored caster winds its faces the other way, as in the main pass.
    glFrontFace(glm::determinant(glm::mat3(caster.matrix)) < 0 ? GL_CCW : GL_CW);
    gpu.Draw(caster.mesh);
    statistics.shadowTriangles += int(caster.mesh->indices.size() / 3);
    ++statistics.drawCalls;
  }
  glFrontFace(GL_CW);
  // The map stays on unit 2 for the surface shaders, whose shadowMap value names that unit.
  shadowMap.BindTexture(2);
}

void ScenePass::SetSkyValues(Shader& shader) const {
  shader.Set("toSun", toSun);
  shader.Set("zenith", sky.zenith.Rgb());
  shader.Set("horizon", sky.horizon.Rgb());
  shader.Set("brightness", brightness);
}

// Puts the variant for these bits in use and gives it the values that hold for the whole frame: 33
// becomes "TEXTURE SHADOWS ". Values belong to a program, so they are set again at each change of
// shader.
Shader& ScenePass::UseSurfaceShader(unsigned features) {
  std::string defines;
  for (size_t i = 0; i < std::size(kFeatureNames); ++i) {
    if (features >> i & 1) defines.append(kFeatureNames[i]).append(" ");
  }
  Shader& shader = gpu.UseShader("surface.vert", "surface.frag", defines);
  SetSkyValues(shader);
  shader.Set("viewProjection", viewProjection);
  shader.Set("shadowMatrix", shadowMatrix);
  // The lower bound of 1 avoids a division by 0 while the shadow map has no size yet.
  shader.Set("shadowTexel", Vec2(shadowTexel, 1.F / float(std::max(shadowMap.Size().x, 1))));
  shader.Set("shadowDistance", shadowDistance);
  shader.Set("eye", eye);
  shader.Set("sunColor", sunColor);
  shader.Set("ambientAbove", ambientAbove);
  shader.Set("ambientBelow", ambientBelow);
  shader.Set("skyline", skyline);
  shader.Set("emissionMap", 1);
  shader.Set("shadowMap", 2);
  return shader;
}

void ScenePass::SetSurface(Shader& shader, const Item& item) {
  const Material& material = *item.material;
  // Haze is passed as a slope and an offset: from 50 to 250 m they are 0.005 and -0.25, which
  // gives 0 at the start and 1 at the end. The bound of 1 m guards against an empty range.
  const float hazePerMetre = material.fogged ? 1 / std::max(sky.hazeEnd - sky.hazeStart, 1.F) : 0;
  shader.Set("tint", Vec4(material.color.Rgb(), material.blend == Blend::Opaque ? 1 : material.color.a));
  shader.Set("emission", material.emission.Rgb());
  shader.Set("gloss", material.gloss);
  shader.Set("haze", Vec2(hazePerMetre, -sky.hazeStart * hazePerMetre));
  shader.Set("coverage", Vec2(material.blend != Blend::Additive, material.blend == Blend::Opaque));
  shader.Set("softEdges", material.glowInAir ? 1.F : 0.F);
  if (material.texture) gpu.Bind(material.texture, 0, Gpu::Usage::Scene);
  if (material.emissionTexture) gpu.Bind(material.emissionTexture, 1, Gpu::Usage::Scene);
  Switch(GL_CULL_FACE, !material.doubleSided);
  Switch(GL_POLYGON_OFFSET_FILL, material.overlay > 0);
  // Negative offsets pull an overlay toward the viewer, more for a higher one, so that it wins
  // over the surface in the same plane.
  glPolygonOffset(-float(material.overlay), -4.F * float(material.overlay));
}

void ScenePass::DrawItems(const std::vector<Item>& items) {
  Shader* shader = nullptr;
  const Item* previous = nullptr;
  for (const Item& item : items) {
    const bool newShader = !previous || previous->features != item.features;
    if (newShader) shader = &UseSurfaceShader(item.features);
    // A new shader knows nothing of the material, so the material is set again even when it is the
    // one just used.
    if (newShader || previous->material != item.material) SetSurface(*shader, item);
    previous = &item;
    shader->Set("model", item.matrix);
    // A negative determinant means a mirrored object, whose corners run the other way; without the
    // switch, culling would remove its visible side.
    glFrontFace(glm::determinant(glm::mat3(item.matrix)) < 0 ? GL_CCW : GL_CW);
    if (item.features & kLamps) {
      // One shader serves any number of lamps: the places left over hold dark ones, which add nothing. A shader for
      // each number was quicker by nothing measurable, and took a software rasteriser seconds more to prepare.
      std::array<Vec4, size_t{3} * kMostLamps> values{};
      for (size_t i = 0; i < item.lamps.size(); ++i) {
        const Light& lamp = *item.lamps[i];
        values[3 * i] = Vec4(lamp.object->Position(), 1 / (lamp.range * lamp.range));
        // A point lamp's cone takes in every direction.
        const float edge = lamp.kind == Light::Kind::Spot ? std::cos(Radians(lamp.spotAngle / 2)) : -9;
        // The factor spreads the fade from the cone's edge to its axis: a 60 degree spot has an
        // edge of 0.866 and a factor near 11.9, a point lamp 1.6 / 10 = 0.16. The bound avoids
        // dividing by 0 for a very narrow cone.
        values[3 * i + 1] = Vec4(lamp.color.Rgb() * lamp.intensity, 1.6F / std::max(1 - edge, 0.001F));
        values[3 * i + 2] = Vec4(lamp.object->Forward(), edge);
      }
      shader->Set("lamps", values.data(), int(values.size()));
    }
    gpu.Draw(item.mesh);
    statistics.triangles += int(item.mesh->indices.size() / 3);
    ++statistics.drawCalls;
  }
  glFrontFace(GL_CW);
}

void ScenePass::DrawSky() {
  // The items drawn before may have left culling or the depth offset on.
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  Shader& shader = gpu.UseShader("screen.vert", "sky.frag", sky.stars > 0 ? "STARS" : "");
  SetSkyValues(shader);
  // Moving the origin to the eye before inverting makes the result relative to the viewer, so it
  // yields view directions that do not depend on where the camera stands.
  shader.Set("toWorld", glm::inverse(viewProjection * Pose(eye)));
  shader.Set("disc", sky.disc.Rgb() * sky.disc.a);
  shader.Set("mountains", Vec4(sky.mountains.Rgb(), sky.mountains.a));
  shader.Set("stars", sky.stars);
  Gpu::DrawFullScreen();
}

}  // namespace Tovra
