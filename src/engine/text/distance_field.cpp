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

  // From the cells that have been given a value to all the others.
  void Spread() {
    _parabolas.resize(std::max(_width, _height));
    for (int x = 0; x < _width; ++x) SpreadAlong(&At(x, 0), _width, _height);
    for (int y = 0; y < _height; ++y) SpreadAlong(&At(0, y), 1, _width);
  }

 private:
  struct Parabola {
    float vertex, height;
    // Where it becomes the lowest.
    float from;
  };

  void SpreadAlong(float* line, int stride, int length) {
    Parabola* const first = _parabolas.data();
    Parabola* last = first;
    *last = {0, line[0], -Far * Far};
    for (int index = 1; index < length; ++index) {
      const float x = index, height = line[index * stride];
      if (height == Far) continue;
      float from = 0;
      for (;; --last) {
        from = ((height - last->height) / (x - last->vertex) + x + last->vertex) / 2;
        if (from > last->from) break;
      }
      *++last = {x, height, from};
    }

    const Parabola* lowest = first;
    for (int index = 0; index < length; ++index) {
      while (lowest != last && lowest[1].from < index) ++lowest;
      const float offset = index - lowest->vertex;
      line[index * stride] = lowest->height + offset * offset;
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
  toInk.Spread();
  toPaper.Spread();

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
