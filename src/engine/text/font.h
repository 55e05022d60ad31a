#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace Kelvo::Engine {

enum class FontWeight { Black, Bold };

// Lengths are in ems.
struct ShapedGlyph {
  uint32_t id = 0;
  // Where the glyph's first character starts in the shaped text, in bytes.
  uint32_t cluster = 0;
  float advance = 0;
  Vec2 offset{};
};

// One weight of the game's typeface. Main thread only.
class Font {
 public:
  // The height of a line and of a capital letter, in ems. Text is centred by its capitals.
  static constexpr float LineHeight = 1.2f;
  static constexpr float CapHeight = 0.73f;

  // Opens the font on first use; throws, naming the file, if that fails.
  static Font& Get(FontWeight weight);
  ~Font();

  std::vector<ShapedGlyph> Shape(std::string_view utf8) const;
  // Rasterises the glyph on first use, so text that is never drawn costs no more than its layout.
  const GlyphPicture& Picture(uint32_t id);
  bool HasPicture(uint32_t id) const { return _pictures.contains(id); }
  // The glyph's picture once it is drawn. One not drawn yet is drawn at once, unless glyphs are drawn when asked: then
  // it is asked for, and nothing is given until DrawAsked has drawn it.
  const GlyphPicture* PictureOrAsk(uint32_t id);
  // Whether new glyphs wait to be drawn when asked, a few a frame, rather than in the frame that first shows them: in a
  // window that goes on showing the frame before while they are drawn. Both weights follow it.
  static void DrawWhenAsked(bool isAsked) { _drawsWhenAsked = isAsked; }
  static bool DrawsWhenAsked() { return _drawsWhenAsked; }
  // Draws the glyphs of both weights that were asked for, first asked first, until this much time has gone: the glyph
  // that crosses it is the last. Gives whether any is left.
  static bool DrawAsked(std::chrono::nanoseconds budget);
  static bool HasAsked();
  size_t PictureCount() const { return _pictures.size(); }
  // The characters that the texts of every language show, names and numbers among them: the Latin letters, digits and
  // punctuation.
  static constexpr char FirstShared = '!';
  static constexpr char LastShared = '~';
  // Lets go of the pictures of both weights, and of the atlas's pages that hold them, but for those of the shared
  // characters, as once the language that drew most of them is no longer chosen. The kept ones are copied first into a
  // fresh page, so that the texts drawn next, whose other glyphs are drawn again into the same page, take theirs from
  // one page as before. Every picture given before is gone, kept or not: a text finds its pictures again. Gives the
  // texels of the pages let go of, to be freed where that holds no frame up.
  static std::vector<GlyphPage::Texels> ForgetPictures();
  // Maps the fresh page that ForgetPictures will start, ahead, and gives what the kept pictures will take of it, for
  // the caller to fault in on another thread (GlyphAtlas::FaultIn): as a language is chosen that may draw many glyphs
  // of its own, for the way back from it.
  static std::span<uint8_t> MapPageForForgetting();
  // Whether ForgetPictures would let go of more pictures than it keeps. Where it would not, as when the language before
  // drew little more than the shared characters, it would free little and take as long: copying the kept ones into a
  // fresh page, and the driver's copy of that page, cost a frame in which a language is chosen some 4 ms.
  static bool IsWorthForgetting();
  // Changes with each ForgetPictures, so that whoever keeps pictures can tell that they are gone.
  static uint64_t PicturesGeneration() { return _picturesGeneration; }
  // All the time that drawing its pictures has taken, for whoever shares a frame's time among them.
  std::chrono::nanoseconds DrawingTime() const { return _drawingTime; }

 private:
  struct Face;

  Font(const char* path, GlyphAtlas& atlas);

  std::unique_ptr<Face> _face;
  GlyphAtlas& _atlas;
  // The glyphs of the shared characters, shaped once: shaping them at each change of language, twice over, took that
  // frame about a millisecond.
  std::vector<uint32_t> _sharedGlyphs;
  std::unordered_map<uint32_t, GlyphPicture> _pictures;
  // Asked for and not drawn yet, each once, first asked first.
  std::vector<uint32_t> _asked;
  std::chrono::nanoseconds _drawingTime{};
  static inline uint64_t _picturesGeneration = 0;
  static inline bool _drawsWhenAsked = false;
};

}  // namespace Kelvo::Engine
