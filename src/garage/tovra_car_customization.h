// The catalogue of looks that a car template carries: mesh variants, colours and decals in priced categories, and
// the component that restores the car's stored choice of each before its first frame.
#pragma once

#include "platform/render/mesh.h"
#include "platform/scene/scene.h"

namespace Tovra {

struct TovraMeshItem {
  std::string displayName = "آیتم";
  int price = 0;  // coins; 0 or less cannot be bought
  std::vector<Ref<Object>> objectsToEnable;
};

struct TovraColorItem {
  std::string displayName = "رنگ";
  int price = 0;
  Color color = kWhite;
};

struct TovraDecalItem {
  std::string displayName = "استیکر";
  int price = 0;
  Picture texture;
  Picture previewSprite;
};

// What the three kinds of category share: an id, a caption, a default item and a list of items.
template <class Item>
class TovraCategory : public Component {
 public:
  std::string categoryId;
  std::string displayName;
  int defaultIndex = 0;
  std::vector<Item> items;

  int GetItemPrice(int index) const { return index >= 0 && index < std::ssize(items) ? items[size_t(index)].price : 0; }

 protected:
  // An index outside the list shows the default item, itself kept inside the list.
  int Chosen(int index) const {
    const int count = int(items.size());
    return index >= 0 && index < count ? index : std::clamp(defaultIndex, 0, count - 1);
  }
};

class TovraMeshCategory : public TovraCategory<TovraMeshItem> {
 public:
  TovraMeshCategory() {
    categoryId = "Wheels";
    displayName = "چرخ\u200cها";
  }
  void Apply(int index);
};

class TovraColorCategory : public TovraCategory<TovraColorItem> {
 public:
  SharedMaterial targetMaterial;  // its colour is set

  TovraColorCategory() {
    categoryId = "BodyColor";
    displayName = "رنگ بدنه";
  }
  void Apply(int index);
};

class TovraDecalCategory : public TovraCategory<TovraDecalItem> {
 public:
  SharedMaterial targetMaterial;  // its texture is set

  TovraDecalCategory() {
    categoryId = "Decals";
    displayName = "استیکر / طرح بدنه";
  }
  void Apply(int index);
};

class TovraCarCustomizationApplier : public Component {
 public:
  std::string carId;  // taken from the car's name when empty
  bool applyOnStart = true;

  void ApplyAll();
  // The stored choice; a car's first sight of a category stores its default as owned and chosen.
  int LoadLastSelected(const std::string& categoryId, int defaultIndex) const;
  std::string GetSelectedKey(const std::string& categoryId) const;
  std::string GetOwnedKey(const std::string& categoryId, int itemIndex) const;
  void SaveOwned(const std::string& categoryId, int itemIndex) const;
  bool IsOwned(const std::string& categoryId, int itemIndex) const;
  void SaveSelected(const std::string& categoryId, int itemIndex) const;

  void OnStart() override;
};

}  // namespace Tovra
