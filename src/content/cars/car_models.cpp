/*
 * Holds the table of cars as one list, built on the first call to `CarModels` and handed out by
 * const reference, so callers share the same rows and cannot change them. A row's place in the
 * list is its car index, so a row put in anywhere but at the end renumbers those after it.
 */
#include "content/cars/car_models.h"

namespace Tovra {

// Rows are filled by position, in the order of the fields in `CarModel`. `BodyStyle` stays written
// out because its `Classic` and `Luxury` would clash with the same names brought in from
// `CarCategory`.
const std::vector<CarModel>& CarModels() {
  using enum CarCategory;
  using enum DriveType;
  using enum Looks;
  // clang-format off
  static const std::vector<CarModel> models = {
    // id       name      category  looks      price  paint                 mass  drive       N·m  km/h pitch   size                   base   wheel  body
    {"hatch",   "چکاوک",  French,   Catalogue, 0,     Color::Hex(0xD8352A), 1020, Front,      112, 170, 1.15F, {1.70F, 1.44F, 3.85F}, 2.44F, 0.30F, BodyStyle::Hatchback},
    {"saloon",  "الوند",  Iranian,  Older,     0,     Color::Hex(0xEDEBE4), 1150, Rear,       128, 165, 1.00F, {1.68F, 1.42F, 4.35F}, 2.56F, 0.31F, BodyStyle::Saloon},
    {"pickup",  "کوهیار", American, Catalogue, 3500,  Color::Hex(0x2467C4), 1750, AllWheels,  260, 175, 0.78F, {1.90F, 1.78F, 5.10F}, 3.10F, 0.39F, BodyStyle::Pickup},
    {"classic", "یادگار", Classic,  Older,     6000,  Color::Hex(0x62BBA8), 980,  Rear,       150, 185, 0.92F, {1.66F, 1.50F, 4.10F}, 2.42F, 0.33F, BodyStyle::Classic},
    {"coupe",   "پرستو",  Japanese, Catalogue, 9000,  Color::Hex(0xF2B705), 1120, Rear,       245, 225, 1.20F, {1.76F, 1.28F, 4.35F}, 2.52F, 0.32F, BodyStyle::DriftCoupe},
    {"muscle",  "تندباد", American, Catalogue, 14000, Color::Hex(0xE8640F), 1600, Rear,       420, 240, 0.70F, {1.92F, 1.34F, 4.80F}, 2.80F, 0.35F, BodyStyle::Muscle},
    {"sport",   "آذرخش",  German,   Catalogue, 22000, Color::Hex(0x1B58D0), 1520, RearBiased, 470, 265, 1.02F, {1.86F, 1.40F, 4.70F}, 2.82F, 0.34F, BodyStyle::SportSaloon},
    {"luxury",  "هما",    Luxury,   Catalogue, 35000, Color::Hex(0x1A1B22), 1950, AllWheels,  640, 280, 0.82F, {1.96F, 1.48F, 5.25F}, 3.15F, 0.37F, BodyStyle::Luxury},
  };
  // clang-format on
  return models;
}

}  // namespace Tovra
