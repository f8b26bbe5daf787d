/*
 * The applier reads the car's stored index for each category, and the category's Apply turns it
 * into visible parts, a colour or a texture. Keys are built from carId, so OnStart settles it
 * before applying. Ownership and selection are separate entries, and Apply checks neither.
 */
#include "garage/tovra_car_customization.h"

#include "garage/car_identity.h"
#include "platform/storage/prefs.h"

namespace Tovra {

void TovraMeshCategory::Apply(int index) {
  // Chosen needs at least one item: with none, its clamp would have an upper bound of -1.
  if (items.empty()) return;
  const int chosen = Chosen(index);
  for (int i = 0; i < std::ssize(items); ++i) {
    // An object listed under two items ends up as the later one sets it, so items should not share
    // objects.
    for (const Ref<Object>& part : items[size_t(i)].objectsToEnable) SetActive(part, i == chosen);
  }
}

void TovraColorCategory::Apply(int index) {
  if (items.empty() || !targetMaterial) return;
  targetMaterial->color = items[size_t(Chosen(index))].color;
}

void TovraDecalCategory::Apply(int index) {
  if (items.empty() || !targetMaterial) return;
  targetMaterial->texture = items[size_t(Chosen(index))].texture;
}

void TovraCarCustomizationApplier::OnStart() {
  if (carId.empty()) carId = Cars::CleanName(object->name);
  if (applyOnStart) ApplyAll();
}

void TovraCarCustomizationApplier::ApplyAll() {
  for (auto* category : object->GetAllInChildren<TovraMeshCategory>(Search::All))
    category->Apply(LoadLastSelected(category->categoryId, category->defaultIndex));
  for (auto* category : object->GetAllInChildren<TovraColorCategory>(Search::All))
    category->Apply(LoadLastSelected(category->categoryId, category->defaultIndex));
  for (auto* category : object->GetAllInChildren<TovraDecalCategory>(Search::All))
    category->Apply(LoadLastSelected(category->categoryId, category->defaultIndex));
}

// Despite being const, this writes on first use: for car "A", category "Wheels" and default 0 it
// stores A_Wheels_item0 = 1 and A_Wheels_selected = 0. A stored index is returned unchecked;
// Chosen handles one outside the list.
int TovraCarCustomizationApplier::LoadLastSelected(const std::string& categoryId, int defaultIndex) const {
  const std::string key = GetSelectedKey(categoryId);
  if (Prefs::Has(key)) return Prefs::GetInt(key, defaultIndex);
  SaveOwned(categoryId, defaultIndex);
  Prefs::SetInt(key, defaultIndex);
  return defaultIndex;
}

std::string TovraCarCustomizationApplier::GetSelectedKey(const std::string& categoryId) const {
  return carId + "_" + categoryId + "_selected";
}

// Ownership goes by position, so reordering a category's items would reassign what players bought.
std::string TovraCarCustomizationApplier::GetOwnedKey(const std::string& categoryId, int itemIndex) const {
  return Format("{0}_{1}_item{2}", carId, categoryId, itemIndex);
}

void TovraCarCustomizationApplier::SaveOwned(const std::string& categoryId, int itemIndex) const {
  if (itemIndex >= 0) Prefs::SetInt(GetOwnedKey(categoryId, itemIndex), 1);
}

bool TovraCarCustomizationApplier::IsOwned(const std::string& categoryId, int itemIndex) const {
  return itemIndex >= 0 && Prefs::GetFlag(GetOwnedKey(categoryId, itemIndex));
}

// Does not test ownership; a caller that cares must ask IsOwned first.
void TovraCarCustomizationApplier::SaveSelected(const std::string& categoryId, int itemIndex) const {
  Prefs::SetInt(GetSelectedKey(categoryId), itemIndex);
}

}  // namespace Tovra
