#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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

}  // namespace
}  // namespace Kelvo::Engine
