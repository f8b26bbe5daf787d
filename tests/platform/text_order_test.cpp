#include <gtest/gtest.h>

#include "platform/paint/text_block.h"

namespace Tovra {
namespace {

// Where a piece of the text is drawn: the mean of the carets between its letters, so a piece needs two of them.
float PieceX(const TextBlock& block, const std::string& text, const std::string& piece) {
  const size_t start = text.find(piece);
  EXPECT_NE(start, std::string::npos) << piece;
  float sum = 0;
  int count = 0;
  for (size_t at = start + 1; at < start + piece.size(); ++at) {
    if ((uint8_t(text[at]) & 0xC0) == 0x80) continue;  // inside a letter
    sum += block.CaretX(at);
    ++count;
  }
  EXPECT_GT(count, 0) << piece;
  return count ? sum / float(count) : 0;
}

TEST(TextOrder, MixedLinesReadInOrderFromTheRight) {
  struct Case {
    std::string text;
    std::vector<std::string> leftToRight;  // as drawn
  };
  const Case cases[] = {
      // A number joined to Latin letters stays with them, and the next number stays with its Persian word.
      {"⭐ 200 XP  💎 15 الماس", {"الماس", "15", "200", "XP"}},
      {"سرعت بالای ۱۸۰ km/h برس", {"برس", "۱۸۰", "km/h", "بالای", "سرعت"}},
      {"سطح 12 · 1,200 XP", {"1,200", "XP", "12", "سطح"}},
      // These read right already, and must stay so.
      {"+1000 سکه", {"سکه", "+1", "000"}},
      {"کل: 1,200 سکه سبز", {"سبز", "سکه", "1,200", "کل"}},
      {"💎 10 الماس → 25 🟢", {"25", "الماس", "10"}},
      {"سرعت نهایی (km/h)", {"km/h", "نهایی", "سرعت"}},
  };
  for (const Case& test : cases) {
    const TextBlock block(test.text, {.size = 20});
    std::vector<float> xs;
    for (const std::string& piece : test.leftToRight) xs.push_back(PieceX(block, test.text, piece));
    EXPECT_EQ(std::ranges::adjacent_find(xs, std::greater_equal<>()), xs.end())
        << test.text << ": " << testing::PrintToString(xs);
  }
}

}  // namespace
}  // namespace Tovra
