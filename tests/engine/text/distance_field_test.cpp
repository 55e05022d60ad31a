/*
 * Checks DistanceField against a slow reference that applies the definition directly. Each case
 * samples a shape function into a Coverage, whose field goes to DistanceField and, with the bitmap
 * that comes back, to ExpectedTexels. The reference takes its size and placement from the bitmap
 * under test, so the margins are checked on their own before the texels are compared.
 */
#include "engine/text/distance_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Kelvo::Engine {
namespace {

constexpr int Oversampling = DistanceField::Oversampling;

// A shape's coverage, as the rasteriser hands it over.
struct Coverage {
  // Ink is sampled at pixel centres, hence the .5, and clamped before it is scaled to 0 to 255.
  Coverage(int width, int height, int left, int top, const std::function<double(double x, double y)>& inkAt)
      : texels(width * height), field{.width = width, .height = height, .pitch = width, .left = left, .top = top} {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        texels[y * width + x] = std::lround(255 * std::clamp(inkAt(x + .5, y + .5), 0., 1.));
    }
    field.texels = texels.data();
  }
  // The field points into this object's own vector, so a copy would point at the storage of the
  // object it came from.
  Coverage(const Coverage&) = delete;

  // Outside the bitmap all is paper, so callers may ask for neighbours beyond its border.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= field.width || y >= field.height) return 0;
    return texels[y * field.width + x];
  }

  std::vector<uint8_t> texels;
  GlyphAtlas::Field field;
};

// Antialiased by the signed distance from the edge, in pixels, less inside.
std::function<double(double, double)> Edge(std::function<double(double, double)> signedDistance) {
  // A ramp one pixel wide: a distance of -0.5 gives full ink, 0 gives half and 0.5 gives none.
  return [=](double x, double y) { return 0.5 - signedDistance(x, y); };
}

// The field as its definition says, by trying every pixel that could be the nearest one.
std::vector<int> ExpectedTexels(const Coverage& coverage, const GlyphAtlas::Field& field) {
  constexpr double Infinite = std::numeric_limits<double>::infinity();
  // Where the coverage's first pixel lies in the field's oversampled grid. Rows count downwards
  // but top grows upwards, so the vertical subtraction is the other way round.
  const int inkX = coverage.field.left - field.left * Oversampling;
  const int inkY = field.top * Oversampling - coverage.field.top;
  const auto isInside = [](int ink) { return ink / 255. - 0.5 >= 0; };
  const auto squared = [](double value) { return value * value; };

  // Where a pixel changes from ink to paper, either side: only such pixels can be the nearest of their kind.
  struct Seed {
    int x, y;
    double height;
  };
  std::vector<Seed> ink, paper;
  // One pixel beyond each side, so that ink touching the border, as in the solid block, still
  // finds paper seeds.
  for (int y = -1; y <= coverage.field.height; ++y) {
    for (int x = -1; x <= coverage.field.width; ++x) {
      const int value = coverage.At(x, y);
      const bool isEdge = value != coverage.At(x - 1, y) || value != coverage.At(x + 1, y) ||
                          value != coverage.At(x, y - 1) || value != coverage.At(x, y + 1) ||
                          (value > 0 && value < 255);
      if (!isEdge) continue;
      // A partly covered pixel has the edge so far from its centre.
      const double inside = value / 255. - 0.5;
      // A partly covered pixel joins both lists, with a height on the side it falls short of. At
      // 77, inside is about -0.2: as ink it adds 0.04 to the squared distance, as paper nothing.
      if (value > 0) ink.push_back({x, y, inside < 0 ? squared(inside) : 0});
      if (value < 255) paper.push_back({x, y, inside > 0 ? squared(inside) : 0});
    }
  }

  const auto nearest = [&](const std::vector<Seed>& seeds, int x, int y) {
    // Without seeds the distance stays infinite, which the clamp on the texel below turns into the
    // end of the range.
    double lowest = Infinite;
    for (const Seed& seed : seeds) lowest = std::min(lowest, squared(x - seed.x) + squared(y - seed.y) + seed.height);
    return std::sqrt(lowest);
  };
  std::vector<int> texels;
  for (int y = 0; y < field.height; ++y) {
    for (int x = 0; x < field.width; ++x) {
      double sum = 0;
      for (int sampleY = 0; sampleY < Oversampling; ++sampleY) {
        for (int sampleX = 0; sampleX < Oversampling; ++sampleX) {
          const int pixelX = x * Oversampling + sampleX - inkX, pixelY = y * Oversampling + sampleY - inkY;
          sum += isInside(coverage.At(pixelX, pixelY)) ? nearest(paper, pixelX, pixelY) : -nearest(ink, pixelX, pixelY);
        }
      }
      // The mean over the samples, scaled so that a distance of the whole spread is 128 levels.
      const double levels = 128. / (GlyphAtlas::Spread * Oversampling) * sum / (Oversampling * Oversampling);
      // The extra half makes the cast round to nearest. Half the spread inside gives 192.5, so
      // 192; the whole spread gives 256.5, clamped to 255.
      texels.push_back(static_cast<int>(std::clamp(128.5 + levels, 0., 255.)));
    }
  }
  return texels;
}

