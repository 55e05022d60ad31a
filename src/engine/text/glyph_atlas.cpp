/*
 * Packs glyph fields into square pages, from left to right on shelves stacked downwards. Add and
 * Renew both write through Place, which keeps a single cursor on the last page. Renew copies the
 * pictures to keep into a fresh page and retires the pages before it, while MapNextPage works out
 * the same layout without copying, so that the memory can be made ready first. Pages are never
 * removed from the deque, so a picture's pointer to its page stays valid even once that page is
 * retired.
 */
#include "engine/text/glyph_atlas.h"

#include <sys/mman.h>

#include <algorithm>
#include <functional>
#include <new>
#include <utility>

namespace Kelvo::Engine {

namespace {

constexpr size_t PageBytes = static_cast<size_t>(GlyphPage::Side) * GlyphPage::Side;

}  // namespace

GlyphPage::Texels::Texels() {
  void* texels = mmap(nullptr, PageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (texels == MAP_FAILED) throw std::bad_alloc();
  _texels.reset(static_cast<uint8_t*>(texels), [](uint8_t* mapped) { munmap(mapped, PageBytes); });
}

GlyphPicture GlyphAtlas::Add(const Field& field) {
  constexpr float Em = TexelsPerEm;
  GlyphPicture picture = Place(field.texels, field.width, field.height, field.pitch);
  // `top` counts upwards from the pen, so the lower edge is `top - height`. A field with left -18
  // and width 90 spans -0.225 to 0.9 em.
  picture.bounds = {Vec2(field.left, field.top - field.height) / Em, Vec2(field.left + field.width, field.top) / Em};
  return picture;
}

GlyphPicture GlyphAtlas::Place(const uint8_t* texels, int width, int height, int pitch) {
  // At `_x` 2000 a block 60 wide would end at 2060, past 2048, so it opens a new shelf below.
  if (_x + width > GlyphPage::Side) {
    _shelfTop += _shelfHeight;
    _x = _shelfHeight = 0;
  }
  // No page is live at the start and right after Renew has moved `_firstLive`. The cursor then
  // still belongs to a retired page, hence the reset below.
  if (_pages.size() == _firstLive || _shelfTop + height > GlyphPage::Side) {
    // The page mapped ahead is for a renewal, which starts a page with none live; a page filled before then is
    // followed by one of its own.
    if (_nextTexels && _pages.size() == _firstLive) {
      _pages.push_back({.texels = std::move(*_nextTexels), .changes = {}});
      _nextTexels.reset();
    } else {
      _pages.emplace_back();
    }
    _x = _shelfTop = _shelfHeight = 0;
  }

  GlyphPage& page = _pages.back();
  for (int row = 0; row < height; ++row) {
    std::copy_n(texels + row * pitch, width, &page.texels[(_shelfTop + row) * GlyphPage::Side + _x]);
  }
  page.changes.push_back({_shelfTop, height});

  constexpr float Side = GlyphPage::Side;
  // `uv.min` is the bottom left corner, matching `bounds`, whose y runs upwards. As rows count
  // downwards, `uv.min.y` is the larger one, and SizeOf subtracts accordingly.
  const GlyphPicture picture{.page = &page,
                             .uv = {Vec2(_x, _shelfTop + height) / Side, Vec2(_x + width, _shelfTop) / Side}};
  // The gap keeps filtering from reading a neighbour.
  _x += width + 1;
  _shelfHeight = std::max(_shelfHeight, height + 1);
  return picture;
}

GlyphAtlas::Renewal GlyphAtlas::Renew(std::span<const GlyphPicture> kept) {
  const size_t firstRetired = _firstLive;
  // Moved before the copying, so that the first Place finds no live page and starts a fresh one.
  _firstLive = _pages.size();
  Renewal renewal;
  std::vector<GlyphPicture>& renewed = renewal.kept;
  // Pictures without ink stay as copied here, since TallestFirst leaves them out.
  renewed.assign(kept.begin(), kept.end());
  for (const size_t index : TallestFirst(kept)) {
    const GlyphPicture& picture = kept[index];
    constexpr float Side = GlyphPage::Side;
    const int left = static_cast<int>(picture.uv.min.x * Side);
    const int top = static_cast<int>(picture.uv.max.y * Side);
    const auto [width, height] = SizeOf(picture);
    renewed[index] = Place(&picture.page->texels[top * GlyphPage::Side + left], width, height, GlyphPage::Side);
    renewed[index].bounds = picture.bounds;
  }
  // Only after the copying, which still reads from these pages. Moving the texels out leaves them
  // null, which is what marks a page as retired.
  for (size_t index = firstRetired; index < _firstLive; ++index) {
    renewal.released.push_back(std::move(_pages[index].texels));
    _pages[index].changes = {};
  }
  return renewal;
}

std::vector<size_t> GlyphAtlas::TallestFirst(std::span<const GlyphPicture> pictures) {
  std::vector<size_t> order;
  for (size_t index = 0; index < pictures.size(); ++index) {
    if (pictures[index].page) order.push_back(index);
  }
  // Stable, so equal heights keep their order and the same pictures get the same layout in
  // MapNextPage and in Renew.
  std::ranges::stable_sort(order, std::greater{}, [&](size_t index) { return SizeOf(pictures[index]).height; });
  return order;
}

GlyphAtlas::Size GlyphAtlas::SizeOf(const GlyphPicture& picture) {
  // The texel coordinates are whole, and exact in a float.
  constexpr float Side = GlyphPage::Side;
  return {.width = static_cast<int>(picture.uv.max.x * Side) - static_cast<int>(picture.uv.min.x * Side),
          .height = static_cast<int>(picture.uv.min.y * Side) - static_cast<int>(picture.uv.max.y * Side)};
}

std::span<uint8_t> GlyphAtlas::MapNextPage(std::span<const GlyphPicture> kept) {
  if (_nextTexels) return {};
  _nextTexels.emplace();
  // The shelves that Place would fill with them in a fresh page.
  int x = 0;
  int shelfTop = 0;
  int shelfHeight = 0;
  for (const size_t index : TallestFirst(kept)) {
    const auto [width, height] = SizeOf(kept[index]);
    if (x + width > GlyphPage::Side) {
      shelfTop += shelfHeight;
      x = shelfHeight = 0;
    }
    x += width + 1;
    shelfHeight = std::max(shelfHeight, height + 1);
  }
  // A last shelf at row 270 that is 91 high gives 361 rows, or 739,328 bytes. Whatever exceeds one
  // page would go to another, so the count stops at the page's side.
  const int rows = std::min(GlyphPage::Side, shelfTop + shelfHeight);
  return {_nextTexels->data(), static_cast<size_t>(rows) * GlyphPage::Side};
}

void GlyphAtlas::FaultIn(std::span<uint8_t> texels) {
  // The result is not looked at: where the call fails, the memory is faulted in by the first
  // writes instead.
  if (!texels.empty()) madvise(texels.data(), texels.size(), MADV_POPULATE_WRITE);
}

}  // namespace Kelvo::Engine
