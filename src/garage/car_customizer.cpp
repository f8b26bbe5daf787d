/*
 * Restores, previews and sells a car's looks, keeping what must last in the preferences. Loading
 * seeds the first item of each slot as owned, then shows the selected item or an owned one in its
 * place. Part and colour previews change only the scene, while buying takes the coins, records
 * ownership and then applies the item. Heights run differently: SetWheelHeight shows them at once
 * and marks them pending, and they last only if BuyHeight succeeds before ResetWheelHeight
 * discards them.
 */
#include "garage/car_customizer.h"

#include "garage/tovra_suspension.h"
#include "platform/storage/prefs.h"
#include "platform/vehicle/wheel.h"
#include "shell/coin_manager.h"

namespace Tovra {

void WheelSet::SetActive(bool state) const {
  // Qualified, because the member of the same name hides the free function here.
  for (const Ref<Object>& wheel : {frontLeft, frontRight, rearLeft, rearRight}) Tovra::SetActive(wheel, state);
}

// Identifies a colour by its channels in steps of 1/255: {1, 0.2, 0} gives "255_51_0". Alpha is
// left out, so a glass colour stays owned at any transparency.
std::string CarCustomizer::ColorCode(Color color) {
  const auto channel = [](float value) { return RoundToInt(value * 255.F); };
  return Format("{0}_{1}_{2}", channel(color.r), channel(color.g), channel(color.b));
}

// Gives null for "Wheel" too, whose items are sets of four objects rather than single ones;
// callers therefore handle that slot before asking here.
std::vector<Ref<Object>>* CarCustomizer::GetPartList(const std::string& partName) {
  if (partName == "Spoiler") return &spoilers;
  if (partName == "BumperFront") return &bumpersFront;
  if (partName == "BumperRear") return &bumpersRear;
  if (partName == "Hood") return &hoods;
  if (partName == "RoofRack") return &roofRacks;
  if (partName == "TowHook") return &towHooks;
  if (partName == "Antenna") return &antennas;
  if (partName == "Exhaust") return &exhausts;
  return nullptr;
}

int CarCustomizer::ItemCount(const std::string& partName) {
  if (partName == "Wheel") return int(wheelSets.size());
  const auto* list = GetPartList(partName);
  return list ? int(list->size()) : 0;
}

void CarCustomizer::LoadCarData() {
  glassAlpha = Prefs::GetFloat(Key("GlassAlpha"), glassAlpha);
  if (glassMaterial) ApplyColor(glassMaterial, glassRenderer, glassMaterial->color.WithAlpha(glassAlpha));
  ResetWheelHeight();
  // Seeding comes first: RestoreSlot looks for an owned item, and on a new car a slot has one only
  // after this.
  for (const char* slot : kSlots) EnsureDefaultUnlocked(slot, ItemCount(slot));
  for (const char* slot : kSlots) {
    if (std::string(slot) == "Wheel") {
      LoadAndApplyWheels();
    } else {
      LoadAndApplyPart(slot, GetPartList(slot));
    }
  }
}

void CarCustomizer::EnsureDefaultUnlocked(const std::string& partName, int itemCount) {
  // The key's presence marks the slot as seeded, so later starts do not put the selection back to
  // 0.
  if (itemCount < 1 || Prefs::Has(Key(partName + "_Unlocked_0"))) return;
  Prefs::SetInt(Key(partName + "_Unlocked_0"), 1);
  Prefs::SetInt(Key(partName + "_Selected"), 0);
}

// Shows the stored selection if it is owned, otherwise the lowest owned index, which is then
// stored in its place. With 3 selected but only 1 and 2 owned, it shows and stores 1.
void CarCustomizer::RestoreSlot(const std::string& partName, int count, const std::function<void(int)>& show) {
  if (count == 0) return;
  const auto owned = [&](int index) { return Prefs::GetFlag(Key(partName + "_Unlocked_" + std::to_string(index))); };
  const int selected = Prefs::GetInt(Key(partName + "_Selected"));
  if (owned(selected)) return show(selected);
  int fallback = 0;
  for (int index = 0; index < count; ++index) {
    if (owned(index)) {
      fallback = index;
      break;
    }
  }
  show(fallback);
  Prefs::SetInt(Key(partName + "_Selected"), fallback);
  Prefs::Save();
}

void CarCustomizer::LoadAndApplyPart(const std::string& partName, const std::vector<Ref<Object>>* list) {
  if (!list) return;
  RestoreSlot(partName, int(list->size()), [&](int index) {
    for (int i = 0; i < std::ssize(*list); ++i) SetActive((*list)[size_t(i)], i == index);
  });
}

void CarCustomizer::LoadAndApplyWheels() {
  RestoreSlot("Wheel", int(wheelSets.size()), [&](int index) {
    // All sets go off before one goes on, so that a wheel object listed in two sets stays visible
    // when either is chosen.
    for (const WheelSet& set : wheelSets) set.SetActive(false);
    if (index >= 0 && index < std::ssize(wheelSets)) wheelSets[size_t(index)].SetActive(true);
  });
}

void CarCustomizer::ShowOnly(const std::vector<Ref<Object>>& list, int index) const {
  // An index out of range shows the first item: in a list of three, both -1 and 3 become 0.
  if (index < 0 || index >= std::ssize(list)) index = 0;
  for (int i = 0; i < std::ssize(list); ++i) SetActive(list[size_t(i)], i == index);
}

void CarCustomizer::PreviewPart(const std::string& partName, int index) {
  if (partName == "Wheel") return PreviewWheel(index);
  if (const auto* list = GetPartList(partName)) ShowOnly(*list, index);
}

void CarCustomizer::PreviewWheel(int index) {
  // The fallback to set 0 below needs at least one set.
  if (wheelSets.empty()) return;
  for (const WheelSet& set : wheelSets) set.SetActive(false);
  wheelSets[size_t(index >= 0 && index < std::ssize(wheelSets) ? index : 0)].SetActive(true);
}

void CarCustomizer::ApplyPart(const std::string& partName, int index) {
  if (partName == "Wheel") return ApplyWheel(index);
  const auto* list = GetPartList(partName);
  if (!list || list->empty()) return;
  ShowOnly(*list, index);
  Prefs::SetInt(Key(partName + "_Selected"), index);
  Prefs::Save();
}

void CarCustomizer::ApplyWheel(int index) {
  if (wheelSets.empty()) return;
  PreviewWheel(index);
  Prefs::SetInt(Key("Wheel_Selected"), index);
  Prefs::Save();
}

bool CarCustomizer::Pay(int price) { return CoinManager::Instance && CoinManager::Instance->SpendCoins(price); }

bool CarCustomizer::BuyPart(const std::string& partName, int index, int price) {
  if (partName == "Wheel") return BuyWheel(index, price);
  const std::string owned = Key(partName + "_Unlocked_" + std::to_string(index));
  // An owned item skips the payment, so the same call also selects it again at no cost, whatever
  // the price passed.
  if (!Prefs::GetFlag(owned)) {
    if (!Pay(price)) return false;
    Prefs::SetInt(owned, 1);
  }
  ApplyPart(partName, index);
  Prefs::Save();
  return true;
}

bool CarCustomizer::BuyWheel(int index, int price) {
  const std::string owned = Key("Wheel_Unlocked_" + std::to_string(index));
  if (!Prefs::GetFlag(owned)) {
    if (!Pay(price)) return false;
    Prefs::SetInt(owned, 1);
  }
  ApplyWheel(index);
  Prefs::Save();
  return true;
}

// Shared by the three colour purchases; `ownedKey` keeps their ownership apart. For a CarName of
// "A", the body colour above is kept under "A_BodyColor_Unlocked_255_51_0". `apply` runs only once
// the colour is owned.
bool CarCustomizer::BuyColor(const std::string& ownedKey, Color color, int price, const std::function<void()>& apply) {
  const std::string owned = Key(ownedKey + ColorCode(color));
  if (!Prefs::GetFlag(owned)) {
    if (!Pay(price)) return false;
    Prefs::SetInt(owned, 1);
    Prefs::Save();
  }
  apply();
  return true;
}

bool CarCustomizer::BuyBodyColor(Color color, int price) {
  return BuyColor("BodyColor_Unlocked_", color, price, [&] { ApplyColor(bodyMaterial, bodyRenderer, color); });
}

bool CarCustomizer::BuyRimColor(Color color, int price) {
  return BuyColor("RimColor_Unlocked_", color, price, [&] { ApplyColor(rimMaterial, rimRenderer, color); });
}

bool CarCustomizer::BuyGlassColor(Color color, int price) {
  return BuyColor("GlassColor_Unlocked_", color, price,
                  [&] { ApplyColor(glassMaterial, glassRenderer, color.WithAlpha(glassAlpha)); });
}

void CarCustomizer::ApplyColor(const SharedMaterial& material, MeshRenderer* renderer, Color color) const {
  if (!material || !renderer) return;
  // Changes the shared material itself, so whatever else is drawn with it takes the colour too.
  material->color = color;
  renderer->material = material;
}

void CarCustomizer::SetGlassTransparency(float alpha) {
  // NaN or infinity keeps the last transparency, while 1.4 becomes 1. The result is saved at once
  // and costs nothing, unlike a height.
  glassAlpha = std::isfinite(alpha) ? Clamp(alpha, 0, 1) : glassAlpha;
  if (glassMaterial) ApplyColor(glassMaterial, glassRenderer, glassMaterial->color.WithAlpha(glassAlpha));
  Prefs::SetFloat(Key("GlassAlpha"), glassAlpha);
  Prefs::Save();
}

// Moves the wheel without clamping or remembering the value; SetWheelHeight and ResetWheelHeight
// do both around this call.
void CarCustomizer::ApplyWheelHeight(int wheel, float value) {
  if (wheel < 0 || wheel >= std::ssize(wheelTransforms) || !wheelTransforms[size_t(wheel)]) return;
  Object& transform = *wheelTransforms[size_t(wheel)];
  const Vec3 place = transform.LocalPosition();
  transform.SetLocalPosition({place.x, value, place.z});
  // The suspension acts where the wheel is drawn, so that the car stands lower or higher on its tyres; the ride height
  // then leaves out what this lowers the car already.
  if (Wheel* collider = transform.GetInParents<Wheel>()) {
    collider->center.y = value;
    if (auto* stance = collider->object->GetInParents<TovraSuspensionApplier>()) stance->Refit(*collider);
  }
}

void CarCustomizer::SetWheelHeight(int wheel, float value) {
  if (wheel < 0 || wheel >= std::ssize(wheelTransforms)) return;
  // A list of another length no longer matches the wheels, so all heights start again from 0.
  if (currentHeights.size() != wheelTransforms.size()) currentHeights.assign(wheelTransforms.size(), 0);
  // With the default limits 0.3 becomes 0.15; a value that is not finite counts as 0.
  value = std::isfinite(value) ? Clamp(value, minHeight, maxHeight) : 0;
  currentHeights[size_t(wheel)] = value;
  pendingHeightChange = true;
  ApplyWheelHeight(wheel, value);
}

bool CarCustomizer::BuyHeight() {
  // The pending test stands before Pay, so that no coins are taken when nothing has changed. One
  // payment covers all the wheels.
  if (!pendingHeightChange || !Pay(heightPrice)) return false;
  for (size_t wheel = 0; wheel < wheelTransforms.size(); ++wheel) {
    // A wheel without a remembered height saves the one it stands at, or 0 if its entry is empty.
    const float shown = wheel < currentHeights.size() ? currentHeights[wheel]
                        : wheelTransforms[wheel]      ? wheelTransforms[wheel]->LocalPosition().y
                                                      : 0;
    Prefs::SetFloat(Key("WheelH_" + std::to_string(wheel)), shown);
  }
  Prefs::SetInt(Key("HeightUnlocked"), 1);
  Prefs::Save();
  pendingHeightChange = false;
  return true;
}

// Serves both to load the heights and to drop a preview that was not bought.
void CarCustomizer::ResetWheelHeight() {
  if (currentHeights.size() != wheelTransforms.size()) currentHeights.assign(wheelTransforms.size(), 0);
  for (size_t wheel = 0; wheel < wheelTransforms.size(); ++wheel) {
    // Clamped again on reading: a height of 0.2 saved under wider limits comes back as 0.15 with
    // the default ones.
    const float value = Clamp(Prefs::GetFloat(Key("WheelH_" + std::to_string(wheel))), minHeight, maxHeight);
    ApplyWheelHeight(int(wheel), value);
    currentHeights[wheel] = value;
  }
  // What is shown now matches the stored heights, so BuyHeight has nothing to charge for.
  pendingHeightChange = false;
}

}  // namespace Tovra
