#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// A square of one-byte texels, top row first. Each holds its distance from a glyph's edge: 128 on it, more inside.
struct GlyphPage {
  static constexpr int Side = 2048;

  struct Rows {
    int first = 0;
    int count = 0;
  };

  // Mapped afresh from the system, zeroed: the rows that no glyph has reached take no memory. The allocator would give
  // a block this large from the free memory of its heap, where there is enough, and zero all of it as it is taken: a
  // language's new page took 2.5 ms of the game's thread, and all of its 4 MB were resident from then on.
  //
  // A renderer that hands a page's rows to the driver on another thread shares the block meanwhile, so that a page let
  // go of then is unmapped only once that thread is done with it.
  class Texels {
   public:
    Texels();
    Texels(Texels&& other) noexcept : _texels(std::exchange(other._texels, nullptr)) {}
    Texels& operator=(Texels&& other) noexcept {
      _texels = std::exchange(other._texels, nullptr);
      return *this;
    }
    uint8_t* data() { return _texels.get(); }
    const uint8_t* data() const { return _texels.get(); }
    uint8_t& operator[](size_t index) { return _texels.get()[index]; }
    const uint8_t& operator[](size_t index) const { return _texels.get()[index]; }
    // Keeps the block mapped for as long as it is held; rows that no glyph will be added to may be read from any
    // thread.
    std::shared_ptr<const uint8_t> Share() const { return _texels; }

   private:
    std::shared_ptr<uint8_t> _texels;
  };

  // A page that its atlas has let go holds no texels, and no glyph is drawn from it again. The block goes back to the
  // system when its last holder drops it.
  bool IsRetired() const { return texels.data() == nullptr; }

  Texels texels;
  // The rows that each added glyph touched, so that a renderer uploads only what is new to it.
  std::vector<Rows> changes;
};

struct GlyphPicture {
  // Null for a glyph without ink.
  const GlyphPage* page = nullptr;
  // In ems from the pen, with the field's margin.
  Rect bounds;
  Rect uv;
};

// Packs the distance fields of glyphs into pages. One field serves every size, outline and shadow.
class GlyphAtlas {
 public:
  static constexpr int TexelsPerEm = 80;
  // How far the field reaches to either side of an edge, in texels. It limits the width of outlines.
  static constexpr int Spread = 18;

  struct Field {
    const uint8_t* texels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    // The top left corner, from the pen.
    int left = 0;
    int top = 0;
  };

  GlyphPicture Add(const Field& field);
  struct Renewal {
    // The kept pictures as they now are, in order.
    std::vector<GlyphPicture> kept;
    // The texels of the pages let go of, for the caller to free where that holds no frame up: unmapping a page of
    // Japanese glyphs takes the thread's CPU and the process's map for writing.
    std::vector<GlyphPage::Texels> released;
  };

  // Lays the kept pictures first into a fresh page, copied from where they are, tallest first, and lets go of every
  // page before it and of every other picture given so far, which are drawn no more. The pages let go of stay,
  // retired, so that no page added later takes the place of one that a renderer still knows.
  Renewal Renew(std::span<const GlyphPicture> kept);
  // Maps the page that the next Renew starts, ahead, and gives the texels that these pictures will take there, for
  // the caller to have faulted in on another thread (FaultIn): page by page, as the copies first touched them, they
  // took the frame of the renewal a millisecond. Nothing where such a page is mapped already.
  std::span<uint8_t> MapNextPage(std::span<const GlyphPicture> kept);
  // Makes the texels resident and writable without changing them, from any thread, while the atlas may write them.
  static void FaultIn(std::span<uint8_t> texels);

 private:
  struct Size {
    int width = 0;
    int height = 0;
  };
  // How much of its page a picture takes, in texels.
  static Size SizeOf(const GlyphPicture& picture);
  // The indices of those that have ink, tallest first: each shelf is as tall as its tallest picture, so laid in the
  // order in which they were drawn, a short glyph beside a tall one takes the tall one's rows.
  static std::vector<size_t> TallestFirst(std::span<const GlyphPicture> pictures);

  // Copies a block of texels into the room left, starting a page when none is left; only `bounds` is not filled in.
  GlyphPicture Place(const uint8_t* texels, int width, int height, int pitch);

  std::deque<GlyphPage> _pages;
  std::optional<GlyphPage::Texels> _nextTexels;
  // Those before it are retired.
  size_t _firstLive = 0;
  int _x = 0;
  int _shelfTop = 0;
  int _shelfHeight = 0;
};

}  // namespace Kelvo::Engine
