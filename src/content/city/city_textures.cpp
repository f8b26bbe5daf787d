/*
 * Paints the windows, shopfronts and signs of the buildings in code. Facades and shopfronts come
 * as a pair on one layout: a day picture on a clear ground and a lit one on black that holds just
 * what shines. Both must keep the same rectangles, or the light would slip off the glass. The
 * signs share a single sheet of cells, which SignArea locates.
 */
#include "content/city/city_parts.h"
#include "platform/paint/painter.h"

namespace Tovra {
namespace {

constexpr int kBay = 64;  // pixels a bay and a floor
constexpr int kSignWidth = 256, kSignHeight = 64, kSignColumns = 4, kSignRows = 4;

// Moves the colour toward black by the given share, 0 leaving it as it is and 1 making it black;
// the alpha is kept.
Color Darker(Color color, float by) { return Lerp(color, kBlack.WithAlpha(color.a), by); }

}  // namespace

Picture FacadePicture(const BuildingStyle& style, bool lit) {
  Painter painter(4 * kBay, 4 * kBay, lit ? kBlack : kClear);
  // Fixed seeds give the same pattern of lit rooms on every run.
  RandomSource random(lit ? 77 : 5);
  if (style.curtainWall) {
    // Bands of glass between thin spandrels, and mullions at every bay.
    for (int floor = 0; floor < 4; ++floor) {
      // The top 10 pixels of each floor stay free as the spandrel: floor 1 starts at 64 and its
      // glass runs from 74 to 128.
      const Rect band{0, float(floor * kBay + 10), float(4 * kBay), float(kBay - 10)};
      if (lit) {
        for (int bay = 0; bay < 4; ++bay) {
          if (random.Chance(0.45F))
            painter.Box({float(bay * kBay), band.y, float(kBay), band.height}, kWhite.Scaled(random.Range(0.5F, 1)));
        }
        continue;
      }
      painter.Gradient(band, Lerp(style.glass, kWhite, 0.35F), style.glass);
      // Five mullions for four bays: the first and last lie half outside the picture, so two
      // copies side by side join into one of full width.
      for (int bay = 0; bay <= 4; ++bay) painter.Box({float(bay * kBay) - 1.5F, band.y, 3, band.height}, style.trim);
    }
    return painter.Finish();
  }
  for (int floor = 0; floor < 4; ++floor) {
    for (int bay = 0; bay < 4; ++bay) {
      const Rect window{float(bay * kBay + 16), float(floor * kBay + 12), 32, 38};
      if (lit) {
        // Some rooms are lit, warm or pale, and a few dimly.
        if (random.Chance(0.5F))
          painter.Box(window, Color::Hex(random.Chance(0.7F) ? 0xFFFFFF : 0xB8C8FF).Scaled(random.Range(0.5F, 1)));
        continue;
      }
      // The frame goes first and the glass covers its middle, leaving 3 pixels of trim around;
      // crossbar and sill must follow the glass.
      painter.Box(window.Grown(3), style.trim);
      painter.Gradient(window, Lerp(style.glass, kWhite, 0.28F), Darker(style.glass, 0.25F));
      painter.Box({window.x, window.y + window.height / 2 - 1, window.width, 2}, style.trim);
      painter.Box({window.x - 5, window.Bottom() + 3, window.width + 10, 4}, Darker(style.trim, 0.15F));
    }
    // A band between the floors.
    if (!lit)
      painter.Box({0, float(floor * kBay), float(4 * kBay), 3}, Darker(style.walls.front(), 0.12F).WithAlpha(0.5F));
  }
  return painter.Finish();
}

Picture ShopfrontPicture(const BuildingStyle& style, bool lit) {
  Painter painter(4 * kBay, kBay, lit ? kBlack : kClear);
  for (int bay = 0; bay < 4; ++bay) {
    const bool door = bay == 1;
    // The door's glass runs from 14 to 64, the bottom of the picture, while a window ends at 54
    // and leaves wall below it.
    const Rect glass{float(bay * kBay + 4), 14, float(kBay - 8), door ? 50.F : 40.F};
    if (lit) {
      painter.Box(glass, Color::Hex(door ? 0xC0B090 : 0xFFF4D8));
      continue;
    }
    painter.Box(glass.Grown(3), Darker(style.trim, 0.45F));
    painter.Gradient(glass, Color::Hex(0x8FA6B8), Color::Hex(0x2E3A46));
    if (door) painter.Box({glass.x + glass.width / 2 - 1, glass.y, 2, glass.height}, Darker(style.trim, 0.45F));
    if (!door) painter.Box({glass.x, glass.Bottom() - 8, glass.width, 8}, Color::Hex(0x5A4E44));
  }
  // The fascia above the windows, where the sign hangs.
  if (!lit) painter.Box({0, 0, float(4 * kBay), 9}, Darker(style.trim, 0.3F));
  return painter.Finish();
}

Rect SignArea(int sign) {
  // Numbers past the last cell wrap round, so any sign from 0 up is valid: sign 21 becomes cell 5,
  // in row 1 and column 1, and its area starts at 0.25, 0.25.
  const int cell = sign % (kSignColumns * kSignRows), row = cell / kSignColumns;
  const float width = 1.F / kSignColumns, height = 1.F / kSignRows;
  return {float(cell % kSignColumns) * width, float(row) * height, width, height};
}

Picture SignsPicture(const std::vector<std::string>& signs) {
  static const Color boards[] = {Color::Hex(0x1F6E4A), Color::Hex(0x1D4E89), Color::Hex(0xA8322D),
                                 Color::Hex(0xF1E6C8), Color::Hex(0x6B3F8C), Color::Hex(0xE3A21A),
                                 Color::Hex(0x2A2A2E), Color::Hex(0x0F7C86)};
  Painter painter(kSignWidth * kSignColumns, kSignHeight * kSignRows, Color::Hex(0x202020));
  // With no signs the loop never runs, which also keeps the modulo below from dividing by zero;
  // the sheet is then plain dark.
  for (int i = 0; i < kSignColumns * kSignRows && !signs.empty(); ++i) {
    const Rect area = SignArea(i);
    const Rect pixels{area.x * kSignWidth * kSignColumns, area.y * kSignHeight * kSignRows, kSignWidth, kSignHeight};
    const Color board = boards[i % std::size(boards)];
    // Only the cream board is bright enough to pass, and it takes dark letters instead of white.
    const bool pale = board.r + board.g + board.b > 2.2F;
    painter.Box(pixels, Darker(board, 0.35F));
    painter.Box(pixels.Grown(-4), board, 6);
    // A short list repeats until all 16 cells are filled: with three signs, cell 5 shows the last
    // of them.
    painter.Write(signs[size_t(i) % signs.size()], pixels.Grown(-10), 34, pale ? Color::Hex(0x2A2320) : kWhite);
  }
  return painter.Finish();
}

}  // namespace Tovra
