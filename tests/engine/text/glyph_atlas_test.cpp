#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/host/allocator.h"
#include "tests/support/resident_memory.h"

namespace Kelvo::Engine {
namespace {

// The sanitizer's allocator keeps its own books and gives nothing back when the C library's is asked to.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
using Testing::ResidentMegabytes;

// A new page, as a language's first glyphs take, is zero and resident only where glyphs were placed, even where the
// heap has free memory enough for it: a screen gone has left 64 MB free there, given back to the system, below a
// block still held.
TEST(GlyphPage, TakesNoMemoryForRowsThatNoGlyphReached) {
  SetUpAllocator();
  constexpr size_t BlockBytes = 512 * 1024;
  std::vector<std::unique_ptr<char[]>> freed;
  freed.reserve(128);
  for (int block = 0; block < 128; ++block) {
    freed.push_back(std::make_unique<char[]>(BlockBytes));
    std::fill_n(freed.back().get(), BlockBytes, 1);
  }
  // As large, so that it comes after them, from the top of the heap.
  const auto kept = std::make_unique<char[]>(BlockBytes);
  freed.clear();
  GiveFreeMemoryBack();

  const double before = ResidentMegabytes();
  std::vector<GlyphPage> pages(8);
  for (GlyphPage& page : pages) {
    ASSERT_EQ(page.texels[0], 0);
    ASSERT_EQ(page.texels[GlyphPage::Side * GlyphPage::Side - 1], 0);
    page.texels[GlyphPage::Side * 7] = 255;
  }
  // Eight pages of 4 MB each, one row of each touched.
  EXPECT_LT(ResidentMegabytes() - before, 4);
}
#endif

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// The page that a renewal starts is mapped ahead, and the rows that its kept pictures take there are faulted in on
// another thread: copied into it, they fault in next to nothing on the renewing thread, where each page of it faulted.
TEST(GlyphAtlas, RenewsIntoAPageFaultedInAhead) {
  GlyphAtlas atlas;
  const std::vector<uint8_t> texels(120 * 120, 200);
  std::vector<GlyphPicture> kept;
  for (int glyph = 0; glyph < 200; ++glyph) {
    kept.push_back(
        atlas.Add({.texels = texels.data(), .width = 60 + glyph % 50, .height = 70 + glyph % 40, .pitch = 120}));
  }
  const std::span<uint8_t> ahead = atlas.MapNextPage(kept);
  EXPECT_TRUE(atlas.MapNextPage(kept).empty()) << "mapped once";
  std::thread([ahead] { GlyphAtlas::FaultIn(ahead); }).join();

  const long faults = MinorFaults();
  const GlyphAtlas::Renewal renewal = atlas.Renew(kept);
  const long faulted = MinorFaults() - faults;
  ASSERT_EQ(renewal.kept.size(), kept.size());
  EXPECT_EQ(renewal.kept.front().page->texels.data(), ahead.data());
  float bottom = 0;
  for (const GlyphPicture& picture : renewal.kept) bottom = std::max(bottom, picture.uv.min.y * GlyphPage::Side);
  const size_t aheadRows = ahead.size() / GlyphPage::Side;
  EXPECT_LE(bottom, static_cast<float>(aheadRows));
  EXPECT_GT(ahead.size(), GlyphPage::Side * 500);
  // Without the page faulted in ahead, each of its pages faults here; a sanitizer's checks of the copies fault in
  // pages of their own, about a third as many as the page has since its glyphs are laid tallest first.
  EXPECT_LT(faulted, static_cast<long>(ahead.size() / 4096 / 2));
  const GlyphPicture& last = renewal.kept.back();
  EXPECT_EQ(last.page->texels[static_cast<size_t>(last.uv.max.y * GlyphPage::Side) * GlyphPage::Side +
                              static_cast<size_t>(last.uv.min.x * GlyphPage::Side)],
            200);
  EXPECT_EQ(renewal.released.size(), 1);
}

// The rows that pictures reach on their pages, the bottom of the lowest.
float RowsReached(std::span<const GlyphPicture> pictures) {
  float bottom = 0;
  for (const GlyphPicture& picture : pictures) bottom = std::max(bottom, picture.uv.min.y * GlyphPage::Side);
  return bottom;
}

// A renewal lays the kept pictures tallest first, however they were drawn: a shelf is as tall as its tallest picture,
// so short glyphs between tall ones, as punctuation comes among letters and brackets, took a tall shelf each. The page
// is mapped ahead for the rows that they take so, and every picture keeps its texels and its place in the list.
TEST(GlyphAtlas, RenewsTheKeptPicturesIntoAsFewRowsAsTheirHeightsAllow) {
  GlyphAtlas atlas;
  std::vector<uint8_t> texels(100 * 100);
  std::vector<GlyphPicture> kept;
  // 60 pictures 100 texels wide, 20 to a shelf: tall and short ones in turn fill three shelves 101 rows high.
  for (int glyph = 0; glyph < 60; ++glyph) {
    std::ranges::fill(texels, static_cast<uint8_t>(glyph + 1));
    const int height = glyph % 2 == 0 ? 100 : 40;
    kept.push_back(atlas.Add({.texels = texels.data(), .width = 100, .height = height, .pitch = 100}));
  }
  ASSERT_EQ(RowsReached(kept), 2 * 101 + 100);
  kept.insert(kept.begin() + 7, GlyphPicture{});

  const std::span<uint8_t> ahead = atlas.MapNextPage(kept);
  const GlyphAtlas::Renewal renewal = atlas.Renew(kept);
  ASSERT_EQ(renewal.kept.size(), kept.size());
  // 30 tall ones on a shelf and a half of 101 rows, then the short ones, the last 20 on a shelf of 41.
  EXPECT_EQ(RowsReached(renewal.kept), 2 * 101 + 40);
  EXPECT_EQ(ahead.size(), size_t{2 * 101 + 41} * GlyphPage::Side);
  EXPECT_EQ(renewal.kept[7].page, nullptr);
  for (size_t index = 0; index < kept.size(); ++index) {
    const GlyphPicture& picture = renewal.kept[index];
    if (!picture.page) continue;
    const int glyph = static_cast<int>(index < 7 ? index : index - 1);
    const size_t top = static_cast<size_t>(picture.uv.max.y * GlyphPage::Side);
    const size_t bottom = static_cast<size_t>(picture.uv.min.y * GlyphPage::Side) - 1;
    const size_t left = static_cast<size_t>(picture.uv.min.x * GlyphPage::Side);
    EXPECT_EQ(bottom - top + 1, glyph % 2 == 0 ? 100u : 40u) << glyph;
    EXPECT_EQ(picture.page->texels[top * GlyphPage::Side + left], glyph + 1) << glyph;
    EXPECT_EQ(picture.page->texels[bottom * GlyphPage::Side + left + 99], glyph + 1) << glyph;
  }
}

}  // namespace
}  // namespace Kelvo::Engine