TEST(DistanceField, IsTheDistanceToTheEdgeWhereverTheFieldReaches) {
  const auto disc = [](double centreX, double centreY, double radius) {
    return [=](double x, double y) { return std::hypot(x - centreX, y - centreY) - radius; };
  };
  const auto box = [](double width, double height) {
    return [=](double x, double y) {
      return std::max(std::abs(x - width / 2) - width / 2, std::abs(y - height / 2) - height / 2);
    };
  };
  const struct {
    const char* name;
    Coverage coverage;
  } cases[] = {
      {"a dot", {14, 13, 3, 20, Edge(disc(6.7, 6.2, 5.9))}},
      {"a ring", {30, 30, -4, 31, Edge([=](double x, double y) { return std::abs(disc(15, 15, 11)(x, y)) - 3.5; })}},
      {"a speck", {1, 1, 0, 1, [](double, double) { return 0.3; }}},
      {"a bar longer than the field reaches", {121, 3, 5, -7, Edge(box(121, 2.6))}},
      {"two specks further apart than that", {113, 4, -9, 4, Edge([=](double x, double y) {
                                                return std::min(disc(1.5, 2, 1.4)(x, y), disc(111, 2, 1.4)(x, y));
                                              })}},
      {"a block thicker than that", {84, 84, 1, 80, [](double, double) { return 1.; }}},
      {"a shade", {40, 20, 2, 22, [](double x, double) { return x / 40; }}},
  };
  for (const auto& [name, coverage] : cases) {
    const DistanceField distances(coverage.field);
    const GlyphAtlas::Field& field = distances.Bitmap();
    // The margin holds the whole spread on every side.
    EXPECT_LE(field.left * Oversampling, coverage.field.left - GlyphAtlas::Spread * Oversampling) << name;
    EXPECT_GE(field.top * Oversampling, coverage.field.top + GlyphAtlas::Spread * Oversampling) << name;
    EXPECT_GE((field.left + field.width) * Oversampling,
              coverage.field.left + coverage.field.width + GlyphAtlas::Spread * Oversampling)
        << name;
    EXPECT_LE((field.top - field.height) * Oversampling,
              coverage.field.top - coverage.field.height - GlyphAtlas::Spread * Oversampling)
        << name;

    // Expected texels are packed by width, while the field's rows lie a pitch apart.
    const std::vector<int> expected = ExpectedTexels(coverage, field);
    int wrong = 0;
    for (int y = 0; y < field.height; ++y) {
      for (int x = 0; x < field.width; ++x) {
        // Rounding may tip a texel over to its neighbouring level.
        const int difference = field.texels[y * field.pitch + x] - expected[y * field.width + x];
        // Reports at most three texels for each shape, since the count rises only on a mismatch.
        if (std::abs(difference) > 1 && wrong++ < 3) {
          ADD_FAILURE() << name << ": texel " << x << ", " << y << " is off by " << difference;
        }
      }
    }
  }
}

}  // namespace
}  // namespace Kelvo::Engine
