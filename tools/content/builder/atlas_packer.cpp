#include "tools/content/builder/atlas_packer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Kelvo::Tools {
namespace {

using Engine::Bitmap;

constexpr int AtlasSide = 2048;
// A sprite's edge pixels are repeated this far, so that filtering never reaches a neighbour.
constexpr int Padding = 4;
constexpr int LargestSharedArea = 800 * 800;

// However few pixels a background is drawn from, beside small sprites it would keep a large page in memory that is
// mostly empty.
bool NeedsOwnAtlas(const DrawnSprite& sprite) {
  const Bitmap& pixels = sprite.pixels;
  return sprite.region.IsBackground() || pixels.width * pixels.height > LargestSharedArea ||
         std::max(pixels.width, pixels.height) + 2 * Padding > AtlasSide;
}

// Alone, a sprite whose sides are powers of two fills an atlas of its own size: its edges clamp as the padding would
// have repeated them, and the padding would double each side, as it did the rays' that stay drawn all session long.
bool FillsAnAtlas(const DrawnSprite& sprite) {
  return std::has_single_bit(unsigned(sprite.pixels.width)) && std::has_single_bit(unsigned(sprite.pixels.height));
}

void PastePadded(Bitmap& atlas, const DrawnSprite& sprite) {
  const Bitmap& from = sprite.pixels;
  const glm::ivec2 at = sprite.region.position;
  for (int y = -Padding; y < from.height + Padding; ++y) {
    const int row = std::clamp(y, 0, from.height - 1);
    std::memcpy(atlas.At(at.x, at.y + y), from.At(0, row), from.width * Bitmap::BytesPerPixel);
    for (int x = 1; x <= Padding; ++x) {
      std::memcpy(atlas.At(at.x - x, at.y + y), from.At(0, row), Bitmap::BytesPerPixel);
      std::memcpy(atlas.At(at.x + from.width - 1 + x, at.y + y), from.At(from.width - 1, row), Bitmap::BytesPerPixel);
    }
  }
}

Atlas Compose(const std::vector<DrawnSprite>& sprites) {
  glm::ivec2 used{0, 0};
  for (const auto& sprite : sprites) used = glm::max(used, sprite.region.position + sprite.region.extent + Padding);
  Atlas atlas{.pixels = Bitmap::Blank(std::bit_ceil<unsigned>(used.x), std::bit_ceil<unsigned>(used.y))};
  for (const auto& sprite : sprites) {
    PastePadded(atlas.pixels, sprite);
    atlas.regions.push_back(sprite.region);
  }
  return atlas;
}

}  // namespace

std::vector<Atlas> PackAtlases(std::vector<DrawnSprite> sprites) {
  std::ranges::sort(sprites, {},
                    [](const DrawnSprite& sprite) { return std::pair(-sprite.pixels.height, sprite.region.name); });
  const auto sharing = std::ranges::count_if(sprites, [](const DrawnSprite& sprite) { return !NeedsOwnAtlas(sprite); });
  std::vector<Atlas> atlases;
  std::vector<DrawnSprite> page;
  glm::ivec2 cursor{0, 0};
  int rowBottom = 0;
  for (DrawnSprite& sprite : sprites) {
    if (NeedsOwnAtlas(sprite) || (sharing == 1 && FillsAnAtlas(sprite))) {
      atlases.push_back({std::move(sprite.pixels), {sprite.region}});
      continue;
    }
    const glm::ivec2 cell = sprite.region.extent + 2 * Padding;
    if (cursor.x + cell.x > AtlasSide) cursor = {0, rowBottom};
    if (cursor.y + cell.y > AtlasSide) {
      atlases.push_back(Compose(page));
      page.clear();
      cursor = {0, 0};
      rowBottom = 0;
    }
    sprite.region.position = cursor + Padding;
    cursor.x += cell.x;
    rowBottom = std::max(rowBottom, cursor.y + cell.y);
    page.push_back(std::move(sprite));
  }
  if (!page.empty()) atlases.push_back(Compose(page));
  return atlases;
}

}  // namespace Kelvo::Tools
