// The older generation of looks on a car: nine slots of exchangeable parts, the body, rim and glass colours, the
// glass transparency and a height for each wheel. It previews, sells and restores them per car, keyed by its name.
#pragma once

#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace Tovra {

struct WheelSet {
  Ref<Object> frontLeft, frontRight, rearLeft, rearRight;

  void SetActive(bool state) const;
};

class CarCustomizer : public Component {
 public:
  // The slots in the order that they are seeded and restored.
  static inline const char* const kSlots[] = {"Spoiler",  "BumperFront", "BumperRear", "Wheel",  "Hood",
                                              "RoofRack", "TowHook",     "Antenna",    "Exhaust"};

  std::string CarName;
  Ref<MeshRenderer> bodyRenderer, rimRenderer, glassRenderer;
  SharedMaterial bodyMaterial, rimMaterial, glassMaterial;
  std::vector<Ref<Object>> spoilers, bumpersFront, bumpersRear, hoods, roofRacks, towHooks, antennas, exhausts;
  std::vector<WheelSet> wheelSets;
  std::vector<Ref<Object>> wheelTransforms;
  float glassAlpha = 0.5F;
  int heightPrice = 500;
  float minHeight = -0.05F, maxHeight = 0.15F;

  void LoadCarData();
  void PreviewBodyColor(Color color) { ApplyColor(bodyMaterial, bodyRenderer, color); }
  void PreviewRimColor(Color color) { ApplyColor(rimMaterial, rimRenderer, color); }
  void PreviewGlassColor(Color color) { ApplyColor(glassMaterial, glassRenderer, color.WithAlpha(glassAlpha)); }
  bool BuyBodyColor(Color color, int price);
  bool BuyRimColor(Color color, int price);
  bool BuyGlassColor(Color color, int price);
  void ApplyColor(const SharedMaterial& material, MeshRenderer* renderer, Color color) const;
  void SetGlassTransparency(float alpha);

  void SetWheelHeight(int wheel, float value);
  void ApplyWheelHeight(int wheel, float value);
  bool BuyHeight();
  void ResetWheelHeight();
  bool HasPendingHeightChange() const { return pendingHeightChange; }

  void PreviewPart(const std::string& partName, int index);
  void PreviewWheel(int index);
  bool BuyPart(const std::string& partName, int index, int price);
  bool BuyWheel(int index, int price);
  void ApplyPart(const std::string& partName, int index);
  void ApplyWheel(int index);
  void EnsureDefaultUnlocked(const std::string& partName, int itemCount);
  void LoadAndApplyPart(const std::string& partName, const std::vector<Ref<Object>>* list);
  void LoadAndApplyWheels();
  std::vector<Ref<Object>>* GetPartList(const std::string& partName);
  // The number of items in a slot, wheel sets included.
  int ItemCount(const std::string& partName);

  std::string Key(const std::string& suffix) const { return CarName + "_" + suffix; }
  static std::string ColorCode(Color color);

  void OnStart() override { LoadCarData(); }

 private:
  bool BuyColor(const std::string& ownedKey, Color color, int price, const std::function<void()>& apply);
  // Takes the price through the scene's wallet; false when there is none or it falls short.
  static bool Pay(int price);
  void ShowOnly(const std::vector<Ref<Object>>& list, int index) const;
  void RestoreSlot(const std::string& partName, int count, const std::function<void(int)>& show);

  bool pendingHeightChange = false;
  std::vector<float> currentHeights;
};

}  // namespace Tovra
