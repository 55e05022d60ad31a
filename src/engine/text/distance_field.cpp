#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace Kelvo::Engine {
namespace {

constexpr float Far = 1e9f;

// Squared distances to a shape, by the lower envelope of parabolas: first along the columns, then along the rows.
class SquaredDistances {
 public:
  SquaredDistances(int width, int height, float initial)
      : _width(width), _height(height), _cells(width * height, initial) {}

  float& At(int x, int y) { return _cells[y * _width + x]; }

  // From the cells that have been given a value to all the others. A cell further than `reach` from every given one
  // is only known to be that far.
  void Spread(float reach) {
    _parabolas.resize(std::max(_width, _height));
    const float squaredReach = reach * reach;
    for (int x = 0; x < _width; ++x) SpreadAlong(&At(x, 0), _width, _height, squaredReach);
    for (int y = 0; y < _height; ++y) SpreadAlong(&At(0, y), 1, _width, squaredReach);
  }

 private:
  // Doubles, since the parabolas are compared by products: a quotient would cost a division for each cell, on the
  // path from one cell to the next.
  struct Parabola {
    double vertex, height;
    // Its height at the line's start.
    double base;
    // Where it becomes the lowest: `fromTimes / times`, with `times` above 0.
    double fromTimes, times;
  };

  void SpreadAlong(float* line, int stride, int length, float squaredReach) {
    Parabola* const first = _parabolas.data();
    Parabola* last = nullptr;
    for (int index = 0; index < length; ++index) {
      const double x = index, height = line[index * stride], base = height + x * x;
      // Whatever such a cell is nearest to, lies beyond the reach too.
      if (height > squaredReach) continue;
      if (!last) {
        *(last = first) = {x, height, base, 0, 0};
        continue;
      }
      // The new parabola hides those that it meets before they become the lowest. The first is lowest from the
      // line's start.
      double fromTimes = 0, times = 0;
      for (;; --last) {
        fromTimes = base - last->base;
        times = 2 * (x - last->vertex);
        if (last == first || fromTimes * last->times > last->fromTimes * times) break;
      }
      *++last = {x, height, base, fromTimes, times};
    }
    if (!last) return;

    const Parabola* lowest = first;
    for (int index = 0; index < length; ++index) {
      while (lowest != last && lowest[1].fromTimes < index * lowest[1].times) ++lowest;
      const double offset = index - lowest->vertex;
      line[index * stride] = static_cast<float>(lowest->height + offset * offset);
    }
  }

  int _width, _height;
  std::vector<float> _cells;
  std::vector<Parabola> _parabolas;
};

int ToTexels(int pixels) {
  return static_cast<int>(std::floor(static_cast<float>(pixels) / DistanceField::Oversampling));
}

}  // namespace

DistanceField::DistanceField(const GlyphAtlas::Field& coverage) {
  constexpr int Spread = GlyphAtlas::Spread;
  const int left = ToTexels(coverage.left) - Spread;
  const int top = Spread - ToTexels(-coverage.top);
  const int width = Spread - ToTexels(-coverage.left - coverage.width) - left;
  const int height = top - ToTexels(coverage.top - coverage.height) + Spread;

  SquaredDistances toInk(width * Oversampling, height * Oversampling, Far);
  // Only the ink, with a border of one pixel, is any way from the paper.
  SquaredDistances toPaper(coverage.width + 2, coverage.height + 2, 0);
  const int inkX = coverage.left - left * Oversampling;
  const int inkY = top * Oversampling - coverage.top;
  for (int y = 0; y < coverage.height; ++y) {
    for (int x = 0; x < coverage.width; ++x) {
      const uint8_t ink = coverage.texels[y * coverage.pitch + x];
      if (ink == 0) continue;
      // A partly covered pixel tells how far the edge is from its centre.
      const float inside = ink / 255.f - 0.5f;
      toInk.At(inkX + x, inkY + y) = inside < 0 ? inside * inside : 0;
      toPaper.At(x + 1, y + 1) = ink == 255 ? Far : inside > 0 ? inside * inside : 0;
    }
  }
  // A texel past the spread is clamped, and the samples of one texel lie within a pixel's diagonal of each other: so
  // beyond this reach, any distance that is beyond it too gives the same field.
  constexpr float Reach = (Spread + 1) * Oversampling;
  toInk.Spread(Reach);
  toPaper.Spread(Reach);

  constexpr float LevelsPerPixel = 128.f / (Spread * Oversampling);
  _texels.reserve(width * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int sample = 0; sample < Oversampling * Oversampling; ++sample) {
        const int pixelX = x * Oversampling + sample % Oversampling;
        const int pixelY = y * Oversampling + sample / Oversampling;
        const float outside = toInk.At(pixelX, pixelY);
        sum += outside > 0 ? -std::sqrt(outside) : std::sqrt(toPaper.At(pixelX - inkX + 1, pixelY - inkY + 1));
      }
      _texels.push_back(std::clamp(128.5f + LevelsPerPixel * sum / (Oversampling * Oversampling), 0.f, 255.f));
    }
  }
  _bitmap = {.texels = _texels.data(), .width = width, .height = height, .pitch = width, .left = left, .top = top};
}

}  // namespace Kelvo::Engine
