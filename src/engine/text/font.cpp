/*
 * Shapes text with HarfBuzz and renders its glyphs with FreeType, for two weights that pack their
 * pictures into one shared atlas. Shape turns text into glyph ids, and an id is then looked up in
 * its weight's map of pictures. A missing one is rendered at once by Picture, or queued by
 * PictureOrAsk until DrawAsked gets to it. As the atlas is shared, pictures are let go of for both
 * weights together, which raises the generation and ends every picture handed out before.
 */
#include "engine/text/font.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <freetype/freetype.h>
#include <freetype/tttables.h>
#include <hb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/text/distance_field.h"

namespace Kelvo::Engine {

// The file is read where it is needed rather than mapped: a mapping keeps every page that the outlines of the drawn
// glyphs touched resident, and the kernel maps 64 KB around each, so a few hundred Japanese characters kept nearly the
// whole file of each face resident, twice over with the shaper's own mapping. The shaper reads its tables through the
// same stream, each once, into memory of its own.
struct Font::Face {
  // The shaper goes first, since its tables are read through `outlines`, which FreeType destroys
  // along with the library. The descriptor that both read from is closed last. This also runs when
  // Font's constructor throws halfway, so each member has to be fit to destroy from the start.
  ~Face() {
    hb_font_destroy(shaper);
    FT_Done_FreeType(library);
    if (file.descriptor.value >= 0) close(static_cast<int>(file.descriptor.value));
  }

  // FreeType calls this for every access to the file. For a count above 0 it returns the bytes
  // read, so a failed read becomes 0, which FreeType takes as an error.
  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // A count of nothing asks only whether the offset is within the file.
    if (count == 0) return offset > stream->size ? 1 : 0;
    const ssize_t read = pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
    return read < 0 ? 0 : static_cast<unsigned long>(read);
  }

  // FreeType is asked twice: with no buffer it only fills in the table's length, then it fills a
  // block of that size. HarfBuzz takes a null blob as an empty table, so a font without some
  // optional table still shapes.
  static hb_blob_t* ReadTable(hb_face_t*, hb_tag_t tag, void* outlines) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(static_cast<FT_Face>(outlines), tag, 0, nullptr, &length) != 0 || length == 0)
      return nullptr;
    auto* bytes = static_cast<FT_Byte*>(std::malloc(length));
    if (!bytes || FT_Load_Sfnt_Table(static_cast<FT_Face>(outlines), tag, 0, bytes, &length) != 0) {
      std::free(bytes);
      return nullptr;
    }
    // The blob owns the bytes from here and frees them with std::free, which is why they come from
    // malloc and not from new.
    return hb_blob_create(reinterpret_cast<const char*>(bytes), static_cast<unsigned>(length), HB_MEMORY_MODE_WRITABLE,
                          bytes, std::free);
  }

  // FreeType keeps a pointer to this stream while the face is open, so a Face must not move; Font
  // holds it by pointer. The -1 stands for no open file, as 0 is a valid descriptor.
  FT_StreamRec file{.descriptor = {.value = -1}};
  FT_Library library = nullptr;
  FT_Face outlines = nullptr;
  hb_font_t* shaper = nullptr;
};

namespace {

// Being an argument of both fonts' constructors, the atlas is complete before either of them and
// so is destroyed after both.
GlyphAtlas& SharedAtlas() {
  static GlyphAtlas atlas;
  return atlas;
}

}  // namespace

// The first call opens both weights, whichever is asked for.
Font& Font::Get(FontWeight weight) {
  static Font black(PEBBLEMOOR_FONT_DIR "/Mplus2-Black.otf", SharedAtlas());
  static Font bold(PEBBLEMOOR_FONT_DIR "/Mplus2-Bold.otf", SharedAtlas());
  return weight == FontWeight::Black ? black : bold;
}

std::vector<GlyphPage::Texels> Font::ForgetPictures() {
  struct Owner {
    Font* font;
    uint32_t id;
  };
  // The two lists run in parallel: `kept[i]` belongs to `owners[i]`. Renew gives its pictures back
  // in the same order, so the index alone finds the font and id again.
  std::vector<Owner> owners;
  std::vector<GlyphPicture> kept;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    Font& font = Get(weight);
    for (const uint32_t id : font._sharedGlyphs) {
      const auto found = font._pictures.find(id);
      if (found == font._pictures.end()) continue;
      owners.push_back({&font, id});
      kept.push_back(found->second);
      font._pictures.erase(found);
    }
  }
  GlyphAtlas::Renewal renewal = SharedAtlas().Renew(kept);
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) Get(weight)._pictures.clear();
  for (size_t index = 0; index < owners.size(); ++index) {
    owners[index].font->_pictures.emplace(owners[index].id, renewal.kept[index]);
  }
  ++_picturesGeneration;
  return std::move(renewal.released);
}

// Collects the pictures in the order that ForgetPictures does, Black before Bold, so that the room
// measured here matches the later layout as long as no further shared glyph is drawn in between.
std::span<uint8_t> Font::MapPageForForgetting() {
  std::vector<GlyphPicture> kept;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    Font& font = Get(weight);
    for (const uint32_t id : font._sharedGlyphs) {
      if (const auto found = font._pictures.find(id); found != font._pictures.end()) kept.push_back(found->second);
    }
  }
  return SharedAtlas().MapNextPage(kept);
}

