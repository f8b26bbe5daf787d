/*
 * Checks that halving a picture averages each block of two by two pixels, with rounding, odd sizes
 * and one-pixel sides covered by a table of small grey pictures.
 */
#include <gtest/gtest.h>

#include "platform/paint/picture.h"

namespace Tovra {
namespace {

// One channel's value at every pixel, repeated in all four.
Pixels Grey(int width, int height, const std::vector<int>& values) {
  Pixels pixels{width, height, {}};
  for (const int value : values) pixels.rgba.insert(pixels.rgba.end(), 4, uint8_t(value));
  return pixels;
}

TEST(Halved, AveragesEachTwoByTwo) {
  struct Case {
    const char* what;
    Pixels from;
    int width, height;
    // One value for each resulting pixel. In the first case the left block gives (0 + 40 + 80 +
    // 120) / 4 = 60; in the second, 3 / 4 rounds up to 1, where truncation would give 0.
    std::vector<int> expected;
  } cases[] = {
      {"two blocks side by side", Grey(4, 2, {0, 40, 200, 200, 80, 120, 100, 100}), 2, 1, {60, 150}},
      {"a rounded mean", Grey(2, 2, {0, 1, 1, 1}), 1, 1, {1}},
      {"an odd last column and row are left out", Grey(3, 3, {4, 8, 255, 12, 16, 255, 255, 255, 255}), 1, 1, {10}},
      {"a column one pixel wide stays so", Grey(1, 4, {10, 30, 50, 70}), 1, 2, {20, 60}},
      {"a single pixel stays", Grey(1, 1, {77}), 1, 1, {77}},
  };
  for (const Case& c : cases) {
    const Pixels half = Halved(c.from);
    ASSERT_EQ(half.width, c.width) << c.what;
    ASSERT_EQ(half.height, c.height) << c.what;
    ASSERT_EQ(half.rgba.size(), c.expected.size() * 4) << c.what;
    // Four bytes make a pixel, so bytes 0 to 3 are compared with the first value, 4 to 7 with the
    // second.
    for (size_t i = 0; i < half.rgba.size(); ++i) EXPECT_EQ(half.rgba[i], c.expected[i / 4]) << c.what << " at " << i;
  }
}

}  // namespace
}  // namespace Tovra
