/*
 * Checks LayOver, which blends premultiplied four-byte pixels, alpha last, into the pixels below
 * them in place. A table of single pixels worked out by hand pins the notable cases, and a sweep
 * then compares long runs with the formula computed in plain integers: above + below * (255 -
 * alpha) / 255, rounded and capped at 255.
 */
#include "engine/graphics/blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Kelvo::Engine {
namespace {

using Pixel = std::array<uint8_t, 4>;

// Takes `below` by value, since LayOver overwrites it and the table's cases are const.
Pixel Over(const Pixel& above, Pixel below) {
  LayOver(above, below);
  return below;
}

TEST(LayOver, BlendsAsPremultipliedPixelsDo) {
  struct Case {
    const char* what;
    Pixel above;
    Pixel below;
    Pixel expected;
  };
  // In half over half, green is 0 + 64 * 127 / 255 = 31.9, so 32, and alpha is 128 + 63.7, so 192.
  const std::vector<Case> cases{
      {"opaque hides what is below", {10, 20, 30, 255}, {200, 100, 50, 255}, {10, 20, 30, 255}},
      {"clear keeps it", {0, 0, 0, 0}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"half over half", {64, 0, 0, 128}, {0, 64, 0, 128}, {64, 32, 0, 192}},
      {"a colour that adds light stops at white", {255, 255, 255, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {"all but clear over white", {0, 0, 0, 1}, {255, 255, 255, 255}, {254, 254, 254, 255}},
      {"all but opaque over white", {0, 0, 0, 254}, {255, 255, 255, 255}, {1, 1, 1, 255}},
      // 127 / 255 and 128 / 255 of a step, either side of a half.
      {"rounds a share under half down", {0, 0, 0, 128}, {1, 1, 1, 1}, {0, 0, 0, 128}},
      {"rounds a share over half up", {0, 0, 0, 127}, {1, 1, 1, 1}, {1, 1, 1, 128}},
  };
  for (const Case& blend : cases) {
    EXPECT_EQ(Over(blend.above, blend.below), blend.expected) << blend.what;
  }
}

// Every alpha over every byte below, in runs of uneven lengths: each byte as dividing by 255 rounds it.
TEST(LayOver, RoundsAsDividingWouldOverTheWholeRange) {
  std::vector<uint8_t> above;
  std::vector<uint8_t> below;
  for (int alpha = 0; alpha < 256; ++alpha) {
    for (int under = 0; under < 256; ++under) {
      // One channel at half the alpha, as premultiplying allows, and below one at 255, which must
      // saturate rather than wrap.
      const auto own = static_cast<uint8_t>(alpha / 2);
      above.insert(above.end(), {own, static_cast<uint8_t>(alpha), 255, static_cast<uint8_t>(alpha)});
      below.insert(below.end(), 4, static_cast<uint8_t>(under));
    }
  }
  // A copy, as the check still needs the bytes from before the blend.
  std::vector<uint8_t> laid = below;
  // 101 pixels a run, an odd count; the last run has the 88 left of 65,536.
  constexpr size_t RunBytes = 4 * 101;
  for (size_t first = 0; first < laid.size(); first += RunBytes) {
    const size_t bytes = std::min(RunBytes, laid.size() - first);
    LayOver(std::span(above).subspan(first, bytes), std::span(laid).subspan(first, bytes));
  }
  int wrong = 0;
  for (size_t byte = 0; byte < laid.size(); ++byte) {
    // Setting the low two bits gives the pixel's alpha byte: 4 to 7 all give 7.
    const int alpha = above[byte | 3];
    // Adding 127 rounds to nearest; 255 is odd, so no share is exactly a half.
    const int expected = std::min(255, above[byte] + (below[byte] * (255 - alpha) + 127) / 255);
    // Counts each mismatch but prints only the first five.
    if (laid[byte] != expected && ++wrong <= 5) {
      ADD_FAILURE() << "byte " << byte % 4 << ": " << int{above[byte]} << " of alpha " << alpha << " over "
                    << int{below[byte]} << " gave " << int{laid[byte]} << ", not " << expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace Kelvo::Engine