bool Font::IsWorthForgetting() {
  size_t kept = 0;
  size_t drawn = 0;
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    Font& font = Get(weight);
    for (const auto& [id, picture] : font._pictures) drawn += picture.page ? 1 : 0;
    for (const uint32_t id : font._sharedGlyphs) {
      const auto found = font._pictures.find(id);
      kept += found != font._pictures.end() && found->second.page ? 1 : 0;
    }
  }
  // With 300 pictures drawn and 90 of them shared, 210 would go, so it is worth it; with 150 drawn
  // only 60 would go, so it is not. The subtraction cannot wrap, since each shared picture is
  // counted once and is among the drawn ones. Glyphs without ink count on neither side, as they
  // take no room.
  return drawn - kept > kept;
}

Font::Font(const char* path, GlyphAtlas& atlas) : _face(std::make_unique<Face>()), _atlas(atlas) {
  struct stat status{};
  const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
  // Stored before anything is checked, so that ~Face closes it whichever step throws.
  _face->file.descriptor.value = descriptor;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &_face->file;
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || FT_Init_FreeType(&_face->library) != 0) {
    throw std::runtime_error(fmt::format("{}: cannot open the font", path));
  }
  _face->file.size = static_cast<unsigned long>(status.st_size);
  _face->file.read = &Face::Read;
  if (FT_Open_Face(_face->library, &args, 0, &_face->outlines) != 0) {
    throw std::runtime_error(fmt::format("{}: cannot open the font", path));
  }
  // 80 texels times 2 gives 160 pixels an em, the oversampled size that DistanceField expects. A
  // width of 0 means the same as the height.
  FT_Set_Pixel_Sizes(_face->outlines, 0, GlyphAtlas::TexelsPerEm * DistanceField::Oversampling);

  hb_face_t* face = hb_face_create_for_tables(&Face::ReadTable, _face->outlines, nullptr);
  // Has to be set before hb_font_create, which takes its scale from it: positions then come out in
  // font units, as Shape assumes when it divides by the em.
  hb_face_set_upem(face, _face->outlines->units_per_EM);
  hb_face_set_glyph_count(face, static_cast<unsigned>(_face->outlines->num_glyphs));
  _face->shaper = hb_font_create(face);
  // The font holds its own reference to the face.
  hb_face_destroy(face);

  for (char character = FirstShared; character <= LastShared; ++character) {
    for (const ShapedGlyph& glyph : Shape(std::string_view(&character, 1))) {
      if (std::ranges::find(_sharedGlyphs, glyph.id) == _sharedGlyphs.end()) _sharedGlyphs.push_back(glyph.id);
    }
  }
}

// Defined here because destroying `_face` needs the complete Face.
Font::~Font() = default;

std::vector<ShapedGlyph> Font::Shape(std::string_view utf8) const {
  const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf8(buffer.get(), utf8.data(), static_cast<int>(utf8.size()), 0, -1);
  // Set before the guess, which fills in only what is still unset: script and language follow the
  // text, but it always runs left to right.
  hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buffer.get());
  // Ligatures would move two letters as one in per-glyph effects.
  const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(_face->shaper, buffer.get(), &noLigatures, 1);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  const float em = _face->outlines->units_per_EM;
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, `codepoint` holds the glyph's id, no longer a character. With 1000 units an
    // em, an advance of 620 becomes 0.62.
    glyphs.push_back({.id = infos[i].codepoint,
                      .cluster = infos[i].cluster,
                      .advance = static_cast<float>(positions[i].x_advance) / em,
                      .offset = Vec2(positions[i].x_offset, positions[i].y_offset) / em});
  }
  return glyphs;
}

// The pointer stays good while other glyphs are added, as the map does not move its entries, but
// not past ForgetPictures.
const GlyphPicture* Font::PictureOrAsk(uint32_t id) {
  if (const auto drawn = _pictures.find(id); drawn != _pictures.end()) return &drawn->second;
  if (!_drawsWhenAsked) return &Picture(id);
  if (std::ranges::find(_asked, id) == _asked.end()) _asked.push_back(id);
  return nullptr;
}

bool Font::DrawAsked(std::chrono::nanoseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  for (const FontWeight weight : {FontWeight::Black, FontWeight::Bold}) {
    Font& font = Get(weight);
    size_t drawn = 0;
    // Both weights share one start time and Black's queue goes first, so Bold's may wait for a
    // later call.
    while (drawn < font._asked.size() && std::chrono::steady_clock::now() - start <= budget) {
      font.Picture(font._asked[drawn++]);
    }
    font._asked.erase(font._asked.begin(), font._asked.begin() + static_cast<std::ptrdiff_t>(drawn));
  }
  return HasAsked();
}

bool Font::HasAsked() { return !Get(FontWeight::Black)._asked.empty() || !Get(FontWeight::Bold)._asked.empty(); }

const GlyphPicture& Font::Picture(uint32_t id) {
  // The empty entry goes in before rendering, so a glyph that has no ink or fails to load is
  // remembered and not tried again.
  const auto [entry, isNew] = _pictures.try_emplace(id);
  if (!isNew) return entry->second;

  const auto start = std::chrono::steady_clock::now();
  FT_GlyphSlot slot = _face->outlines->glyph;
  const bool hasInk =
      FT_Load_Glyph(_face->outlines, id, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0 && slot->bitmap.width > 0;
  if (hasInk) {
    // The slot's bitmap lasts only until the next glyph is loaded. The field is computed from it
    // here and Add copies the result, so neither is needed afterwards.
    const DistanceField field({.texels = slot->bitmap.buffer,
                               .width = static_cast<int>(slot->bitmap.width),
                               .height = static_cast<int>(slot->bitmap.rows),
                               .pitch = slot->bitmap.pitch,
                               .left = slot->bitmap_left,
                               .top = slot->bitmap_top});
    entry->second = _atlas.Add(field.Bitmap());
  }
  _drawingTime += std::chrono::steady_clock::now() - start;
  return entry->second;
}

}  // namespace Kelvo::Engine
