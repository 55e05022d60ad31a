#include "engine/graphics/renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/driver_leaks.h"
#include "engine/graphics/letterbox.h"
#include "engine/host/window.h"
#include "engine/runtime/beside_the_game.h"
#include "engine/runtime/console.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "tests/support/own_process.h"

namespace Kelvo::Engine {
namespace {

constexpr uint32_t Black = 0x000000, White = 0xFFFFFF, Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF;
constexpr Rect Square{{-400, -400}, {400, 400}};

Sprite MakeSprite(const std::function<uint32_t(int x, int y)>& rgbaAt) {
  constexpr int Side = 100;
  Bitmap bitmap = Bitmap::Blank(Side, Side);
  for (int i = 0; i < Side * Side * 4; ++i) bitmap.pixels[i] = rgbaAt(i / 4 % Side, i / 4 / Side) >> (24 - i % 4 * 8);
  return Sprite::FromBitmap(std::move(bitmap));
}

Sprite Solid(uint32_t rgb) {
  return MakeSprite([rgb](int, int) { return rgb << 8 | 0xFF; });
}

// Squares of ten pixels, opaque and not in turn, as a list's rows that read back both ways.
Sprite Stripes() {
  return MakeSprite([](int x, int y) { return (x / 10 + y / 10) % 2 ? 0xFFAA00FF : 0x3355FFC0; });
}

// The most that a colour channel of one picture differs from the other's; the window shows no alpha.
int WorstChannel(const Bitmap& shown, const Bitmap& whole) {
  int worst = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    if (i % 4 != 3) worst = std::max(worst, std::abs(shown.pixels[i] - whole.pixels[i]));
  }
  return worst;
}

// Draws the list as `build` makes it first, then each frame's changes over what was shown, and holds each frame to the
// whole list drawn afresh, within a rounding of two a channel: blending one picture over another may round on the way.
// `check` looks at each frame as soon as it is drawn, given the parts of the surface that it drew, before the whole
// list is drawn to compare it with.
template <typename Frame, typename Build, typename Check>
void DrawEachAsTheWhole(Renderer& renderer, DrawList& list, glm::ivec2 size, const std::vector<Frame>& frames,
                        const Build& build, const Check& check) {
  build(Frame{.change = "first"});
  renderer.Draw(list, size.x, size.y);
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.change);
    build(frame);
    check(frame, renderer.DrawChanges(list, size.x, size.y));
    const Bitmap shown = renderer.Read(size.x, size.y);
    const Bitmap whole = renderer.Capture(list, size.x, size.y);
    EXPECT_LE(WorstChannel(shown, whole), 2);
  }
}

class Drawing : public testing::Test {
 protected:
  Drawing() { list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)}); }

  // The surface is wider than the screen, so every check also crosses the letterbox.
  void Expect(std::initializer_list<std::pair<Vec2, uint32_t>> colors) {
    const Bitmap picture = window.Capture(list, 400, 480);
    for (const auto& [point, rgb] : colors) {
      const glm::ivec2 at = Letterbox({400, 480}).ToSurface(point);
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(picture.At(at.x, 479 - at.y)[channel], rgb >> (16 - channel * 8) & 0xFF, 3)
            << "at " << point.x << ", " << point.y;
      }
    }
  }

  Window window{"Test", Window::Mode::Offscreen};
  DrawList list;
};

TEST_F(Drawing, KeepsPicturesUprightAndOffTheBars) {
  const Sprite sprite = MakeSprite([](int x, int y) { return (y >= 50 ? Blue : x < 50 ? Red : Green) << 8 | 0xFF; });
  list.AddSprite({}, sprite, {-ScreenSize, ScreenSize}, {});
  Expect({{{-530, 900}, Red}, {{530, 900}, Green}, {{0, -900}, Blue}, {{560, 900}, 0x0F142E}});
}

// A renderer has the driver build its clear of a part of a picture and its read-back, each paid once in a context on
// its first use, in the frame after its first picture: neither as it is made, nor in that picture, nor in a frame of
// the bars alone before it. It leaves the context as its frames find it: nothing scissored, the surface bound, and no
// error.
TEST_F(Drawing, PrimesTheDriversFirstUsesOnlyAfterItsFirstPicture) {
  const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto isEnabled = reinterpret_cast<decltype(&glIsEnabled)>(find("glIsEnabled"));
  const auto getIntegerv = reinterpret_cast<decltype(&glGetIntegerv)>(find("glGetIntegerv"));
  const auto getError = reinterpret_cast<decltype(&glGetError)>(find("glGetError"));
  Renderer fresh;
  EXPECT_EQ(fresh.DriverPathsPrimed(), 0) << "as it was made";
  fresh.Draw(DrawList(), 400, 480);
  EXPECT_EQ(fresh.DriverPathsPrimed(), 0) << "in a frame of the bars";
  fresh.Draw(list, 400, 480);
  EXPECT_EQ(fresh.DriverPathsPrimed(), 0) << "in the first picture";
  for (int frame = 0; frame < 2; ++frame) {
    fresh.DrawChanges(list, 400, 480);
    EXPECT_EQ(fresh.DriverPathsPrimed(), 2) << "after the first picture";
  }
  EXPECT_FALSE(isEnabled(GL_SCISSOR_TEST));
  GLint bound = -1;
  getIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(getError(), static_cast<GLenum>(GL_NO_ERROR));
  Expect({{{0, 0}, Black}});
}

// The second is decoded beside the first, on another thread.
TEST_F(Drawing, ReportsADamagedAtlasOnceAndDrawsOnWithoutIt) {
  Texture kit(100, 100, []() -> Bitmap { throw std::runtime_error("kit.png is damaged"); });
  Texture board(100, 100, []() -> Bitmap { throw std::runtime_error("board.png is damaged"); });
  list.AddRect({}, Square, {}, {.color = Color::Rgb(Blue)});
  list.AddRect({}, Square, {}, {.texture = &kit});
  list.AddRect({}, Square, {}, {.texture = &board});
  std::vector<std::string> reports;
  const Console::Listener former = Console::SetListener([&](auto, auto line) { reports.emplace_back(line); });
  Expect({{{0, 0}, Blue}});
  Expect({{{0, 0}, Blue}});
  Console::SetListener(former);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("kit.png"), std::string::npos);
  EXPECT_NE(reports[1].find("board.png"), std::string::npos);
}

// Drawn at less than half its size, a picture of one-pixel stripes is sampled from mipmaps, which are grey all over;
// without them, or with an incomplete set, it shows stripes or nothing. The other pictures arrive in the same frame.
TEST_F(Drawing, ShrinksPicturesThroughTheirMipmaps) {
  const Sprite stripes = MakeSprite([](int x, int) { return x % 2 == 0 ? 0xFF : 0xFFFFFFFF; });
  std::vector<Sprite> others;
  for (const uint32_t rgb : {Red, Green, Blue}) others.push_back(Solid(rgb));
  list.AddSprite({}, stripes, {{-60, -60}, {60, 60}}, {});
  for (int i = 0; i < 3; ++i) list.AddSprite({}, others[i], {{-500.f + i * 100, 800}, {-420.f + i * 100, 880}}, {});
  Expect({{{-40, 0}, 0x808080},
          {{-13, 20}, 0x808080},
          {{7, -30}, 0x808080},
          {{38, 10}, 0x808080},
          {{-460, 840}, Red},
          {{-360, 840}, Green},
          {{-260, 840}, Blue}});
}

TEST_F(Drawing, BlendsAndAppliesEffects) {
  const Sprite red = Solid(Red);
  const auto row = [](float y) { return Rect{{-400, y - 50}, {400, y + 50}}; };
  Texture* texture = red.texture.get();
  list.AddRect({}, Square, {}, {.color = Color::Rgb(Blue)});
  list.AddRect({}, row(300), {}, {.texture = texture, .color = {.a = 0.5f}});
  list.AddRect({}, row(200), {}, {.texture = texture, .color = {.a = 7}});
  list.AddRect({}, row(100), {}, {.texture = texture, .additive = true});
  list.AddRect({}, row(0), {}, {.texture = texture, .greyscale = 1});
  list.AddRect({}, row(-100), {}, {.texture = texture, .shine = {.offset = 200, .halfWidth = 100, .strength = 1}});
  Expect({{{0, 300}, 0x800080},
          {{0, 200}, Red},
          {{0, 100}, 0xFF00FF},
          {{0, 0}, 0x4C4C4C},
          {{0, -100}, Red},
          {{200, -100}, White}});
}

// Drawing skips what a full-screen picture hides, and draws an opaque one without blending, which must not hide what
// shows through its transparent texels, its colour's alpha or added light.
TEST_F(Drawing, AFullScreenPictureHidesWhatLiesBelowOnlyWhereItIsOpaque) {
  const Sprite blue = Solid(Blue);
  const Sprite halfBlue = MakeSprite([](int x, int) { return x < 50 ? 0 : Blue << 8 | 0xFF; });
  const Sprite green = Solid(Green);
  // The colours in the red square's left and right half, and left of it.
  const std::tuple<Sprite, Paint, uint32_t, uint32_t, uint32_t> cases[] = {
      {blue, {}, Blue, Blue, Blue},
      {halfBlue, {}, Red, Blue, Black},
      {blue, {.color = {.a = 0.5f}}, 0x800080, 0x800080, 0x000080},
      {green, {.additive = true}, 0xFFFF00, 0xFFFF00, Green},
  };
  for (const auto& [sprite, paint, left, right, outside] : cases) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, Square, {}, {.color = Color::Rgb(Red)});
    Paint over = paint;
    over.texture = sprite.texture.get();
    list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, over);
    Expect({{{-200, 0}, left}, {{200, 0}, right}, {{-500, 0}, outside}});
  }
}

// Such as the scenes that are built below the splash: their pictures wait until they show.
TEST_F(Drawing, DecodesNothingThatAFullScreenPictureHides) {
  std::atomic<int> decoded = 0;
  Texture hidden(100, 100, [&] {
    ++decoded;
    return Bitmap::Blank(100, 100);
  });
  const Sprite blue = Solid(Blue);
  const Sprite halfBlue = MakeSprite([](int x, int) { return x < 50 ? 0 : Blue << 8 | 0xFF; });
  for (const auto& [cover, shows] : {std::pair(&blue, false), {&halfBlue, true}}) {
    list.Clear();
    list.AddRect({}, Square, {}, {.texture = &hidden});
    list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, {.texture = cover->texture.get()});
    Expect({{{200, 0}, Blue}});
    EXPECT_EQ(decoded, shows ? 1 : 0) << shows;
  }
}

// A sprite of a page that is transparent elsewhere, such as one of an atlas, hides what lies below where all that it
// samples is opaque; the texel that filtering blends in at its edge counts, so a sprite whose edge lies beside
// transparent texels is still blended there.
TEST_F(Drawing, ASpriteHidesWhatLiesBelowWhereAllTheTexelsItSamplesAreOpaque) {
  const Sprite page = MakeSprite([](int x, int) { return x < 48 ? 0 : Blue << 8 | 0xFF; });
  const struct {
    float fromU;
    bool isBelowDecoded;
    bool isEdgeBlended;
  } cases[] = {{0.6f, false, false}, {0.48f, true, true}, {0, true, true}};
  for (const auto& [fromU, isBelowDecoded, isEdgeBlended] : cases) {
    std::atomic<int> decoded = 0;
    Texture below(100, 100, [&] {
      ++decoded;
      return Bitmap::Blank(100, 100);
    });
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Red)});
    list.AddRect({}, Square, {}, {.texture = &below});
    list.AddRect({}, Rect::Screen(), {{fromU, 0}, {1, 1}}, {.texture = page.texture.get()});
    const Bitmap picture = window.Capture(list, 400, 480);
    const glm::ivec2 edge = Letterbox({400, 480}).ToSurface(Vec2(-ScreenSize.x / 2, 0));
    EXPECT_EQ(picture.At(edge.x, 240)[0] > 100, isEdgeBlended) << fromU;
    EXPECT_NEAR(picture.At(200, 240)[2], 255, 3) << fromU;
    EXPECT_EQ(decoded, isBelowDecoded ? 1 : 0) << fromU;
  }
}

// A page of bands of rows, so that a strip handed to the wrong rows, or left out, shows; `decodes` counts its
// decodings.
std::shared_ptr<Texture> BandedPage(std::atomic<int>& decodes) {
  return std::make_shared<Texture>(2048, 1024, [&decodes] {
    ++decodes;
    Bitmap bitmap = Bitmap::Blank(2048, 1024);
    for (int y = 0; y < 1024; ++y) {
      const uint32_t rgb = std::array{Red, Green, Blue, White}[y / 256];
      for (int x = 0; x < 2048; ++x) {
        uint8_t* pixel = bitmap.At(x, y);
        pixel[0] = rgb >> 16;
        pixel[1] = rgb >> 8 & 0xFF;
        pixel[2] = rgb & 0xFF;
        pixel[3] = 0xFF;
      }
    }
    return bitmap;
  });
}

void DecodedAhead(const std::shared_ptr<Texture>& texture) {
  texture->DecodeAhead();
  for (int waited = 0; !texture->IsReadyAhead() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Shows a frame in the window, then decodes a banded page ahead for it.
std::shared_ptr<Texture> ShownWithAPageAhead(Window& window, std::atomic<int>& decodes) {
  DrawList list;
  list.AddRect({}, Square, {}, {.color = Color::Rgb(Red)});
  window.Present(list);
  std::shared_ptr<Texture> page = BandedPage(decodes);
  DecodedAhead(page);
  return page;
}

// Whether a capture of the page drawn smaller shows its bands, in their places: then all its levels are in.
void ExpectBands(Window& window, Texture& page) {
  DrawList list;
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
  list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = &page});
  const Bitmap picture = window.Capture(list, 400, 480);
  for (const auto& [point, rgb] :
       {std::pair(Vec2(0, -300), Red), {{0, -100}, Green}, {{0, 100}, Blue}, {{0, 300}, White}}) {
    const glm::ivec2 at = Letterbox({400, 480}).ToSurface(point);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(picture.At(at.x, 479 - at.y)[channel], rgb >> (16 - channel * 8) & 0xFF, 3)
          << "at " << point.x << ", " << point.y;
    }
  }
}

// A context on a hidden window that shares the current one's objects, for a renderer's upload thread. The current
// context stays current.
class SecondContext {
 public:
  SecondContext() {
    SDL_Window* const drawn = SDL_GL_GetCurrentWindow();
    SDL_GLContext const current = SDL_GL_GetCurrentContext();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    if (_hidden) _context.reset(SDL_GL_CreateContext(_hidden.get()));
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(drawn, current);
  }

  SharingContext Sharing() const {
    return {.makeCurrent = [this] { return _context && SDL_GL_MakeCurrent(_hidden.get(), _context.get()) == 0; },
            .letGo =
                [this] {
                  SDL_GL_MakeCurrent(_hidden.get(), nullptr);
                  SDL_TLSCleanup();
                }};
  }

 private:
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _hidden{
      SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN), SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> _context{nullptr, SDL_GL_DeleteContext};
};

// Drawn smaller, it samples its mipmaps.
TEST_F(Drawing, UploadsAPictureDecodedAheadAStripAFrame) {
  std::atomic<int> decodes = 0;
  const std::shared_ptr<Texture> ahead = BandedPage(decodes);
  DecodedAhead(ahead);
  int frames = 1;
  while (!window.UploadAhead(ahead, frames) && frames < 100) ++frames;
  EXPECT_GT(frames, 2) << "spread over frames";
  EXPECT_LT(frames, 100);
  EXPECT_EQ(std::ranges::count(window.TakeDroppedPixels(), 2048, &Bitmap::width), 1)
      << "once the driver has them, its pixels are handed over to be freed where no frame waits";
  ExpectBands(window, *ahead);
  EXPECT_EQ(decodes, 1);

  const std::shared_ptr<Texture> drawnEarly = BandedPage(decodes);
  DecodedAhead(drawnEarly);
  EXPECT_FALSE(window.UploadAhead(drawnEarly, 1000));
  ExpectBands(window, *drawnEarly);
  EXPECT_EQ(decodes, 2) << "finished, not decoded again";
}

TEST_F(Drawing, StartsABatchOnlyWhenItRunsOutOfTextureUnits) {
  std::vector<Sprite> sprites;
  for (uint32_t i = 0; i < 8; ++i) sprites.push_back(Solid(i * 30));
  float x = -500;
  for (const int i : {0, 1, 0, 2, 3, 4, 5, 1, 6, 7}) {
    list.SetClipping({});
    list.AddSprite({}, sprites[i], {{x, 0}, {x + 100, 100}}, {});
    x += 100;
  }
  EXPECT_EQ(list.Batches().size(), 2u);
  Expect({{{-150, 50}, 60}, {{-50, 50}, 90}, {{50, 50}, 120}, {{150, 50}, 150}, {{250, 50}, 30}, {{450, 50}, 210}});
}

TEST_F(Drawing, DrawsMoreQuadsThanOneCallCanIndex) {
  for (size_t i = 0; i < DrawList::QuadsPerBatch; ++i) list.AddRect({}, {{0, 0}, {1, 1}}, {}, {});
  list.AddRect({}, Square, {}, {.color = Color::Rgb(Green)});
  Expect({{{200, 200}, Green}});
}

TEST_F(Drawing, ClipsToTheScissorAndToASlicedShape) {
  Sprite disc = MakeSprite([](int x, int y) { return std::hypot(x - 49.5f, y - 49.5f) < 50 ? 0xFFFFFFFF : 0; });
  disc.border = {49, 49, 49, 49};
  const ShapeMask rounded{disc.texture.get(), Slices::Bordered(disc, Square, 2), {{{1, 0}, {0, 1}, {0, -100}}}};
  list.SetClipping({.scissor = Rect{{-540, 0}, {540, 960}}, .shape = rounded});
  list.AddRect({}, Rect::Screen(), {}, {});
  list.SetClipping({});
  list.AddRect({}, {{0, -900}, {100, -800}}, {}, {});
  Expect({{{350, 450}, White}, {{390, 490}, Black}, {{450, 100}, Black}, {{0, -50}, Black}, {{50, -850}, White}});
}

// How many of the texture units now hold a texture that is sampled through its mipmaps.
int UnitsSamplingMipmaps() {
  const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto activeTexture = reinterpret_cast<decltype(&glActiveTexture)>(find("glActiveTexture"));
  const auto getIntegerv = reinterpret_cast<decltype(&glGetIntegerv)>(find("glGetIntegerv"));
  const auto getTexParameteriv = reinterpret_cast<decltype(&glGetTexParameteriv)>(find("glGetTexParameteriv"));
  GLint units = 0;
  getIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  int sampling = 0;
  for (GLint unit = 0; unit < units; ++unit) {
    activeTexture(GL_TEXTURE0 + unit);
    GLint bound = 0;
    getIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLint filter = 0;
    if (bound != 0) getTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    if (filter == GL_LINEAR_MIPMAP_LINEAR) ++sampling;
  }
  activeTexture(GL_TEXTURE0);
  return sampling;
}

// A shape mask samples its mipmaps only where it is drawn smaller than its texture, as a picture does, and clips the
// same either way.
TEST_F(Drawing, SamplesAMasksMipmapsOnlyWhereItIsDrawnSmaller) {
  const Sprite disc = MakeSprite([](int x, int y) { return std::hypot(x - 49.5f, y - 49.5f) < 50 ? 0xFFFFFFFF : 0; });
  // The surface has a pixel for every four units of the screen: the disc's 100 texels over 800 units, then 100.
  for (const auto& [rect, isShrunk] : {std::pair(Square, false), {Rect{{-50, -50}, {50, 50}}, true}}) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.SetClipping(
        {.shape = ShapeMask{disc.texture.get(), Slices::Stretched(disc, rect), {{{1, 0}, {0, 1}, {0, 0}}}}});
    list.AddRect({}, Rect::Screen(), {}, {});
    list.SetClipping({});
    const float inside = rect.max.x * 0.5f;
    const float outside = rect.max.x * 0.95f;
    Expect({{{0, 0}, White}, {{inside, -inside}, White}, {{outside, outside}, Black}, {{-outside, -outside}, Black}});
    EXPECT_EQ(UnitsSamplingMipmaps(), isShrunk ? 1 : 0) << "the disc over " << rect.max.x * 2 << " units";
  }
}

TEST_F(Drawing, FillsASectorClockwiseIntoTheCorners) {
  list.AddSector({}, Slices::Stretched({}, Square), 0, 200, {});
  Expect({{{390, 390}, White}, {{390, -390}, White}, {{-50, -350}, White}, {{-200, -350}, Black}, {{-20, 350}, Black}});
}

TEST_F(Drawing, OutlinesGlyphsAddedAfterTheAtlasWasUploaded) {
  for (const char* bar : {"I", "l"}) {
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    const PlacedGlyph glyph = LayOutText(bar, {.size = 600}, {}).glyphs.at(0);
    const GlyphPicture& picture = Font::Get(FontWeight::Black).Picture(glyph.id);
    list.AddGlyph({}, picture, glyph.pen, glyph.size, 60, Color::Rgb(Red));
    list.AddGlyph({}, picture, glyph.pen, glyph.size, 0, {});
    const auto below = [&](float pixels) { return Vec2(0, glyph.pen.y - pixels); };
    Expect({{below(-10), White}, {below(10), Red}, {below(50), Red}, {below(70), Black}});
  }
}

// The glyph page's texture holds only the rows that glyphs have reached, and is made taller once later glyphs reach
// below them; what was drawn from it before is drawn the same.
TEST_F(Drawing, DrawsGlyphsAddedBelowTheRowsFirstUploaded) {
  Font& font = Font::Get(FontWeight::Black);
  const auto drawBar = [&](const char* bar) {
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    const PlacedGlyph glyph = LayOutText(bar, {.size = 600}, {}).glyphs.at(0);
    const GlyphPicture& picture = font.Picture(glyph.id);
    list.AddGlyph({}, picture, glyph.pen, glyph.size, 0, Color::Rgb(Red));
    Expect({{glyph.pen + picture.bounds.Center() * glyph.size, Red}, {glyph.pen + Vec2(0, 800), Black}});
    return picture;
  };
  const GlyphPicture first = drawBar("I");
  // Horizontal bars, whose middle is ink; the test takes one that no other has drawn yet.
  const std::vector<std::string> bars{"\u4e00", "\u30fc", "\uff0d", "\u2014"};
  const auto unused = std::ranges::find_if(bars, [&](const std::string& bar) {
    return !font.HasPicture(LayOutText(bar, {.size = 600}, {}).glyphs.at(0).id);
  });
  ASSERT_NE(unused, bars.end());
  // Twice as far down as the texture can reach now.
  const float farRow = 2 * std::max(first.uv.max.y * GlyphPage::Side, 256.f);
  for (char32_t code = 0x4e01; code < 0x9fff; ++code) {
    const std::string text =
        fmt::format("{}{}{}", static_cast<char>(0xe0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3f)),
                    static_cast<char>(0x80 | (code & 0x3f)));
    const uint32_t id = LayOutText(text, {.size = 600}, {}).glyphs.at(0).id;
    if (font.HasPicture(id)) continue;
    const GlyphPicture& picture = font.Picture(id);
    ASSERT_EQ(picture.page, first.page);
    if (std::min(picture.uv.min.y, picture.uv.max.y) * GlyphPage::Side > farRow) break;
  }
  list.Clear();
  const GlyphPicture last = drawBar(unused->c_str());
  EXPECT_GT(std::min(last.uv.min.y, last.uv.max.y) * GlyphPage::Side, farRow);
  list.Clear();
  drawBar("I");
}

// A glyph draws the same wherever it lands on its page: at a corner, where the texture's edge clamps it, between
// neighbours inked to the gap that parts them, and copied into a fresh page by a renewal. Its field is read across its
// margin out to the widest outline, at a size that shrinks it and one that spreads it. The pages here keep to a texture
// of 256 rows: one whose rows are no power of two scales each read by a factor that a float holds only nearly, and a
// glyph far down such a page may then read a ten-thousandth of a texel elsewhere, which the driver's filter can round
// one step of its 255 apart.
TEST(Presenting, DrawsAGlyphAlikeWhereverItLandsOnItsPage) {
  // The field of a real glyph, copied out of the shared page.
  const PlacedGlyph placed = LayOutText("\u30c6", {.size = 100}, {}).glyphs.at(0);
  const GlyphPicture& source = Font::Get(FontWeight::Black).Picture(placed.id);
  const int left = static_cast<int>(source.uv.min.x * GlyphPage::Side);
  const int top = static_cast<int>(source.uv.max.y * GlyphPage::Side);
  const int width = static_cast<int>(source.uv.max.x * GlyphPage::Side) - left;
  const int height = static_cast<int>(source.uv.min.y * GlyphPage::Side) - top;
  const GlyphAtlas::Field field{.texels = &source.page->texels[top * GlyphPage::Side + left],
                                .width = width,
                                .height = height,
                                .pitch = GlyphPage::Side,
                                .left = 0,
                                .top = height};
  const std::vector<uint8_t> ink(GlyphPage::Side * 2 * height, 255);
  const auto inked = [&](int inkWidth, int inkHeight) {
    return GlyphAtlas::Field{.texels = ink.data(), .width = inkWidth, .height = inkHeight, .pitch = inkWidth};
  };

  GlyphAtlas cornered;
  const GlyphPicture atCorner = cornered.Add(field);
  // A shelf of ink above, and ink to either side.
  GlyphAtlas crowded;
  crowded.Add(inked(GlyphPage::Side - 1, 20));
  crowded.Add(inked(50, height + 5));
  const GlyphPicture amongInk = crowded.Add(field);
  crowded.Add(inked(50, height + 5));
  ASSERT_GE(static_cast<int>(amongInk.uv.max.y * GlyphPage::Side), 20) << "below the shelf of ink";

  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  const auto draw = [&](const GlyphPicture& picture, float size) {
    DrawList list;
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    const Vec2 pen(-size * 0.4f + 0.3f, -size * 0.3f + 0.7f);
    list.AddGlyph({}, picture, pen, size, size * 15 / GlyphAtlas::TexelsPerEm, Color::Rgb(Blue));
    list.AddGlyph({}, picture, pen, size, 0, Color::Rgb(White));
    return renderer.Capture(list, 360, 640);
  };
  constexpr std::array<float, 2> Sizes{130, 1700};
  std::vector<Bitmap> expected;
  for (const float size : Sizes) {
    expected.push_back(draw(atCorner, size));
    EXPECT_GT(std::ranges::count(expected.back().pixels, 255), 300) << size << " draws";
    EXPECT_EQ(WorstChannel(draw(amongInk, size), expected.back()), 0) << size << " among ink";
  }
  const std::vector<GlyphPicture> kept{amongInk};
  const GlyphAtlas::Renewal renewal = crowded.Renew(kept);
  for (size_t index = 0; index < Sizes.size(); ++index) {
    EXPECT_EQ(WorstChannel(draw(renewal.kept.at(0), Sizes[index]), expected[index]), 0) << Sizes[index] << " renewed";
  }
}

// A glyph page's texture grows with the rows that its glyphs reach by a few hundred rows at a time, not to twice its
// rows: the glyphs of a language that reach just past half of a page, as the page drawn again after a change of
// language may, would hold the driver to twice what they need.
TEST(Presenting, GrowsAGlyphPagesTextureNoFurtherThanItsGlyphsNeed) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  DrawList list;
  Font& font = Font::Get(FontWeight::Black);
  const auto rowsReached = [](const GlyphPage& page) {
    int reached = 0;
    for (const GlyphPage::Rows rows : page.changes) reached = std::max(reached, rows.first + rows.count);
    return reached;
  };
  // Glyphs that no other test draws, until those of one page reach some way past half of it, and not far.
  constexpr int Low = GlyphPage::Side / 2 + 100;
  constexpr int High = GlyphPage::Side * 3 / 4;
  const GlyphPicture* last = nullptr;
  const auto isFar = [&] { return last && rowsReached(*last->page) >= Low && rowsReached(*last->page) < High; };
  for (char32_t code = 0x9fff; code > 0x4e01 && !isFar(); --code) {
    const std::string text =
        fmt::format("{}{}{}", static_cast<char>(0xe0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3f)),
                    static_cast<char>(0x80 | (code & 0x3f)));
    const uint32_t id = LayOutText(text, {.size = 600}, {}).glyphs.at(0).id;
    if (!font.HasPicture(id)) last = &font.Picture(id);
  }
  ASSERT_TRUE(isFar());
  const int reached = rowsReached(*last->page);
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
  list.AddGlyph({}, *last, {0, 0}, 600, 0, Color::Rgb(Red));
  renderer.DrawChanges(list, 100, 100);
  EXPECT_GE(renderer.GlyphPageRows(), reached);
  EXPECT_LE(renderer.GlyphPageRows(), reached + 256);
}

// The window shows a list again only if something in it, or the size of the window, changed. A texture that takes the
// place of a freed one at the same address has not been uploaded, and so counts as new.
TEST(Presenting, ShowsAFrameOnlyWhenItWouldLookDifferent) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite coin = Solid(Red);
  constexpr Rect Moved{{-399, -400}, {401, 400}};
  DrawList list;
  const auto present = [&](Rect rect, Texture* texture, Color color = {}) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, rect, {}, {.texture = texture, .color = color});
    return window.Present(list);
  };
  EXPECT_TRUE(present(Square, coin.texture.get()));
  EXPECT_FALSE(present(Square, coin.texture.get()));
  EXPECT_TRUE(present(Moved, coin.texture.get()));
  EXPECT_FALSE(present(Moved, coin.texture.get()));
  EXPECT_TRUE(present(Moved, coin.texture.get(), {.a = 0.5f}));

  Texture fresh(1, 1, [] { return Bitmap::Blank(1, 1); });
  EXPECT_TRUE(present(Moved, &fresh));
  EXPECT_FALSE(present(Moved, &fresh));
  fresh.uploaded.reset();
  EXPECT_TRUE(present(Moved, &fresh));
  EXPECT_EQ(window.FramesShown(), 5);
}

// Fills the surface of the window current on this thread with magenta, as a swap may leave its back buffer holding
// anything, where an offscreen window's keeps what was drawn; the driver's state is left as it was.
void SpoilSurface() {
  const auto function = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto getFloats = reinterpret_cast<void (*)(GLenum, GLfloat*)>(function("glGetFloatv"));
  const auto isEnabled = reinterpret_cast<GLboolean (*)(GLenum)>(function("glIsEnabled"));
  const auto disable = reinterpret_cast<void (*)(GLenum)>(function("glDisable"));
  const auto enable = reinterpret_cast<void (*)(GLenum)>(function("glEnable"));
  const auto clearColor = reinterpret_cast<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>(function("glClearColor"));
  const auto clear = reinterpret_cast<void (*)(GLbitfield)>(function("glClear"));
  std::array<GLfloat, 4> color{};
  getFloats(GL_COLOR_CLEAR_VALUE, color.data());
  const bool isScissored = isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  disable(GL_SCISSOR_TEST);
  clearColor(1, 0, 1, 1);
  clear(GL_COLOR_BUFFER_BIT);
  clearColor(color[0], color[1], color[2], color[3]);
  if (isScissored) enable(GL_SCISSOR_TEST);
}

// A window that swaps whole frames shows none where all that changed lies below opaque quads, as the town's sparkle
// below the shop's panel, and shows the change once what hid it goes. Each frame that it shows is the whole list, drawn
// all over what the swap before left, though the frames between showed nothing.
TEST(Presenting, ShowsNoWholeFrameOfAChangeThatOpaqueQuadsAboveHide) {
  Window window("Test", Window::Mode::Offscreen);
  const auto present = [&](Color sparkle, bool isCovered) {
    DrawList list;
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, Square, {}, {.color = sparkle});
    if (isCovered) list.AddRect({}, {{-500, -500}, {500, 500}}, {}, {.color = Color::Rgb(White)});
    const bool isShown = window.Present(list);
    if (isShown) {
      const Bitmap shown = window.Read();
      EXPECT_LE(WorstChannel(shown, window.Capture(list, shown.width, shown.height)), 2);
      SpoilSurface();
    }
    return isShown;
  };
  EXPECT_TRUE(present(Color::Rgb(Red), true));
  EXPECT_FALSE(present(Color::Rgb(Green), true));
  EXPECT_FALSE(present(Color::Rgb(Blue), true));
  {
    SCOPED_TRACE("uncovered after frames that showed nothing");
    EXPECT_TRUE(present(Color::Rgb(Blue), false));
  }
  EXPECT_FALSE(present(Color::Rgb(Blue), false));
  {
    SCOPED_TRACE("changed where nothing covers it");
    EXPECT_TRUE(present(Color::Rgb(Red), false));
  }
  EXPECT_EQ(window.FramesShown(), 3);
}

// Each frame finds the last quad that hides all below it, as a dimmed screen's, which only a quad over the whole
// screen can be: the many quads of a town below it are not looked up for whether they are opaque. What the frame
// shows is the same.
TEST(Presenting, LooksForWhatHidesTheScreenBelowAmongOnlyTheQuadsThatCoverIt) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  DrawList list;
  const Sprite stripes = Stripes();
  const Sprite blue = Solid(Blue);
  const auto addRows = [&](float alpha) {
    for (int row = 0; row < 10; ++row) {
      for (int column = 0; column < 10; ++column) {
        const Vec2 low(-500.f + column * 100.f, -900.f + row * 180.f);
        list.AddRect({}, {low, low + Vec2(80, 150)}, {{0, 0}, {1, 1}},
                     {.texture = stripes.texture.get(), .color = {.a = alpha}});
      }
    }
  };
  // Opaque, it hides the rows below; half clear, it shows them.
  for (const Paint& cover : {Paint{.texture = blue.texture.get()}, Paint{.color = Color::Rgb(Red, 0.5f)}}) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    addRows(1);
    list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, cover);
    addRows(0.5f);
    renderer.Draw(list, 100, 178);
    // The black below all and the cover.
    EXPECT_EQ(renderer.CoverLookups(), 2);
    const Bitmap shown = renderer.Read(100, 178);
    EXPECT_LE(WorstChannel(shown, renderer.Capture(list, 100, 178)), 2);
  }
}

// A window that swaps whole frames gives back what a closed popup drew with while the screen under it stands still,
// though it shows no frame for it.
TEST(Presenting, GivesBackAClosedPopupsTexturesWhileTheScreenStandsStill) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite popup = Solid(Red);
  DrawList list;
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
  list.AddRect({}, Square, {}, {.texture = popup.texture.get()});
  EXPECT_TRUE(window.Present(list));
  list.Clear();
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
  EXPECT_TRUE(window.Present(list));
  std::this_thread::sleep_for(Renderer::UnlistedTime + std::chrono::milliseconds(100));
  EXPECT_FALSE(window.Present(list));
  EXPECT_TRUE(window.TakeTexturesGivenBack());
}

// A window that opens on a thread of its own shows the bars there, and leaves a frame with nothing to draw to that
// thread; from the first picture on it draws on the thread that made it, which then holds the context. The first
// picture's texture goes to the driver through the context that shares the game's, which then draws with it.
TEST(Presenting, AWindowThatOpensOnItsOwnThreadDrawsOnTheOneThatMadeIt) {
  Window window("Test", Window::Mode::Offscreen, Window::Opening::OnItsOwnThread);
  EXPECT_FALSE(window.Present(DrawList{}));
  const Sprite coin = Solid(Red);
  DrawList list;
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
  list.AddRect({}, Square, {}, {.texture = coin.texture.get()});
  EXPECT_TRUE(window.Present(list));
  EXPECT_FALSE(window.Present(list));
  EXPECT_EQ(window.FramesShown(), 2);
  EXPECT_TRUE(window.FirstShown());

  const Bitmap picture = window.Capture(list, 400, 480);
  const glm::ivec2 at = Letterbox({400, 480}).ToSurface({0, 0});
  EXPECT_EQ(std::vector<uint8_t>(picture.At(at.x, 479 - at.y), picture.At(at.x, 479 - at.y) + 4),
            (std::vector<uint8_t>{255, 0, 0, 255}));
}

// A picture gate may ask to upload a texture ahead before a window that opens on its own thread has opened: it says
// the texture is not in yet, and once the window has opened it goes in.
TEST(Presenting, AWindowStillOpeningUploadsNothingAheadUntilItHasOpened) {
  const auto texture = std::make_shared<Texture>(1, 1, [] { return Bitmap::Blank(1, 1); });
  texture->DecodeAhead();
  for (int waited = 0; !texture->IsReadyAhead() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Window window("Test", Window::Mode::Offscreen, Window::Opening::OnItsOwnThread);
  int frame = 1;
  const bool isInAtOnce = window.UploadAhead(texture, frame);
  DrawList list;
  list.AddRect({}, Square, {}, {.color = Color::Rgb(Red)});
  window.Present(list);
  // Each frame takes a few milliseconds, in which an upload thread may hand it over.
  while (!isInAtOnce && !window.UploadAhead(texture, ++frame) && frame < 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LT(frame, 100);
}

GLint BoundTexture() {
  const auto getIntegers = reinterpret_cast<void (*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
  GLint name = 0;
  getIntegers(GL_TEXTURE_BINDING_2D, &name);
  return name;
}

// Once a window that opened on a thread of its own is open, the context that shared the game's while it opened hands a
// page decoded ahead to the driver on a thread of its own: the game's context makes no room for it, which would take a
// software driver longer than a frame, and from the frame after the thread is done the page draws whole.
TEST(Presenting, AnOpenWindowHandsAPageDecodedAheadToTheDriverOnAThreadOfItsOwn) {
  Window window("Test", Window::Mode::Offscreen, Window::Opening::OnItsOwnThread);
  std::atomic<int> decodes = 0;
  const std::shared_ptr<Texture> page = ShownWithAPageAhead(window, decodes);

  const GLint bound = BoundTexture();
  int frame = 1;
  EXPECT_FALSE(window.UploadAhead(page, frame));
  EXPECT_EQ(BoundTexture(), bound) << "the game's context made the page's texture";
  while (!window.UploadAhead(page, ++frame) && frame < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_LT(frame, 1000);
  EXPECT_EQ(BoundTexture(), bound);
  EXPECT_EQ(std::ranges::count(window.TakeDroppedPixels(), 2048, &Bitmap::width), 1)
      << "its pixels are handed over to be freed where no frame waits";
  ExpectBands(window, *page);
  EXPECT_EQ(decodes, 1);
}

// The loop takes what the renderer gives back after each frame, also while a window that opens on a thread of its own
// is still opening: it finds nothing there, and the game goes on stepping meanwhile.
TEST(Presenting, AWindowStillOpeningGivesNothingBackAndHoldsNoStepUp) {
  Window window("Test", Window::Mode::Offscreen, Window::Opening::OnItsOwnThread);
  int steps = 0;
  for (; window.FramesShown() == 0 && steps < 1'000'000; ++steps) {
    EXPECT_FALSE(window.TakeTexturesGivenBack());
    EXPECT_TRUE(window.TakeDroppedPixels().empty());
  }
  EXPECT_GT(steps, 1) << "the first step waited for the window to open";
}

// A green picture whose decoding, on whatever thread it runs, waits until it is let go, or five seconds at most; it
// tells whether a decoding ran on the thread that made it.
class HeldPicture {
 public:
  HeldPicture() {
    const auto state = _state;
    texture = std::make_shared<Texture>(64, 64, [state] {
      state->released.wait_for(std::chrono::seconds(5));
      if (std::this_thread::get_id() == state->maker) state->isDecodedByMaker = true;
      Bitmap bitmap = Bitmap::Blank(64, 64);
      for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = i % 4 == 1 || i % 4 == 3 ? 0xFF : 0;
      return bitmap;
    });
  }
  HeldPicture(const HeldPicture&) = delete;
  HeldPicture& operator=(const HeldPicture&) = delete;
  ~HeldPicture() {
    LetGo();
    Texture::WaitForDecodingAhead();
  }

  void LetGo() {
    if (!std::exchange(_isLetGo, true)) _state->release.set_value();
  }
  bool IsDecodedByMaker() const { return _state->isDecodedByMaker; }

  std::shared_ptr<Texture> texture;

 private:
  struct State {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id maker = std::this_thread::get_id();
    std::atomic<bool> isDecodedByMaker = false;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
  bool _isLetGo = false;
};

// Frames of a renderer that hands textures over on the upload thread and holds frames for them: a red square that
// moves in the second list, which also brings a held picture in.
class HoldingFrames {
 public:
  explicit HoldingFrames(std::chrono::milliseconds longest) {
    EXPECT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
    renderer.HoldFramesForTextures(longest);
    Build(false);
    renderer.Draw(list, Side, Side);
    before = renderer.Read(Side, Side);
    Build(true);
  }

  // The list with the square moved and the picture, or the first one.
  void Build(bool isMoved) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, isMoved ? Rect{{-300, -300}, {100, 100}} : Square, {}, {.texture = square.texture.get()});
    if (isMoved) list.AddRect({}, {{0, 0}, {400, 400}}, {{0, 0}, {1, 1}}, {.texture = picture.texture.get()});
  }

  // Whether the surface shows the list as it is now, within a rounding.
  bool ShowsTheList() { return WorstChannel(renderer.Read(Side, Side), renderer.Capture(list, Side, Side)) <= 2; }

  static constexpr int Side = 100;
  Window window{"Test", Window::Mode::Offscreen};
  SecondContext second;
  Renderer renderer;
  HeldPicture picture;
  Sprite square = Solid(Red);
  DrawList list;
  Bitmap before;
};

// A frame that draws a picture not yet decoded decodes nothing itself: it starts the decoding, and the upload on the
// upload thread, and draws nothing, so that the surface goes on showing the frame before, whole, the square where it
// was. Once the picture is in, a frame draws all that changed meanwhile.
TEST(Presenting, HoldsTheFrameBeforeUntilThePicturesThatAFrameDrawsAreIn) {
  HoldingFrames frames(Renderer::LongestHold);
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_TRUE(frames.renderer.DrawChanges(frames.list, HoldingFrames::Side, HoldingFrames::Side).empty());
    EXPECT_TRUE(frames.renderer.IsHoldingFrame());
  }
  EXPECT_EQ(frames.renderer.Read(HoldingFrames::Side, HoldingFrames::Side).pixels, frames.before.pixels);
  EXPECT_TRUE(frames.picture.texture->IsDecodingAhead());

  frames.picture.LetGo();
  int frame = 0;
  while (frames.renderer.DrawChanges(frames.list, HoldingFrames::Side, HoldingFrames::Side).empty() && frame < 1000) {
    EXPECT_TRUE(frames.renderer.IsHoldingFrame());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++frame;
  }
  EXPECT_LT(frame, 1000);
  EXPECT_FALSE(frames.renderer.IsHoldingFrame());
  EXPECT_TRUE(frames.ShowsTheList());
  EXPECT_FALSE(frames.picture.IsDecodedByMaker());
}

// Frames are held no longer than the longest hold: then one draws as it would without, and waits for the decoding.
TEST(Presenting, DrawsAFrameHeldForItsPicturesOnceTheLongestHoldHasPassed) {
  constexpr std::chrono::milliseconds Longest(100);
  constexpr std::chrono::milliseconds LetGoAfter(1500);
  HoldingFrames frames(Longest);
  const auto start = std::chrono::steady_clock::now();
  std::thread letGo([&] {
    std::this_thread::sleep_until(start + LetGoAfter);
    frames.picture.LetGo();
  });
  int held = 0;
  auto drawing = start;
  for (; held < 10'000; ++held) {
    drawing = std::chrono::steady_clock::now();
    if (!frames.renderer.DrawChanges(frames.list, HoldingFrames::Side, HoldingFrames::Side).empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  letGo.join();
  EXPECT_GT(held, 1);
  EXPECT_GE(drawing - start, Longest);
  EXPECT_LT(drawing - start, LetGoAfter) << "drawn once the hold ran out, not once the picture was in";
  EXPECT_FALSE(frames.renderer.IsHoldingFrame());
  EXPECT_TRUE(frames.ShowsTheList());
}

// A window that opened on its own thread holds frames so, and shows the frame that it held once the picture is in.
TEST(Presenting, AWindowThatOpenedOnItsOwnThreadHoldsAFrameUntilItsPicturesAreIn) {
  Window window("Test", Window::Mode::Offscreen, Window::Opening::OnItsOwnThread);
  HeldPicture picture;
  DrawList list;
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
  EXPECT_TRUE(window.Present(list));
  list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = picture.texture.get()});
  EXPECT_FALSE(window.Present(list));
  EXPECT_TRUE(window.IsHoldingFrame());
  const int64_t shown = window.FramesShown();
  picture.LetGo();
  int frame = 0;
  while (!window.Present(list) && frame < 1000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++frame;
  }
  EXPECT_LT(frame, 1000);
  EXPECT_FALSE(window.IsHoldingFrame());
  EXPECT_EQ(window.FramesShown(), shown + 1);
  EXPECT_FALSE(picture.IsDecodedByMaker());
}

// A texture that no list drew for a while gives its copy in the driver back, as the splash's pictures do that hidden
// screens keep, and the renderer tells so; one drawn in every list keeps it, and the other is decoded again when it is
// drawn again.
TEST(Presenting, GivesBackTexturesThatNoListDrewForAWhile) {
  Window window("Test", Window::Mode::Offscreen);
  // Counted in frames alone here, however slowly they are drawn.
  Renderer renderer(std::chrono::hours(1));
  std::map<std::string, int> decoded;
  // The first frame decodes its textures side by side.
  std::mutex counting;
  const auto texture = [&](const char* name, uint32_t rgb) {
    return Texture(1, 1, [&decoded, &counting, name, rgb] {
      {
        const std::scoped_lock lock(counting);
        ++decoded[name];
      }
      Bitmap pixel = Bitmap::Blank(1, 1);
      for (int channel = 0; channel < 3; ++channel) pixel.pixels[channel] = rgb >> (16 - channel * 8) & 0xFF;
      pixel.pixels[3] = 0xFF;
      return pixel;
    });
  };
  Texture kept = texture("kept", Green);
  Texture splash = texture("splash", Red);
  DrawList list;
  const auto draw = [&](bool withSplash) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, {{-400, -400}, {0, 400}}, {}, {.texture = &kept});
    if (withSplash) {
      list.AddRect({}, {{0, -400}, {400, 400}}, {}, {.texture = &splash});
    }
    renderer.DrawChanges(list, 100, 100);
  };
  draw(true);
  for (int64_t frame = 0; frame < Renderer::UnlistedFrames; ++frame) draw(false);
  EXPECT_EQ(decoded, (std::map<std::string, int>{{"kept", 1}, {"splash", 1}}));
  EXPECT_FALSE(renderer.TakeTexturesGivenBack()) << "the splash may still be drawn again";
  draw(false);
  // So the window knows when a screen's memory is free to go back to the system, once.
  EXPECT_TRUE(renderer.TakeTexturesGivenBack());
  EXPECT_FALSE(renderer.TakeTexturesGivenBack());
  draw(true);
  EXPECT_EQ(decoded, (std::map<std::string, int>{{"kept", 1}, {"splash", 2}}));
  EXPECT_EQ(renderer.Read(100, 100).pixels, renderer.Capture(list, 100, 100).pixels);
  const Bitmap shown = renderer.Read(100, 100);
  EXPECT_EQ(shown.At(62, 50)[0], 0xFF);
}

// A glyph page that the fonts let go, as when the language changes, leaves the driver too, in the frame after the one
// that draws the way back, which has enough of its own to do; the glyphs drawn again after it come from a new page,
// which draws them as before.
TEST(Presenting, GivesBackAGlyphPageThatTheFontsLetGo) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  DrawList list;
  Font& font = Font::Get(FontWeight::Black);
  const PlacedGlyph glyph = LayOutText("I", {.size = 600}, {}).glyphs.at(0);
  const auto draw = [&] {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    const GlyphPicture& picture = font.Picture(glyph.id);
    list.AddGlyph({}, picture, glyph.pen, glyph.size, 0, Color::Rgb(Red));
    renderer.DrawChanges(list, 100, 100);
    return picture.page;
  };
  const GlyphPage* first = draw();
  draw();
  (void)renderer.TakeTexturesGivenBack();
  Font::ForgetPictures();
  const GlyphPage* second = draw();
  EXPECT_TRUE(first->IsRetired());
  EXPECT_NE(second, first);
  EXPECT_FALSE(renderer.TakeTexturesGivenBack());
  EXPECT_EQ(renderer.Read(100, 100).pixels, renderer.Capture(list, 100, 100).pixels);
  const int rows = renderer.GlyphPageRows();
  draw();
  EXPECT_TRUE(renderer.TakeTexturesGivenBack());
  EXPECT_LT(renderer.GlyphPageRows(), rows);
  const glm::ivec2 ink =
      Letterbox({100, 100}).ToSurface(glyph.pen + font.Picture(glyph.id).bounds.Center() * glyph.size);
  EXPECT_EQ(renderer.Read(100, 100).At(ink.x, 99 - ink.y)[0], 0xFF);
}

// A glyph page first drawn from with many rows in, as the fresh page into which a change of language copies the glyphs
// that it keeps, goes to the driver on the upload thread while frames are held for it, and the glyphs added to it
// meanwhile go in after it: made in the frame that drew from it first, it took that frame a millisecond or more.
TEST(Presenting, HandsAGlyphPageWithManyRowsOverOnTheUploadThread) {
  Window window("Test", Window::Mode::Offscreen);
  SecondContext second;
  Renderer renderer;
  ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
  renderer.HoldFramesForTextures(Renderer::LongestHold);
  DrawList list;
  const auto build = [&list](const std::vector<std::pair<const GlyphPicture*, Vec2>>& glyphs) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    for (const auto& [picture, pen] : glyphs) list.AddGlyph({}, *picture, pen, 400, 0, Color::Rgb(Red));
  };
  build({});
  renderer.Draw(list, 100, 100);

  // A fresh page, filled past its first few hundred rows with glyphs that no other test draws.
  Font& font = Font::Get(FontWeight::Bold);
  Font::ForgetPictures();
  const GlyphPicture* last = nullptr;
  char32_t code = 0x6fff;
  const auto drawNext = [&] {
    for (; code > 0x4e01; --code) {
      const std::string text =
          fmt::format("{}{}{}", static_cast<char>(0xe0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3f)),
                      static_cast<char>(0x80 | (code & 0x3f)));
      const uint32_t id = LayOutText(text, {.size = 400}, {}).glyphs.at(0).id;
      if (font.HasPicture(id)) continue;
      --code;
      return &font.Picture(id);
    }
    return static_cast<const GlyphPicture*>(nullptr);
  };
  while ((last = drawNext()) && last->page->changes.back().first < GlyphPage::Side / 4) continue;
  ASSERT_TRUE(last);
  build({{last, {-500, -700}}});
  EXPECT_TRUE(renderer.DrawChanges(list, 100, 100).empty());
  EXPECT_TRUE(renderer.IsHoldingFrame());

  // One added to the page meanwhile is drawn with it, once it is in.
  const GlyphPicture* added = drawNext();
  ASSERT_EQ(added->page, last->page);
  build({{last, {-500, -700}}, {added, {100, 300}}});
  int frame = 0;
  while (renderer.DrawChanges(list, 100, 100).empty() && frame < 1000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++frame;
  }
  EXPECT_LT(frame, 1000);
  EXPECT_FALSE(renderer.IsHoldingFrame());
  const Bitmap shown = renderer.Read(100, 100);
  EXPECT_LE(WorstChannel(shown, renderer.Capture(list, 100, 100)), 2);
  // Each glyph's ink, the first below the middle and the one added above it.
  std::array<int, 2> inked{};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) inked.at(y < 50 ? 1 : 0) += shown.At(x, y)[0] > 128 ? 1 : 0;
  }
  EXPECT_GT(inked[0], 0);
  EXPECT_GT(inked[1], 0);
  Font::ForgetPictures();
}

// A closed popup's pictures leave once no list has drawn them for a while, however few frames the screen below it
// asks for meanwhile, but not in the frame that first leaves them out, nor while a screen on its way that asked for
// them, found in the driver, has not drawn them yet.
TEST(Presenting, GivesBackTexturesThatNoListDrewForSomeTime) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr std::chrono::milliseconds Unlisted(50);
  Renderer renderer(Unlisted);
  int decoded = 0;
  const auto popup = std::make_shared<Texture>(1, 1, [&decoded] {
    ++decoded;
    return Bitmap::Blank(1, 1);
  });
  DrawList list;
  const auto draw = [&](bool withPopup) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    if (withPopup) list.AddRect({}, {{-200, -200}, {200, 200}}, {}, {.texture = popup.get()});
    renderer.DrawChanges(list, 100, 100);
  };
  draw(true);
  std::this_thread::sleep_for(2 * Unlisted);
  draw(false);
  EXPECT_FALSE(renderer.TakeTexturesGivenBack()) << "a list has only just left it out";
  draw(false);
  EXPECT_TRUE(renderer.TakeTexturesGivenBack());
  // A texture that outlives its screen, as an atlas's page does, keeps nothing of the copy that it gave back, such as
  // the map of its opaque blocks.
  EXPECT_FALSE(popup->uploaded);
  draw(true);
  EXPECT_EQ(decoded, 2);

  std::this_thread::sleep_for(2 * Unlisted);
  ASSERT_TRUE(renderer.UploadAhead(popup, 1));
  draw(false);
  draw(false);
  EXPECT_FALSE(renderer.TakeTexturesGivenBack()) << "the screen that asked for it is still on its way";
  draw(true);
  EXPECT_EQ(decoded, 2);
}

// The sanitizer's allocator keeps its own books, which the C library's do not see.
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// A page with mipmaps handed to the driver, in strips on the game's thread or on the upload thread, takes the room of
// its levels and no more before a frame first draws it: a software driver that is given its picture before it knows of
// the levels holds the picture twice until then, in the process's own memory.
TEST(Presenting, HandsAPagesLevelsToTheDriverWithoutASecondCopyOfItsPicture) {
  for (const Window::Opening opening : {Window::Opening::Here, Window::Opening::OnItsOwnThread}) {
    SCOPED_TRACE(opening == Window::Opening::Here ? "in strips" : "on the upload thread");
    Window window("Test", Window::Mode::Offscreen, opening);
    std::atomic<int> decodes = 0;
    const std::shared_ptr<Texture> page = ShownWithAPageAhead(window, decodes);
    const double before = HeapMegabytes();
    int frame = 1;
    while (!window.UploadAhead(page, frame) && frame < 1000) {
      ++frame;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_LT(frame, 1000);
    // The decoded pixels, which the driver has copied, go too.
    const double decodedMb = 2048.0 * 1024 * 4 * 4 / 3 / (1 << 20);
    window.TakeDroppedPixels();
    EXPECT_LT(HeapMegabytes() - before, 0.15 * decodedMb) << "the page's levels are " << decodedMb << " MB";
    ExpectBands(window, *page);
  }
}

// A busy screen's quads grow the list, which keeps that while screens like it follow, and gives it back once the lists
// of a while have needed far less.
TEST(Listing, GivesBackWhatABusyScreenGrewItTo) {
  DrawList list;
  const auto fill = [&list](int quads) {
    list.Clear();
    for (int quad = 0; quad < quads; ++quad) list.AddRect({}, Square, {}, {.color = Color::Rgb(Red)});
  };
  const double before = HeapMegabytes();
  fill(40000);
  const double busy = HeapMegabytes();
  ASSERT_GT(busy - before, 5.0);
  for (int clear = 0; clear < DrawList::TrimAfterClears; ++clear) fill(30000);
  EXPECT_GT(HeapMegabytes() - before, 5.0) << "lists almost as busy still need it";
  for (int clear = 0; clear < 2 * DrawList::TrimAfterClears; ++clear) fill(10);
  EXPECT_LT(HeapMegabytes() - before, 0.5);
  EXPECT_EQ(list.Vertices().size(), 40u);
}

// An offscreen window, as the screenshots' and the town's pace draw in, holds no more of the driver's memory after a
// long run of frames than after a short one: its swap shows nothing and sent nothing on, and a software driver kept a
// little of every frame, 0.7 MB a thousand.
TEST(Presenting, AnOffscreenWindowHoldsNoMoreMemoryFrameAfterFrame) {
  Window window("Test", Window::Mode::Offscreen);
  DrawList list;
  const auto present = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      list.Clear();
      list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Blue)});
      const float x = static_cast<float>(frame % 100) * 5;
      list.AddRect({}, {{x - 100, -100}, {x + 100, 100}}, {}, {.color = Color::Rgb(Red)});
      ASSERT_TRUE(window.Present(list));
    }
  };
  present(200);
  const double before = HeapMegabytes();
  present(600);
  EXPECT_LT(HeapMegabytes() - before, 0.15);
}
#endif

// What the driver keeps for compiling programs, megabytes in software, goes with a closed popup's pictures, and comes
// back for the next program that a list needs first, which draws as it would have.
TEST(Presenting, LetsTheShaderCompilerGoOnceAScreenHasGone) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr std::chrono::milliseconds Unlisted(50);
  Renderer renderer(Unlisted);
  const Sprite red = Solid(Red);
  DrawList list;
  const auto draw = [&](bool withPopup, float greyscale = 0) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Blue)});
    if (withPopup) list.AddRect({}, Square, {}, {.texture = red.texture.get(), .greyscale = greyscale});
    renderer.DrawChanges(list, 100, 100);
  };
  draw(true);
  std::this_thread::sleep_for(2 * Unlisted);
  draw(false);
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
  const double before = HeapMegabytes();
#endif
  draw(false);
  ASSERT_TRUE(renderer.TakeTexturesGivenBack());
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
  EXPECT_GT(before - HeapMegabytes(), 1.0) << "the compiler's tables are still held";
#endif
  // A greyed picture takes a program of its own.
  draw(true, 1);
  const Bitmap shown = renderer.Read(100, 100);
  EXPECT_EQ(std::vector<uint8_t>(shown.At(50, 50), shown.At(50, 50) + 3), (std::vector<uint8_t>{0x4C, 0x4C, 0x4C}));
  EXPECT_EQ(shown.pixels, renderer.Capture(list, 100, 100).pixels);
}

// How many programs the context holds.
int ProgramsHeld() {
  const auto isProgram = reinterpret_cast<decltype(&glIsProgram)>(SDL_GL_GetProcAddress("glIsProgram"));
  int held = 0;
  for (GLuint name = 1; name < 4096; ++name) held += isProgram(name) ? 1 : 0;
  return held;
}

// How the last draw sampled a picture on the first unit when drawn smaller, and whether it blended.
std::pair<GLint, bool> LastWayOfDrawing() {
  const auto getInteger = reinterpret_cast<decltype(&glGetIntegerv)>(SDL_GL_GetProcAddress("glGetIntegerv"));
  const auto activate = reinterpret_cast<decltype(&glActiveTexture)>(SDL_GL_GetProcAddress("glActiveTexture"));
  const auto getParameter =
      reinterpret_cast<decltype(&glGetTexParameteriv)>(SDL_GL_GetProcAddress("glGetTexParameteriv"));
  const auto isEnabled = reinterpret_cast<decltype(&glIsEnabled)>(SDL_GL_GetProcAddress("glIsEnabled"));
  GLint active = 0;
  getInteger(GL_ACTIVE_TEXTURE, &active);
  activate(GL_TEXTURE0);
  GLint filter = 0;
  getParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  activate(active);
  return {filter, isEnabled(GL_BLEND) == GL_TRUE};
}

// A software driver keeps a megabyte or two for each program until the context goes, and code of its own for each
// way that a program samples and blends. A greyed opaque picture drawn smaller, from its mipmaps, and then at its own
// size takes one program between them, sampled and blended alike, and is grey at both.
TEST(Presenting, DrawsAGreyedPictureAtAnySizeWithOneProgram) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  const Sprite red = Solid(Red);
  DrawList list;
  std::optional<int> held;
  // On a surface of 100 x 100, the small square samples some 12 texels a pixel, the larger one a fifth of the picture
  // at half a texel a pixel.
  for (const auto& [drawn, sampled] :
       {std::pair(Rect{{-80, -80}, {80, 80}}, Rect{{0, 0}, {1, 1}}), {Square, Rect{{0, 0}, {0.2f, 0.2f}}}}) {
    SCOPED_TRACE(drawn.Size().x);
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Blue)});
    list.AddRect({}, drawn, sampled, {.texture = red.texture.get(), .greyscale = 1});
    renderer.DrawChanges(list, 100, 100);
    const Bitmap shown = renderer.Read(100, 100);
    EXPECT_EQ(std::vector<uint8_t>(shown.At(50, 50), shown.At(50, 50) + 3), (std::vector<uint8_t>{0x4C, 0x4C, 0x4C}));
    EXPECT_EQ(LastWayOfDrawing(), std::pair(GLint{GL_LINEAR_MIPMAP_LINEAR}, true));
    if (held) EXPECT_EQ(ProgramsHeld(), *held) << "the picture drawn at its size took a program of its own";
    held = ProgramsHeld();
  }
}

// Plain colour, opaque, translucent or greyed, takes no program beyond those that pictures drew with, and keeps its
// colour: a screen's first dimming costs the driver no program of its own for the rest of the session.
TEST(Presenting, DrawsPlainColourWithThePicturesPrograms) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  const Sprite red = Solid(Red);
  DrawList list;
  list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, {.texture = red.texture.get()});
  list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = red.texture.get(), .color = Color::Rgb(White, 0.5f)});
  list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = red.texture.get(), .greyscale = 1});
  renderer.DrawChanges(list, 100, 100);
  const int held = ProgramsHeld();

  const Rect left{Rect::Screen().min, {0, Rect::Screen().max.y}};
  const Rect right{{0, Rect::Screen().min.y}, Rect::Screen().max};
  list.Clear();
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Blue)});
  list.AddRect({}, left, {}, {.color = Color::Rgb(White, 0.5f)});
  list.AddRect({}, right, {}, {.color = Color::Rgb(0x336699), .greyscale = 1});
  renderer.DrawChanges(list, 100, 100);
  const Bitmap shown = renderer.Read(100, 100);
  EXPECT_EQ(ProgramsHeld(), held) << "plain colour linked a program of its own";
  // Half of white, premultiplied, over blue; and the luminance of 0x336699.
  const auto near = [&](int x, std::array<int, 3> rgb) {
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(shown.At(x, 50)[channel], rgb[channel], 1) << x;
  };
  near(25, {128, 128, 255});
  near(75, {93, 93, 93});
  list.Clear();
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(0x336699)});
  renderer.DrawChanges(list, 100, 100);
  const Bitmap opaque = renderer.Read(100, 100);
  EXPECT_EQ(std::vector<uint8_t>(opaque.At(50, 50), opaque.At(50, 50) + 3), (std::vector<uint8_t>{0x33, 0x66, 0x99}));
  EXPECT_EQ(ProgramsHeld(), held);
}

// A texture of 256 x 256, opaque, whose decoding counts itself in `decodes` and colours it with `paint`.
std::shared_ptr<Texture> OpaqueTexture(std::atomic<int>& decodes, const std::function<void(Bitmap&)>& paint) {
  return std::make_shared<Texture>(256, 256, [&decodes, paint] {
    ++decodes;
    Bitmap bitmap = Bitmap::Blank(256, 256);
    paint(bitmap);
    for (size_t alpha = 3; alpha < bitmap.pixels.size(); alpha += 4) bitmap.pixels[alpha] = 0xFF;
    return bitmap;
  });
}

// Draws frame after frame, a couple of milliseconds apart, for the time given or until `isDone` holds.
void DrawFor(
    std::chrono::milliseconds time, const std::function<void()>& draw,
    const std::function<bool()>& isDone = [] { return false; }) {
  for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end && !isDone();) {
    draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A program that only a closed screen drew with, such as that of its greyed and shining pictures, goes with that
// screen's textures, so that the driver gives back what it kept for it; the pictures' program stays, and a screen
// that greys its pictures again links the program afresh and draws as before.
TEST(Presenting, DeletesTheProgramsThatOnlyAClosedScreenDrewWith) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr std::chrono::milliseconds Unlisted(20);
  Renderer renderer(Unlisted);
  const Sprite town = Solid(Blue);
  const Sprite screen = Solid(0x336699);
  DrawList list;
  const auto draw = [&](bool isScreenShown) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, {.texture = town.texture.get()});
    if (isScreenShown) list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = screen.texture.get(), .greyscale = 1});
    renderer.DrawChanges(list, 100, 100);
  };
  draw(false);
  const int held = ProgramsHeld();
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    draw(true);
    ASSERT_GT(ProgramsHeld(), held);
    const Bitmap shown = renderer.Read(100, 100);
    // The luminance of 0x336699.
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(shown.At(50, 50)[channel], 93, 1);
    draw(false);
    DrawFor(4 * Unlisted, [&] { draw(false); }, [&] { return !screen.texture->uploaded; });
    draw(false);
    EXPECT_EQ(ProgramsHeld(), held) << "the greyed pictures' program outlived their screen";
    EXPECT_EQ(renderer.Read(100, 100).pixels, renderer.Capture(list, 100, 100).pixels);
  }
}

// With an upload thread, in a window that does not hold frames, the program that went with a closed screen is linked
// again there at once: the frame that opens the screen again links none on its own thread, though the screen asked for
// nothing ahead, and draws as the first did. It is linked once a visit, and goes with the renderer, taken by a frame or
// not.
TEST(Presenting, LinksTheProgramsThatWentWithAScreenAgainOnTheUploadThread) {
  Window window("Test", Window::Mode::Offscreen);
  const SecondContext second;
  const int before = ProgramsHeld();
  constexpr std::chrono::milliseconds Unlisted(20);
  {
    Renderer renderer(Unlisted);
    ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
    const Sprite town = Solid(Blue);
    std::optional<Sprite> screen;
    DrawList list;
    const auto draw = [&](bool isScreenShown) {
      list.Clear();
      list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, {.texture = town.texture.get()});
      if (isScreenShown) {
        list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = screen->texture.get(), .greyscale = 1});
      }
      renderer.DrawChanges(list, 100, 100);
    };
    const auto close = [&] {
      draw(false);
      DrawFor(4 * Unlisted, [&] { draw(false); }, [&] { return !screen->texture->uploaded; });
    };
    draw(false);
    const int held = ProgramsHeld();
    for (int visit = 0; visit < 3; ++visit) {
      SCOPED_TRACE(visit);
      screen = Solid(0x336699);
      draw(true);
      EXPECT_EQ(renderer.ProgramsLinked(), visit == 0 ? 1 : 0) << "linked as the screen opened";
      // The luminance of 0x336699.
      const Bitmap shown = renderer.Read(100, 100);
      for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(shown.At(50, 50)[channel], 93, 1);
      close();
      DrawFor(4 * Unlisted, [&] { draw(false); }, [&] { return ProgramsHeld() > held; });
      EXPECT_EQ(ProgramsHeld(), held + 1) << "the greyed pictures' program, linked again";
    }
    // Linked again as the renderer ends, taken by no frame.
    screen = Solid(0x336699);
    draw(true);
    close();
  }
  EXPECT_EQ(ProgramsHeld(), before);
}

// Where frames are held, the program that went with a closed screen stays deleted until a frame draws with it again,
// so that the driver does not hold it for the rest of the session. That frame is held while the upload thread links it,
// as one is for its pictures, and the game's thread links none.
TEST(Presenting, LinksAProgramThatWentWithAScreenAgainOnlyOnceAFrameDrawsWithIt) {
  // The driver keeps some of what it builds as this thread first draws with a program that another context linked.
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  Window window("Test", Window::Mode::Offscreen);
  const SecondContext second;
  constexpr std::chrono::milliseconds Unlisted(20);
  Renderer renderer(Unlisted);
  ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
  renderer.HoldFramesForTextures(Renderer::LongestHold);
  const Sprite town = Solid(Blue);
  const Sprite sign = Solid(0x336699);
  std::optional<Sprite> screen;
  DrawList list;
  int linkedHere = 0;
  // The town shows its sign, greyed or not; a screen over it greys its own picture.
  const auto draw = [&](bool isScreenShown, float signGrey = 0) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {{0, 0}, {1, 1}}, {.texture = town.texture.get()});
    list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = sign.texture.get(), .greyscale = signGrey});
    if (isScreenShown) {
      list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = screen->texture.get(), .greyscale = 1});
    }
    renderer.DrawChanges(list, 100, 100);
    linkedHere += renderer.ProgramsLinked();
  };
  const auto isGreyShown = [&] {
    // The luminance of 0x336699.
    const Bitmap shown = renderer.Read(100, 100);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(shown.At(50, 50)[channel], 93, 1);
  };
  draw(false);
  const int held = ProgramsHeld();
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    screen = Solid(0x336699);
    linkedHere = 0;
    draw(true);
    DrawFor(2 * Renderer::LongestHold, [&] { draw(true); }, [&] { return !renderer.IsHoldingFrame(); });
    ASSERT_FALSE(renderer.IsHoldingFrame());
    if (visit > 0) EXPECT_EQ(linkedHere, 0) << "linked on the game's thread";
    isGreyShown();
    draw(false);
    DrawFor(4 * Unlisted, [&] { draw(false); }, [&] { return !screen->texture->uploaded; });
    DrawFor(4 * Unlisted, [&] { draw(false); });
    EXPECT_EQ(ProgramsHeld(), held) << "the greyed pictures' program, linked again before a frame drew with it";
  }
  // Greying a picture that is in the driver holds the frame for the program alone.
  linkedHere = 0;
  draw(false, 1);
  EXPECT_TRUE(renderer.IsHoldingFrame());
  DrawFor(2 * Renderer::LongestHold, [&] { draw(false, 1); }, [&] { return !renderer.IsHoldingFrame(); });
  EXPECT_EQ(linkedHere, 0) << "linked on the game's thread";
  isGreyShown();
}

// A texture that every frame has drawn at an eighth of its size would sample none of its finest level even drawn twice
// as large: it is decoded again and handed over without it, and looks the same to the pixel, at either size. A screen
// about to draw it larger asks for that level back, and a frame that draws it larger gets it before it draws, so that
// it looks as it did; the next wait is longer.
TEST(Presenting, HandsOverOnlyTheLevelsThatATextureDrawnSmallSamples) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr std::chrono::milliseconds ThinAfter(30);
  Renderer renderer(Renderer::UnlistedTime, ThinAfter);
  std::atomic<int> decodes = 0;
  const auto noise = OpaqueTexture(decodes, [](Bitmap& bitmap) {
    uint32_t seed = 1;
    for (uint8_t& channel : bitmap.pixels) {
      seed = seed * 1664525 + 1013904223;
      channel = seed >> 24;
    }
  });
  DrawList list;
  // Its finest level, each time it is handed over to be freed off the frame.
  int finestDropped = 0;
  // A surface of 540 x 960 shows two units of the screen in a pixel.
  const auto draw = [&](float halfSide) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, {{-halfSide, -halfSide}, {halfSide, halfSide}}, {{0, 0}, {1, 1}}, {.texture = noise.get()});
    renderer.Draw(list, 540, 960);
    finestDropped += static_cast<int>(std::ranges::count(renderer.TakeDroppedPixels(), 256, &Bitmap::width));
    return renderer.Read(540, 960).pixels;
  };
  constexpr float Small = 32;
  constexpr float Twice = 2 * Small;
  constexpr float Large = 128;
  const auto drawSmallFor = [&](std::chrono::milliseconds time) { DrawFor(time, [&] { draw(Small); }); };
  const std::vector<uint8_t> large = draw(Large);
  EXPECT_EQ(std::exchange(finestDropped, 0), 1) << "all its levels, handed over once the driver has them";
  const std::vector<uint8_t> twice = draw(Twice);
  const std::vector<uint8_t> small = draw(Small);
  EXPECT_TRUE(renderer.UploadAhead(noise, 1));
  drawSmallFor(10 * ThinAfter);
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(finestDropped, 1);
  EXPECT_EQ(draw(Small), small);
  EXPECT_EQ(draw(Twice), twice);
  EXPECT_EQ(decodes, 2) << "drawn twice as large, it needs no more";
  EXPECT_FALSE(renderer.UploadAhead(noise, 2)) << "left out where it may be drawn larger";

  EXPECT_EQ(draw(Large), large);
  EXPECT_EQ(decodes, 3);
  drawSmallFor(ThinAfter + ThinAfter / 2);
  EXPECT_EQ(decodes, 3) << "waits twice as long";
  drawSmallFor(10 * ThinAfter);
  EXPECT_EQ(decodes, 4);
  EXPECT_EQ(draw(Small), small);
}

// Where frames are held for their pictures, a texture is thinned on the upload thread, and a frame that draws it larger
// than the levels that it was handed over with sample is held: they come back decoded on a thread of their own and
// handed over on the upload thread, and the frame then draws it as it looked before it was thinned. A screen that asks
// for it ahead gets it as it is.
TEST(Presenting, HoldsAFrameThatDrawsAThinnedTextureLargerUntilItsFinestLevelsAreBack) {
  Window window("Test", Window::Mode::Offscreen);
  const SecondContext second;
  constexpr std::chrono::milliseconds ThinAfter(30);
  Renderer renderer(Renderer::UnlistedTime, ThinAfter);
  ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
  renderer.HoldFramesForTextures(Renderer::LongestHold);
  std::atomic<int> decodes = 0;
  std::atomic<int> decodedHere = 0;
  const auto noise = OpaqueTexture(decodes, [&decodedHere, here = std::this_thread::get_id()](Bitmap& bitmap) {
    if (std::this_thread::get_id() == here) ++decodedHere;
    uint32_t seed = 1;
    for (uint8_t& channel : bitmap.pixels) {
      seed = seed * 1664525 + 1013904223;
      channel = seed >> 24;
    }
  });
  DrawList list;
  const auto build = [&](float halfSide) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, {{-halfSide, -halfSide}, {halfSide, halfSide}}, {{0, 0}, {1, 1}}, {.texture = noise.get()});
  };
  build(128);
  renderer.Draw(list, 540, 960);
  const std::vector<uint8_t> large = renderer.Read(540, 960).pixels;
  build(32);
  DrawFor(10 * ThinAfter, [&] { renderer.DrawChanges(list, 540, 960); }, [&] { return decodes == 2; });
  for (int waited = 0; !noise->IsReadyAhead() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(noise->IsReadyAhead()) << "decoded again to be thinned";
  // The frame that finds it decoded leaves the handover to the upload thread, and draws the copy that it has.
  const void* const whole = noise->uploaded.get();
  renderer.DrawChanges(list, 540, 960);
  EXPECT_EQ(noise->uploaded.get(), whole) << "handed over in the frame";
  DrawFor(
      10 * ThinAfter, [&] { renderer.DrawChanges(list, 540, 960); }, [&] { return noise->uploaded.get() != whole; });
  ASSERT_NE(noise->uploaded.get(), whole) << "thinned";
  ASSERT_EQ(decodes, 2);
  // A screen about to show it finds it in as it is: one that draws it larger holds its frame for the levels left out.
  EXPECT_TRUE(renderer.UploadAhead(noise, 1));
  EXPECT_EQ(decodes, 2) << "decoded whole for a screen that may draw it small";

  build(128);
  EXPECT_TRUE(renderer.DrawChanges(list, 540, 960).empty());
  int frame = 0;
  while (renderer.DrawChanges(list, 540, 960).empty() && frame < 1000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++frame;
  }
  EXPECT_LT(frame, 1000);
  EXPECT_EQ(renderer.Read(540, 960).pixels, large);
  EXPECT_EQ(decodes, 3);
  EXPECT_EQ(decodedHere, 1) << "only by the first frame";
}

// A texture whose screen goes while it is being decoded again to be thinned keeps nothing of that decoding, which a
// sprite that outlives the screen would hold for the session: its copy goes once the decoding has ended.
TEST(Presenting, KeepsNothingDecodedToThinATextureWhoseScreenHasGone) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr std::chrono::milliseconds Unlisted(20);
  constexpr std::chrono::milliseconds ThinAfter(30);
  Renderer renderer(Unlisted, ThinAfter);
  std::atomic<int> decodes = 0;
  std::atomic<bool> mayEnd = true;
  const auto page = OpaqueTexture(decodes, [&](Bitmap&) {
    while (!mayEnd) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  DrawList list;
  const auto draw = [&](bool withPage) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    if (withPage) list.AddRect({}, {{-32, -32}, {32, 32}}, {{0, 0}, {1, 1}}, {.texture = page.get()});
    renderer.Draw(list, 540, 960);
  };
  // The pictures of the size of the page that the frames let go, each handed over to be freed off the frame.
  int pagesDropped = 0;
  const auto withPage = [&] { draw(true); };
  const auto withoutPage = [&] {
    draw(false);
    pagesDropped += static_cast<int>(std::ranges::count(renderer.TakeDroppedPixels(), 256, &Bitmap::width));
  };
  draw(true);
  EXPECT_EQ(std::ranges::count(renderer.TakeDroppedPixels(), 256, &Bitmap::width), 1)
      << "once the driver has them, its pixels are handed over to be freed where no frame waits";
  mayEnd = false;
  DrawFor(20 * ThinAfter, withPage, [&] { return decodes == 2; });
  EXPECT_EQ(decodes, 2) << "drawn small, it is decoded again to be thinned";
  // The screen goes while that decoding is under way, and after it has ended.
  DrawFor(5 * Unlisted, withoutPage);
  EXPECT_EQ(pagesDropped, 0);
  mayEnd = true;
  while (page->IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  DrawFor(5 * Unlisted, withoutPage);
  EXPECT_FALSE(page->IsReadyAhead()) << "what was decoded to thin it is still held";
  EXPECT_EQ(pagesDropped, 1) << "what was decoded to thin it was freed in the frame that let it go";
  EXPECT_TRUE(renderer.TakeTexturesGivenBack());
}

// Drawn over the frame before, only where the list looks different, the surface shows just what drawing all of the
// list shows, and the parts drawn hold the quads that changed, where they were and where they are, and little else:
// changes far apart are drawn apart.
// What lies below the dimming over the whole screen is kept as one picture while it stands still, and is let go while
// nothing dims it.
TEST(Presenting, DrawsOnlyWhereTheListChangedOverTheFrameBefore) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  const Sprite coin = Solid(Red);
  const Sprite badge = Solid(Blue);
  Texture fresh(1, 1, [] { return Bitmap::Blank(1, 1); });
  Texture* const red = coin.texture.get();
  constexpr Rect Left{{-400, -100}, {-200, 100}};
  constexpr Rect Right{{200, -100}, {400, 100}};
  constexpr Rect Clip{{-540, -960}, {300, 960}};
  struct Frame {
    const char* change;
    Rect place;
    Color tint{};
    // The coin's, unless given.
    Texture* texture = nullptr;
    bool hasBadge = false;
    // The texture is freed and another takes its place at its address.
    bool isRemade = false;
    // None, where it is 0.
    float dimming = 0.5f;
    // The parts of the screen that must be drawn afresh, if any.
    std::vector<Rect> changed{};
  };
  const std::vector<Frame> frames{
      {.change = "nothing", .place = Left},
      {.change = "the coin moves, clipped on the right",
       .place = Right,
       .changed = {{{-400, -100}, {-200, 100}}, {{200, -100}, {300, 100}}}},
      {.change = "its tint", .place = Right, .tint = {.a = 0.5f}, .changed = {{{200, -100}, {300, 100}}}},
      {.change = "a badge over it",
       .place = Right,
       .tint = {.a = 0.5f},
       .hasBadge = true,
       .changed = {{{-100, 500}, {100, 700}}}},
      {.change = "the badge goes", .place = Right, .tint = {.a = 0.5f}, .changed = {{{-100, 500}, {100, 700}}}},
      {.change = "another picture", .place = Right, .texture = &fresh, .changed = {{{200, -100}, {300, 100}}}},
      {.change = "nothing again", .place = Right, .texture = &fresh},
      {.change = "a picture in place of a freed one",
       .place = Right,
       .texture = &fresh,
       .isRemade = true,
       .changed = {{{200, -100}, {300, 100}}}},
      {.change = "the dimming deepens", .place = Right, .texture = red, .dimming = 0.7f, .changed = {Rect::Screen()}},
      {.change = "the coin moves back over it",
       .place = Left,
       .texture = red,
       .dimming = 0.7f,
       .changed = {{{-400, -100}, {-200, 100}}, {{200, -100}, {300, 100}}}},
      {.change = "and over it once more",
       .place = Right,
       .texture = red,
       .dimming = 0.7f,
       .changed = {{{-400, -100}, {-200, 100}}, {{200, -100}, {300, 100}}}},
      {.change = "the dimming goes", .place = Right, .texture = red, .dimming = 0, .changed = {Rect::Screen()}},
      {.change = "it comes back", .place = Right, .texture = red, .dimming = 0.7f, .changed = {Rect::Screen()}},
      {.change = "the coin moves below it",
       .place = Left,
       .texture = red,
       .dimming = 0.7f,
       .changed = {{{-400, -100}, {-200, 100}}, {{200, -100}, {300, 100}}}},
  };

  constexpr glm::ivec2 Size{160, 300};
  const Letterbox box{Vec2(Size)};
  DrawList list;
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, {{-500, 800}, {500, 900}}, {}, {.color = Color::Rgb(Green)});
    if (frame.dimming > 0) list.AddRect({}, Rect::Screen(), {}, {.color = {0, 0, 0, frame.dimming}});
    list.SetClipping({.scissor = Clip});
    list.AddRect({}, frame.place, {}, {.texture = frame.texture ? frame.texture : red, .color = frame.tint});
    list.SetClipping({});
    if (frame.hasBadge) list.AddSprite({}, badge, {{-100, 500}, {100, 700}}, {});
  };
  build({.change = "first", .place = Left});
  renderer.Draw(list, Size.x, Size.y);
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.change);
    if (frame.isRemade) fresh.uploaded.reset();
    build(frame);
    std::vector<SurfaceArea> drawn = renderer.DrawChanges(list, Size.x, Size.y);
    EXPECT_EQ(renderer.Read(Size.x, Size.y).pixels, renderer.Capture(list, Size.x, Size.y).pixels);
    ASSERT_EQ(drawn.size(), frame.changed.size());
    std::ranges::sort(drawn, {}, [](const SurfaceArea& area) { return area.origin.x; });
    for (size_t part = 0; part < drawn.size(); ++part) {
      // A pixel more on each side, and the rounding to whole pixels; none beyond the scissor that cuts the coin.
      const Vec2 low = box.ToSurface(frame.changed[part].min);
      const Vec2 high = box.ToSurface(frame.changed[part].max);
      EXPECT_NEAR(drawn[part].origin.x, low.x - 1, 1);
      EXPECT_NEAR(drawn[part].origin.y, low.y - 1, 1);
      if (frame.changed[part].max.x == Clip.max.x) {
        EXPECT_EQ(drawn[part].origin.x + drawn[part].size.x, std::lround(box.ToSurface(Clip.max).x));
      } else {
        EXPECT_NEAR(drawn[part].origin.x + drawn[part].size.x, high.x + 1, 1);
      }
      EXPECT_NEAR(drawn[part].origin.y + drawn[part].size.y, high.y + 1, 1);
    }
  }
  // A surface that lost what it showed, as after a swap, is drawn again only once the list changes; one of another
  // size is drawn all over.
  renderer.Forget();
  EXPECT_TRUE(renderer.DrawChanges(list, Size.x, Size.y).empty());
  build({.change = "the coin moves", .place = Left, .texture = red});
  EXPECT_FALSE(renderer.DrawChanges(list, Size.x, Size.y).empty());
  EXPECT_EQ(renderer.Read(Size.x, Size.y).pixels, renderer.Capture(list, Size.x, Size.y).pixels);
  EXPECT_EQ(renderer.DrawChanges(list, Size.x + 20, Size.y),
            std::vector<SurfaceArea>{SurfaceArea({0, 0}, {Size.x + 20, Size.y})});
}

// A quad that comes in or leaves between others, as a badge on the first of a column of icons, while something at the
// end of the list changes too, as a countdown below them ticks: the icons between, one place on in the list and their
// pictures in other slots of their batch, are as they were, and only the badge and the countdown are drawn afresh.
TEST(Presenting, DrawsOnlyAQuadThatCameInOrLeftBetweenOthersThatStayed) {
  Window window("Test", Window::Mode::Offscreen);
  Renderer renderer;
  const std::array icons{Solid(Green), Solid(Blue)};
  const Sprite badge = Solid(Red);
  constexpr glm::ivec2 Size{160, 300};
  const Letterbox box{Vec2(Size)};
  constexpr Rect Badge{{-330, 740}, {-270, 800}};
  constexpr Rect Countdown{{300, -900}, {500, -800}};
  DrawList list;
  const auto build = [&](bool hasBadge, float tick) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    for (int icon = 0; icon < 8; ++icon) {
      const float top = 800 - static_cast<float>(icon) * 220;
      list.AddSprite({}, icons[icon % 2], {{-500, top - 180}, {-300, top}}, {});
      if (icon == 0 && hasBadge) list.AddSprite({}, badge, Badge, {});
    }
    list.AddRect({}, Countdown, {}, {.color = {tick, 0, 0, 1}});
  };
  // The pixels of the badge and the countdown, a pixel more on each side and the rounding to whole pixels.
  const auto pixelsAround = [&](const Rect& rect) {
    const Vec2 size = box.ToSurface(rect.max) - box.ToSurface(rect.min) + 4.0f;
    return static_cast<int64_t>(size.x * size.y);
  };
  const int64_t most = pixelsAround(Badge) + pixelsAround(Countdown);
  build(false, 0);
  renderer.Draw(list, Size.x, Size.y);
  for (const auto& [change, hasBadge, tick] : {std::tuple("the badge comes", true, 0.5f), {"it goes", false, 1.0f}}) {
    SCOPED_TRACE(change);
    build(hasBadge, tick);
    const std::vector<SurfaceArea> drawn = renderer.DrawChanges(list, Size.x, Size.y);
    EXPECT_EQ(renderer.Read(Size.x, Size.y).pixels, renderer.Capture(list, Size.x, Size.y).pixels);
    EXPECT_EQ(drawn.size(), 2U);
    EXPECT_LE(PixelsCovered(drawn), most);
  }
}

// The changes within a scrolled list's window are drawn as one part, which may overlap a part across the window's edge:
// what the parts cover counts those pixels once, so a small frame is not taken for a whole one.
TEST(Presenting, CountsThePixelsOfPartsThatOverlapOnce) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr glm::ivec2 Size{180, 320};
  Renderer renderer;
  int owner = 0;
  constexpr Rect ListWindow{{-400, -600}, {400, 600}};
  DrawList list;
  const auto build = [&](uint32_t changing) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.SetLayer(DrawList::Layer{.owner = &owner, .window = ListWindow});
    list.SetClipping({.scissor = ListWindow});
    for (int row = 0; row < 6; ++row) {
      list.AddRect({}, {{-380, 580 - row * 200 - 150}, {380, 580 - row * 200}}, {}, {.color = Color::Rgb(Blue)});
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
    // Two marks within the window, at its top left and bottom right, and one across its left edge between them.
    for (const Rect& mark :
         {Rect{{-380, 500}, {-300, 580}}, Rect{{300, -580}, {380, -500}}, Rect{{-450, -40}, {-350, 40}}}) {
      list.AddRect({}, mark, {}, {.color = Color::Rgb(changing)});
    }
  };
  // The list's window stands still over two frames before its picture is kept.
  build(Red);
  renderer.Draw(list, Size.x, Size.y);
  build(Blue);
  renderer.DrawChanges(list, Size.x, Size.y);
  build(Green);
  const std::vector<SurfaceArea> drawn = renderer.DrawChanges(list, Size.x, Size.y);
  EXPECT_EQ(renderer.Read(Size.x, Size.y).pixels, renderer.Capture(list, Size.x, Size.y).pixels);
  ASSERT_EQ(drawn.size(), 2u);
  int64_t summed = 0;
  for (const SurfaceArea& area : drawn) summed += int64_t{area.size.x} * area.size.y;
  const auto& [joined, across] =
      drawn[0].size.y > drawn[1].size.y ? std::pair(drawn[0], drawn[1]) : std::pair(drawn[1], drawn[0]);
  const glm::ivec2 low = glm::max(joined.origin, across.origin);
  const glm::ivec2 high = glm::min(joined.origin + joined.size, across.origin + across.size);
  ASSERT_TRUE(high.x > low.x && high.y > low.y) << "the parts do not overlap";
  EXPECT_EQ(PixelsCovered(drawn), summed - int64_t{high.x - low.x} * (high.y - low.y));
}

TEST(Presenting, CountsThePixelsThatAreasCoverTogether) {
  const struct {
    const char* what;
    std::vector<SurfaceArea> areas;
    int64_t pixels;
  } cases[] = {
      {"none", {}, 0},
      {"apart", {{{0, 0}, {10, 10}}, {{20, 0}, {5, 4}}}, 120},
      {"side by side", {{{0, 0}, {10, 10}}, {{10, 0}, {10, 10}}}, 200},
      {"overlapping", {{{0, 0}, {10, 10}}, {{5, 5}, {10, 10}}}, 175},
      {"one within another", {{{0, 0}, {10, 10}}, {{2, 2}, {3, 3}}}, 100},
      {"the same twice", {{{3, 4}, {6, 7}}, {{3, 4}, {6, 7}}}, 42},
      {"a cross", {{{0, 4}, {12, 4}}, {{4, 0}, {4, 12}}}, 80},
      {"three over one column", {{{0, 0}, {4, 3}}, {{0, 2}, {4, 3}}, {{0, 10}, {4, 1}}}, 24},
      {"empty ones", {{{0, 0}, {0, 10}}, {{5, 5}, {4, -2}}, {{1, 1}, {2, 2}}}, 4},
  };
  for (const auto& [what, areas, pixels] : cases) EXPECT_EQ(PixelsCovered(areas), pixels) << what;
}

#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
// The rows of a scrolling list's picture read back to find its clear and opaque parts go with the picture once no list
// has a layer: a closed shop leaves none of them behind.
TEST(Presenting, LetsALayersPictureGoWithTheRowsReadBackFromIt) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr glm::ivec2 Size{720, 1280};
  const Sprite stripes = Stripes();
  Renderer renderer;
  int owner = 0;
  DrawList list;
  const auto draw = [&](std::optional<float> offset) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, Rect::Screen(), {}, {.color = {0, 0, 0, 0.5f}});
    if (offset) {
      list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, *offset}, .window = Rect::Screen()});
      list.SetClipping(Clipping{.scissor = Rect::Screen()});
      for (int row = 0; row < 12; ++row) {
        const float top = 960 - row * 200 + *offset;
        list.AddRect({}, {{-500, top - 180}, {500, top}}, {{0, 0}, {1, 1}}, {.texture = stripes.texture.get()});
      }
      list.SetLayer(std::nullopt);
      list.SetClipping({});
    }
    renderer.DrawChanges(list, Size.x, Size.y);
  };
  // Standing still over a dimmed screen, as the shop lies over the town, then scrolled, so that the picture is kept,
  // copied over the picture below and read back.
  for (const float offset : {0.f, 0.f, 30.f, 60.f, 90.f}) draw(offset);
  const double held = HeapMegabytes();
  draw(std::nullopt);
  // They go with the pixels that the renderer drops, which the window's loop frees on a worker.
  (void)renderer.TakeDroppedPixels();
  draw(std::nullopt);
  // The rows read back are a surface's worth of pixels; the picture's own memory is the driver's.
  const double surfaceMegabytes = static_cast<double>(Size.x) * Size.y * 4 / (1 << 20);
  EXPECT_GT(held - HeapMegabytes(), surfaceMegabytes / 2) << "the rows read back are still held";
}
#endif

// A scrolled layer drawn from its kept picture, moved by whole pixels, with only the rows that came in and the quads
// that changed drawn afresh, shows what drawing all of the list shows; so does one moved by a part of a pixel, whose
// picture is drawn again. Its opaque cards are copied from the picture, the gaps around them from what lies below, and
// the rest laid over that, also where rows were drawn into the picture while what lies below changed. The picture is
// kept upside down, yet an edge that runs exactly through the centres of a row of pixels, as the rows' edges do half a
// pixel off, takes that row on the same side as the whole list does. A layer listed beyond its window, past the
// surface's edges, is drawn ahead into its picture: a scroll that stays within the rows drawn ahead, one that runs past
// them, and a row that changed beyond the window while nothing on the screen did, show what the whole list would.
// So does a layer with a header between it and the dimming, as a screen's title and tabs above its list, which is
// kept below the layer with the dimming, also in a frame that moves the header as the list moves.
TEST(Presenting, DrawsAScrolledLayerFromItsPictureAsTheWholeListWouldBe) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  // A card with a clear rim along two sides, and a rounded corner between them, such as a card's edge drawn apart.
  const Sprite card = MakeSprite([](int x, int y) {
    const bool isRounded = x < 20 && y < 20 && (x - 20) * (x - 20) + (y - 20) * (y - 20) > 64;
    if (x < 12 || y < 12 || isRounded) return 0x00000000u;
    return (x / 7 + y / 5) % 2 ? 0xCC2211FFu : 0x11AA44FFu;
  });
  const Sprite wholeCard = MakeSprite([](int x, int y) { return (x / 7 + y / 5) % 2 ? 0xCC2211FF : 0x11AA44FF; });
  const Sprite badge = Solid(Blue);
  // As large as the window; a pixel of the surface is six units of the screen.
  constexpr glm::ivec2 Size{180, 320};
  constexpr Rect Window{{-400, -800}, {400, 600}};
  // Half the window's height beyond each end, past the screen's top and bottom.
  constexpr Rect Reach{{-400, -1500}, {400, 1300}};
  constexpr float Row = 260;
  const Letterbox box{Vec2(Size)};
  struct Frame {
    const char* change;
    float offset;
    // One row's tint, as a countdown on it would change.
    Color tint{};
    bool hasBadge = true;
    int tintedRow = 3;
    // Another row tinted with it, far from it.
    int alsoTintedRow = -1;
    float dimming = 0.5f;
    float headerShift = 0;
    // Drawn from the picture kept the frame before.
    bool isFromPicture = true;
  };
  // Two rows tinted, one above the window and one below it at an offset of 1944.
  const auto farApart = [](const char* change, float offset) {
    return Frame{.change = change,
                 .offset = offset,
                 .tint = {.a = 0.5f},
                 .hasBadge = false,
                 .tintedRow = 6,
                 .alsoTintedRow = 14};
  };
  const std::vector<Frame> frames{
      {.change = "nothing", .offset = 0},
      {.change = "a row changes", .offset = 0, .tint = {.a = 0.5f}},
      {.change = "up ten pixels", .offset = 60, .tint = {.a = 0.5f}},
      {.change = "up one pixel as the row changes back", .offset = 66},
      {.change = "down thirty pixels", .offset = -114},
      {.change = "half a pixel", .offset = -111, .isFromPicture = false},
      {.change = "up again", .offset = -81},
      // Drawn into the picture while what lies below changes, and then laid over it.
      {.change = "a row changes as the dimming does", .offset = -81, .tint = {.a = 0.5f}, .dimming = 0.6f},
      {.change = "up a pixel over the new dimming", .offset = -75, .tint = {.a = 0.5f}, .dimming = 0.6f},
      {.change = "the header moves as the list does",
       .offset = -72,
       .tint = {.a = 0.5f},
       .dimming = 0.6f,
       .headerShift = 30,
       .isFromPicture = false},
      {.change = "up a pixel below the header moved", .offset = -66, .dimming = 0.6f, .headerShift = 30},
      {.change = "the badge over it goes", .offset = -81, .hasBadge = false},
      {.change = "further than the window is high", .offset = 1998, .hasBadge = false, .isFromPicture = false},
      {.change = "back in steps", .offset = 1938, .hasBadge = false},
      {.change = "and down", .offset = 1944, .hasBadge = false},
      // Rows far apart, each drawn again where it is, and the rows between them kept.
      farApart("rows above and below the window change as nothing shown does", 1944),
      farApart("down, the upper one coming in", 1644),
      {.change = "up a little as both change back", .offset = 1704, .hasBadge = false},
      {.change = "a row below the window changes as nothing shown does",
       .offset = 1944,
       .tint = {.a = 0.5f},
       .hasBadge = false,
       .tintedRow = 13},
      // Fifty pixels a step, of the 116 drawn ahead below the window.
      {.change = "it comes in", .offset = 2244, .tint = {.a = 0.5f}, .hasBadge = false, .tintedRow = 13},
      {.change = "on within what is drawn", .offset = 2544, .hasBadge = false},
      {.change = "on past it", .offset = 2844, .hasBadge = false},
      {.change = "back into the rows kept above", .offset = 2544, .hasBadge = false},
      {.change = "and on", .offset = 2844, .hasBadge = false},
      {.change = "past the last row", .offset = 3444, .hasBadge = false},
  };
  int owner = 0;
  DrawList list;
  bool isReaching = false;
  bool isHeaded = false;
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, {{-500, -300}, {500, -100}}, {}, {.color = Color::Rgb(Green)});
    list.AddRect({}, Rect::Screen(), {}, {.color = {0, 0, 0, frame.dimming}});
    // Over the window's top rows, translucent in parts.
    if (isHeaded) {
      list.AddRect({}, {{-450 + frame.headerShift, 400}, {450 + frame.headerShift, 750}}, {{0, 0}, {1, 1}},
                   {.texture = stripes.texture.get()});
    }
    list.SetLayer(DrawList::Layer{
        .owner = &owner, .offset = {0, frame.offset}, .window = Window, .reach = isReaching ? Reach : Rect{}});
    list.SetClipping(isReaching ? Clipping{.scissor = Reach, .shown = Window} : Clipping{.scissor = Window});
    for (int row = 0; row < 16; ++row) {
      const float top = 600 - row * Row + frame.offset;
      const Rect rect{{-380 + row * 7, top - Row + 30}, {380, top}};
      // Every other row is a card, with a translucent badge on it, every other card with a rim; the tinted one is not
      // opaque while tinted.
      const bool isCard = row % 2 == 1;
      list.AddRect({}, rect, {{0, 0}, {1, 1}},
                   {.texture = (isCard ? (row % 4 == 1 ? card : wholeCard) : stripes).texture.get(),
                    .color = row == frame.tintedRow || row == frame.alsoTintedRow ? frame.tint : Color{}});
      if (isCard) {
        list.AddRect({}, {rect.min + Vec2(40, 40), rect.min + Vec2(200, 120)}, {{0, 0}, {1, 1}},
                     {.texture = stripes.texture.get()});
      }
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
    if (frame.hasBadge) list.AddSprite({}, badge, {{-100, 500}, {100, 700}}, {});
  };
  std::optional<Renderer> renderer;
  const auto expectAsDrawnWhole = [&] {
    const Bitmap shown = renderer->Read(Size.x, Size.y);
    const Bitmap whole = renderer->Capture(list, Size.x, Size.y);
    // Blending into the picture first may round on the way.
    EXPECT_LE(WorstChannel(shown, whole), 2);
  };
  for (const auto [reaches, headed] : {std::pair(false, false), {true, false}, {true, true}}) {
    SCOPED_TRACE(reaches ? "listed beyond the window" : "listed within the window");
    SCOPED_TRACE(headed ? "below a header" : "right over the dimming");
    isReaching = reaches;
    isHeaded = headed;
    renderer.emplace();
    build({.change = "first", .offset = 0});
    renderer->Draw(list, Size.x, Size.y);
    expectAsDrawnWhole();
    for (const Frame& frame : frames) {
      SCOPED_TRACE(frame.change);
      build(frame);
      const std::vector<SurfaceArea> drawn = renderer->DrawChanges(list, Size.x, Size.y);
      expectAsDrawnWhole();
      // What changed within the window, the rows between the cards among it, is drawn from the picture in one part.
      if (frame.isFromPicture) {
        EXPECT_LE(std::ranges::count_if(drawn,
                                        [&](const SurfaceArea& area) {
                                          return area.origin.y >= std::floor(box.ToSurface(Window.min).y) &&
                                                 area.origin.y + area.size.y <= std::ceil(box.ToSurface(Window.max).y);
                                        }),
                  1);
      }
    }
    // A surface that lost what it showed is drawn all over, the layer from its picture.
    renderer->Forget();
    build({.change = "up after a swap", .offset = 1968, .hasBadge = false});
    renderer->DrawChanges(list, Size.x, Size.y);
    expectAsDrawnWhole();
  }
}

// Over a white screen dimmed by half: a dragged list's layer at the offset, its window of the screen's height listed as
// far again beyond it, and its rows of stripes from `firstTop` down, as far as they reach; left open for more quads.
constexpr Rect DraggedWindow{{-500, -960}, {500, 960}};

void OpenDraggedList(DrawList& list, const int& owner, float offset, const Sprite& stripes, float firstTop) {
  constexpr Rect Reach{{-500, -1920}, {500, 1920}};
  list.Clear();
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
  list.AddRect({}, Rect::Screen(), {}, {.color = {0, 0, 0, 0.5f}});
  list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, offset}, .window = DraggedWindow, .reach = Reach});
  list.SetClipping(Clipping{.scissor = Reach, .shown = DraggedWindow});
  for (int row = 0; row < 40; ++row) {
    const float top = firstTop - static_cast<float>(row) * 220 + offset;
    if (top - 200 >= Reach.max.y || top <= Reach.min.y) continue;
    list.AddRect({}, {{-480 + static_cast<float>(row % 5) * 30, top - 200}, {480, top}}, {{0, 0}, {1, 1}},
                 {.texture = stripes.texture.get(), .color = row % 3 ? Color{} : Color{.a = 0.5f}});
  }
}

// A pass drawn ahead is one that the next frame waits for, and a software driver wakes all its threads for it however
// few rows it draws: beside each frame's own pass where frames are shown whole, and the only one where a frame
// composes the list's window. A slow drag of a standing list draws the rows that it brings in ahead only every few
// frames, not after each, on both paths, and each frame shows what the whole list would, the way back too. Where a
// frame composes, the frame after a pass reads back the rows that the pass brought in, so those passes come once a
// quarter of the rows beyond the window are used up, not half: half made one frame of the shop's first drag take
// three times what the others did.
TEST(Presenting, DrawsTheRowsASlowDragBringsInAheadEveryFewFrames) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  // Six units of the screen to a pixel: a window of 320 rows, listed 160 rows beyond it at each end.
  constexpr glm::ivec2 Size{180, 320};
  constexpr int FramesEachWay = 60;
  constexpr int RowsBeyond = 160;
  for (const bool isWhole : {true, false}) {
    SCOPED_TRACE(isWhole ? "whole frames" : "frames in parts");
    int owner = 0;
    DrawList list;
    Renderer renderer;
    if (isWhole) renderer.ShowWholeFrames();
    const auto build = [&](float offset) {
      OpenDraggedList(list, owner, offset, stripes, 700);
      list.SetLayer(std::nullopt);
      list.SetClipping({});
    };
    int passesAhead = 0;
    int mostRowsRead = 0;
    // As a window shows them: one that swaps whole frames keeps nothing of the frame before. Each frame shown is
    // followed by the pass after it.
    const auto present = [&](float offset) {
      build(offset);
      if (renderer.DrawChanges(list, Size.x, Size.y).empty()) return;
      mostRowsRead = std::max(mostRowsRead, renderer.LayerRowsRead());
      ASSERT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2)
          << "at " << offset;
      if (isWhole) renderer.Forget();
      renderer.DrawAhead(list, Size.x, Size.y);
      passesAhead += renderer.RowsDrawnAhead() > 0 ? 1 : 0;
    };
    build(0);
    renderer.Draw(list, Size.x, Size.y);
    if (isWhole) renderer.Forget();
    // It stands until its picture is drawn, and then moves by four rows a frame.
    for (int frame = 0; frame < 40; ++frame) present(0);
    float offset = 0;
    passesAhead = 0;
    mostRowsRead = 0;
    for (const int direction : {1, -1}) {
      for (int frame = 0; frame < FramesEachWay; ++frame) present(offset += static_cast<float>(direction * 24));
    }
    EXPECT_GT(passesAhead, 0);
    // A half of the rows beyond at a time on whole frames, a quarter in parts, where each frame drew its own.
    EXPECT_LE(passesAhead, (isWhole ? 2 : 4) * FramesEachWay / 10);
    // A quarter of the rows beyond and a frame's move read back at most, well under the half.
    if (!isWhole) EXPECT_LE(mostRowsRead, RowsBeyond / 3) << "rows read back in one frame of the drag";
  }
}

// Where frames are shown whole, a frame that changes only a part of the surface, as a ticking countdown over a town,
// draws that part alone into a picture of the frame on show and copies it whole to the surface, whose swap left
// nothing of the frame before; the first such frame, one after a change of about all of the surface and one after
// frames stopped for a while draw it all over, but not the next tick of a countdown that changes once a second,
// which comes as long after the frame before it, or a little longer after frames that changed nothing, as a still
// screen shows between. Frames shown in parts copy nothing. Every frame shows what the whole list would, pixel for
// pixel.
TEST(Presenting, DrawsOnlyWhatChangedIntoTheFrameOnShowWhereFramesAreShownWhole) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr glm::ivec2 Size{180, 320};
  constexpr std::chrono::milliseconds Unlisted(300);
  const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto clearColor = reinterpret_cast<decltype(&glClearColor)>(find("glClearColor"));
  const auto clear = reinterpret_cast<decltype(&glClear)>(find("glClear"));
  const auto disable = reinterpret_cast<decltype(&glDisable)>(find("glDisable"));
  const auto getFloatv = reinterpret_cast<decltype(&glGetFloatv)>(find("glGetFloatv"));
  const std::vector<Sprite> tiles{Solid(Red), Solid(Green), Solid(Blue), Solid(White), Stripes()};
  struct Frame {
    const char* change;
    Color backdrop = Color::Rgb(Black);
    Color countdown = Color::Rgb(Red);
    // Drawn all over where frames are shown whole.
    bool isAllOver = false;
    // A change of about all of the surface: drawn all over on both paths, and on the surface itself.
    bool isWholeChange = false;
    bool isPaused = false;
    // As long after the frame before, with no frame between.
    bool isLate = false;
    // A little longer after the frame before than a closed screen's pictures stay, with frames between that changed
    // nothing.
    bool isAfterStillFrames = false;
  };
  const std::vector<Frame> frames{
      {.change = "the countdown ticks", .countdown = Color::Rgb(Green), .isAllOver = true},
      {.change = "and again", .countdown = Color::Rgb(Blue)},
      {.change = "and again", .countdown = {1, 1, 0, 0.5f}},
      {.change = "the backdrop changes", .backdrop = Color::Rgb(Blue), .isWholeChange = true},
      {.change = "the countdown ticks after it",
       .backdrop = Color::Rgb(Blue),
       .countdown = Color::Rgb(Green),
       .isAllOver = true},
      {.change = "and again", .backdrop = Color::Rgb(Blue), .countdown = Color::Rgb(Blue)},
      {.change = "the next tick, as long after",
       .backdrop = Color::Rgb(Blue),
       .countdown = Color::Rgb(Green),
       .isLate = true},
      {.change = "the next tick, a little later after still frames",
       .backdrop = Color::Rgb(Blue),
       .countdown = Color::Rgb(Blue),
       .isAfterStillFrames = true},
      {.change = "after frames stopped", .backdrop = Color::Rgb(Blue), .isAllOver = true, .isPaused = true},
  };
  const auto build = [&](DrawList& list, const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = frame.backdrop});
    for (size_t i = 0; i < tiles.size(); ++i) {
      const float low = -900 + static_cast<float>(i) * 300;
      list.AddSprite({}, tiles[i], {{-400, low}, {400, low + 250}}, {});
    }
    list.AddRect({}, {{300, 700}, {500, 800}}, {}, {.color = frame.countdown});
  };
  for (const bool isWhole : {true, false}) {
    SCOPED_TRACE(isWhole ? "whole frames" : "parts");
    Renderer renderer(Unlisted);
    if (isWhole) renderer.ShowWholeFrames();
    DrawList list;
    // As a swap leaves the surface: nothing of the frame on show.
    const auto shown = [&] {
      if (!isWhole) return;
      renderer.Forget();
      std::array<GLfloat, 4> kept{};
      getFloatv(GL_COLOR_CLEAR_VALUE, kept.data());
      disable(GL_SCISSOR_TEST);
      clearColor(1, 0, 1, 1);
      clear(GL_COLOR_BUFFER_BIT);
      clearColor(kept[0], kept[1], kept[2], kept[3]);
    };
    build(list, {.change = "first"});
    renderer.Draw(list, Size.x, Size.y);
    const int allOver = renderer.SurfaceDraws();
    shown();
    for (const Frame& frame : frames) {
      SCOPED_TRACE(frame.change);
      if (frame.isLate) std::this_thread::sleep_for(Unlisted + std::chrono::milliseconds(100));
      if (frame.isAfterStillFrames) {
        ASSERT_TRUE(renderer.DrawChanges(list, Size.x, Size.y).empty());
        ASSERT_TRUE(renderer.DrawChanges(list, Size.x, Size.y).empty());
        std::this_thread::sleep_for(Unlisted + std::chrono::milliseconds(50));
      }
      if (frame.isPaused) std::this_thread::sleep_for(2 * Unlisted + std::chrono::milliseconds(100));
      if (frame.isPaused) {
        ASSERT_TRUE(renderer.DrawChanges(list, Size.x, Size.y).empty());
        ASSERT_TRUE(renderer.DrawChanges(list, Size.x, Size.y).empty());
      }
      build(list, frame);
      ASSERT_FALSE(renderer.DrawChanges(list, Size.x, Size.y).empty());
      const bool isDrawnAllOver = frame.isWholeChange || (isWhole && frame.isAllOver);
      EXPECT_EQ(renderer.SurfaceDraws() == allOver, isDrawnAllOver) << renderer.SurfaceDraws() << " of " << allOver;
      EXPECT_EQ(renderer.FramesCopied(), isWhole && !frame.isWholeChange ? 1 : 0);
      EXPECT_EQ(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 0);
      shown();
    }
  }
}

// A list that changes as it is dragged, as a step's bar fills on the season's road, has the rows that the drag brings
// in beyond its window drawn into its picture in the frames that draw the change: no frame draws all of the rows
// between the window and the reach's edge as the window would show them, nor the whole picture again as the drag goes
// on from the frame that made it, and every frame, the way back too, shows what the whole list would. One dragged as
// it stands draws none in the frames that move it, however busy the driver's threads, but where a drag outruns the
// rows beyond the window, the rows that the window comes to: what a move leaves undrawn beyond the window is drawn
// once the frame is on show.
TEST(Presenting, DrawsTheRowsADragBringsInWithTheChangesOfItsFrames) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  // Six units of the screen to a pixel: a window of 320 rows, listed 160 rows beyond it at each end.
  constexpr glm::ivec2 Size{180, 320};
  constexpr int RowsBeyond = 160;
  // In the list, and standing on the screen as it moves: 60 units high, over 12 rows and a pixel more at each side.
  constexpr Rect Bar{{-300, -30}, {300, 30}};
  constexpr int BarRows = 14;
  int owner = 0;
  DrawList list;
  const auto build = [&](float offset, bool hasBar) {
    OpenDraggedList(list, owner, offset, stripes, 700);
    if (hasBar) list.AddRect({}, Bar, {}, {.color = Color::Rgb(Red)});
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  for (const bool hasBar : {true, false}) {
    for (const int step : {12, 60, 200}) {
      SCOPED_TRACE(fmt::format("{} pixels a frame, {}", step, hasBar ? "the bar changing" : "standing"));
      Renderer renderer;
      build(0, hasBar);
      renderer.Draw(list, Size.x, Size.y);
      // Its picture is made once its window has stood for a frame, as the drag begins: all of it once that frame,
      // which draws the list on the surface, is on show.
      float offset = 0;
      for (int frame = 0; frame < 2; ++frame) {
        build(offset += 6, hasBar);
        renderer.DrawChanges(list, Size.x, Size.y);
        if (frame == 1) ASSERT_EQ(renderer.LayerRowsDrawn(), 0);
        renderer.DrawAhead(list, Size.x, Size.y);
      }
      // The bar where it was and where it is, and the rows brought in; or only those that the window comes to.
      const int mostRows = hasBar ? 2 * BarRows + step : std::max(step - RowsBeyond, 0);
      for (const int direction : {1, -1}) {
        for (int frame = 0; frame < 1200 / step; ++frame) {
          offset += static_cast<float>(direction * step * 6);
          build(offset, hasBar);
          renderer.DrawChanges(list, Size.x, Size.y);
          ASSERT_LE(renderer.LayerRowsDrawn(), mostRows) << "at " << offset;
          if (frame % 4 == 0) {
            ASSERT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2)
                << "at " << offset;
          }
          renderer.DrawAhead(list, Size.x, Size.y);
        }
      }
    }
  }
}

// A list that moves past all that its picture holds in one frame, as one whose frames were held for their pictures
// while it scrolled on, has its picture drawn afresh once the frame is on show: that frame draws the list on the
// surface rather than wait for a pass of the window's rows, and the frames after it draw from the picture again.
TEST(Presenting, DrawsAListThatJumpedPastItsPictureAfreshOnceTheFrameIsShown) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  constexpr glm::ivec2 Size{180, 320};
  int owner = 0;
  DrawList list;
  const auto build = [&](float offset) {
    OpenDraggedList(list, owner, offset, stripes, 700);
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  Renderer renderer;
  build(0);
  renderer.Draw(list, Size.x, Size.y);
  float offset = 0;
  const auto present = [&](float by) {
    build(offset += by);
    renderer.DrawChanges(list, Size.x, Size.y);
    const int drawn = renderer.LayerRowsDrawn();
    EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2)
        << "at " << offset;
    renderer.DrawAhead(list, Size.x, Size.y);
    return drawn;
  };
  for (int frame = 0; frame < 3; ++frame) present(6);
  // 800 rows at once, past the 640 of the list's reach.
  EXPECT_EQ(present(4800), 0);
  EXPECT_GT(renderer.RowsDrawnAhead(), 0);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(present(6), 0);
}

// A list whose items beyond its window change as it is dragged, as those that a recycling list makes ahead of a drag
// animate, draws them into its picture once the frame is on show, not in the frame, whose window does not show them:
// such a frame draws no rows, and every frame, as the changing item comes into the window too, shows what the whole
// list would.
TEST(Presenting, DrawsWhatChangesBeyondAListsWindowOnceTheFrameIsShown) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  // Six units of the screen to a pixel: a window of 320 rows, listed 160 rows beyond it at each end.
  constexpr glm::ivec2 Size{180, 320};
  // In the list, 60 rows above the window's top as it starts.
  constexpr Rect Badge{{-300, 1320}, {300, 1380}};
  int owner = 0;
  DrawList list;
  const auto build = [&](float offset, int frame) {
    OpenDraggedList(list, owner, offset, stripes, 1700);
    list.AddRect({}, {Badge.min + Vec2(0, offset), Badge.max + Vec2(0, offset)}, {},
                 {.color = Color::Rgb(frame % 2 ? Red : Blue)});
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  Renderer renderer;
  build(0, 0);
  renderer.Draw(list, Size.x, Size.y);
  float offset = 0;
  int framesBeyond = 0;
  // Down by 12 rows a frame: the badge comes into the window in the sixth.
  for (int frame = 1; frame < 24; ++frame) {
    offset -= frame < 3 ? 6 : 72;
    build(offset, frame);
    renderer.DrawChanges(list, Size.x, Size.y);
    if (frame >= 3 && Badge.min.y + offset > DraggedWindow.max.y + 6) {
      ++framesBeyond;
      EXPECT_EQ(renderer.LayerRowsDrawn(), 0) << "at " << offset;
    }
    EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2)
        << "at " << offset;
    renderer.DrawAhead(list, Size.x, Size.y);
  }
  EXPECT_GE(framesBeyond, 3);
}

// The art of a row that lies just beyond a list's reach, as a cell's below the shop's window, is decoded on a thread of
// its own and handed over while the list stands: the frames of the drag that brings it in decode none of it, and show
// it as the whole list would.
TEST(Presenting, HasTheArtOfRowsJustBeyondAListsReachReadyBeforeADragBringsThemIn) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  const std::thread::id game = std::this_thread::get_id();
  std::atomic<int> decodes = 0;
  std::atomic<int> decodesOnTheGamesThread = 0;
  const auto art = std::make_shared<Texture>(100, 100, [&] {
    ++decodes;
    if (std::this_thread::get_id() == game) ++decodesOnTheGamesThread;
    Bitmap red = Bitmap::Blank(100, 100);
    for (size_t i = 0; i < red.pixels.size(); ++i) red.pixels[i] = i % 4 == 0 || i % 4 == 3 ? 255 : 0;
    return red;
  });
  constexpr glm::ivec2 Size{180, 320};
  // 580 units below the reach's end and 1,540 below the window's as the list opens; a far one, two windows further
  // down, is not decoded.
  constexpr Rect Cell{{-300, -2700}, {300, -2500}};
  constexpr float Far = 2 * 1920;
  std::atomic<int> farDecodes = 0;
  const auto farArt = std::make_shared<Texture>(100, 100, [&] {
    ++farDecodes;
    return Bitmap::Blank(100, 100);
  });
  int owner = 0;
  DrawList list;
  const auto build = [&](float offset) {
    OpenDraggedList(list, owner, offset, stripes, 1700);
    list.AddRect({}, {Cell.min + Vec2(0, offset), Cell.max + Vec2(0, offset)}, {{0, 0}, {1, 1}},
                 {.texture = art.get()});
    list.AddRect({}, {Cell.min + Vec2(0, offset - Far), Cell.max + Vec2(0, offset - Far)}, {{0, 0}, {1, 1}},
                 {.texture = farArt.get()});
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  Renderer renderer;
  build(0);
  renderer.Draw(list, Size.x, Size.y);
  renderer.DrawAhead(list, Size.x, Size.y);
  for (int frame = 0; frame < 500 && !art->uploaded; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    renderer.DrawChanges(list, Size.x, Size.y);
    renderer.DrawAhead(list, Size.x, Size.y);
  }
  EXPECT_TRUE(art->uploaded) << "not handed over while the list stood";
  // Up by 12 rows a frame, until the cell is well inside the window.
  for (float offset = 72; offset <= 1900; offset += 72) {
    build(offset);
    renderer.DrawChanges(list, Size.x, Size.y);
    EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2)
        << "at " << offset;
    renderer.DrawAhead(list, Size.x, Size.y);
  }
  EXPECT_EQ(decodesOnTheGamesThread, 0);
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(farDecodes, 0);
}

// Nor is the art of a row that a list showed, and that now lies just beyond its reach, given back while no frame draws
// it, as the shop's cells that are shown as it opens and left below its window once it has settled: a drag that brings
// it back draws it without decoding it again.
TEST(Presenting, KeepsTheArtOfRowsJustBeyondAListsReachForTheDragThatBringsThemBack) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  std::atomic<int> decodes = 0;
  const auto art = std::make_shared<Texture>(100, 100, [&] {
    ++decodes;
    return Bitmap::Blank(100, 100);
  });
  constexpr glm::ivec2 Size{180, 320};
  // In the window as the list opens; 580 units beyond the reach's end once the list has moved 2,120 down.
  constexpr Rect Cell{{-300, -200}, {300, 0}};
  constexpr float Settled = -2120;
  int owner = 0;
  DrawList list;
  const auto build = [&](float offset) {
    OpenDraggedList(list, owner, offset, stripes, 1700);
    list.AddRect({}, {Cell.min + Vec2(0, offset), Cell.max + Vec2(0, offset)}, {{0, 0}, {1, 1}},
                 {.texture = art.get(), .color = Color::Rgb(Green)});
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  constexpr std::chrono::milliseconds Unlisted(20);
  Renderer renderer(Unlisted);
  build(0);
  renderer.Draw(list, Size.x, Size.y);
  build(Settled);
  const auto stood = std::chrono::steady_clock::now();
  for (int frame = 0; frame <= Renderer::UnlistedFrames || std::chrono::steady_clock::now() - stood < 4 * Unlisted;
       ++frame) {
    renderer.DrawChanges(list, Size.x, Size.y);
    renderer.DrawAhead(list, Size.x, Size.y);
  }
  for (float offset = Settled + 72; offset <= 0; offset += 72) {
    build(offset);
    renderer.DrawChanges(list, Size.x, Size.y);
    renderer.DrawAhead(list, Size.x, Size.y);
  }
  EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2);
  EXPECT_EQ(decodes, 1);
}

// A list with nothing below it that covers the screen draws its picture on the surface without copying it: each frame
// that draws rows into the picture waits for the driver to end that pass, and the wait is timed as the frame's own.
TEST(Presenting, TimesTheWaitForAPassIntoAListsPictureThatIsNotCopied) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  constexpr glm::ivec2 Size{180, 320};
  constexpr Rect ListWindow{{-500, -700}, {500, 700}};
  int owner = 0;
  DrawList list;
  struct Frame {
    const char* change;
    float offset = 0;
    Color tint{};
  };
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, frame.offset}, .window = ListWindow});
    list.SetClipping(Clipping{.scissor = ListWindow});
    for (int row = 0; row < 12; ++row) {
      const float top = 700 - row * 200 + frame.offset;
      if (top - 180 >= ListWindow.max.y || top <= ListWindow.min.y) continue;
      list.AddRect({}, {{-500, top - 180}, {500, top}}, {{0, 0}, {1, 1}},
                   {.texture = stripes.texture.get(), .color = row == 2 ? frame.tint : Color{}});
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  const std::vector<Frame> frames{
      {.change = "the list stands, and its picture is drawn"},
      {.change = "it moves within what is drawn", .offset = 12},
      {.change = "a row changes", .offset = 12, .tint = {.a = 0.5f}},
      {.change = "it moves on", .offset = 24, .tint = {.a = 0.5f}},
  };
  Renderer renderer;
  build(frames.front());
  renderer.Draw(list, Size.x, Size.y);
  int passes = 0;
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.change);
    build(frame);
    renderer.DrawChanges(list, Size.x, Size.y);
    passes += renderer.LayerRowsDrawn() > 0 ? 1 : 0;
    EXPECT_EQ(renderer.ComposedTime().count(), 0);
    EXPECT_EQ(renderer.ReadBackTime().count() > 0, renderer.LayerRowsDrawn() > 0);
  }
  // The picture drawn as it stands, and the changed row.
  EXPECT_EQ(passes, 2);
  EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2);
}

// Where frames are held for their pictures, one that would wait for the pass drawn ahead into a dragged list's picture
// is held as well, showing the frame before: the game's thread does not wait for the driver. The frame after the pass
// shows the list as it is, and so does every frame of the drag. The test, not the driver's threads, says when each
// pass ends.
TEST(Presenting, HoldsAFrameRatherThanWaitForThePassDrawnAheadIntoAListsPicture) {
  Window window("Test", Window::Mode::Offscreen);
  const Sprite stripes = Stripes();
  constexpr glm::ivec2 Size{180, 320};
  int owner = 0;
  const auto build = [&](DrawList& list, float offset) {
    OpenDraggedList(list, owner, offset, stripes, 700);
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  Renderer renderer;
  renderer.HoldFramesForTextures(Renderer::LongestHold);
  bool hasEnded = false;
  renderer.WatchPassesAheadWith([&] { return hasEnded; });
  DrawList list;
  float offset = 0;
  build(list, offset);
  renderer.Draw(list, Size.x, Size.y);
  int passesAhead = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const Bitmap shown = renderer.Read(Size.x, Size.y);
    build(list, offset -= 72);
    const bool isPassAhead = renderer.RowsDrawnAhead() > 0;
    passesAhead += isPassAhead ? 1 : 0;
    if (isPassAhead) {
      hasEnded = false;
      for (int held = 0; held < 3; ++held) {
        ASSERT_TRUE(renderer.DrawChanges(list, Size.x, Size.y).empty()) << "at " << offset;
        ASSERT_TRUE(renderer.IsHoldingFrame()) << "at " << offset;
      }
      ASSERT_EQ(renderer.Read(Size.x, Size.y).pixels, shown.pixels) << "at " << offset;
    }
    hasEnded = true;
    renderer.DrawChanges(list, Size.x, Size.y);
    ASSERT_FALSE(renderer.IsHoldingFrame()) << "at " << offset;
    ASSERT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2)
        << "at " << offset;
    renderer.DrawAhead(list, Size.x, Size.y);
  }
  EXPECT_GT(passesAhead, 0);
}

// Without a test's say, the driver's fence tells whether the pass drawn ahead is still running: a frame asked for while
// it runs is held, and once the driver has finished all that it was asked for, the frame draws the list as it is. The
// pass is made longer, in veils laid over the list's rows, until the renderer is seen to find the driver still drawing
// it; how soon it ends is never asked. The software driver draws on threads of its own, as many as the cores that it
// finds, but on the caller's alone where it finds one, and then ends each pass before it returns: it is told to draw on
// two as it starts, in a process of its own, so that there is a pass to find on every machine.
TEST(Presenting, HoldsAFrameWhileTheDriversFenceSaysThePassDrawnAheadRuns) {
  Testing::CheckInAProcessOfTheirOwn([] {
    setenv("LP_NUM_THREADS", "2", 1);
    Window window("Test", Window::Mode::Offscreen);
    const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    const std::string_view version =
        reinterpret_cast<const char*>(reinterpret_cast<decltype(&glGetString)>(find("glGetString"))(GL_VERSION));
    ASSERT_GE(version, "OpenGL ES 3") << "The driver has no fences.";
    const auto finish = reinterpret_cast<decltype(&glFinish)>(find("glFinish"));
    const Sprite stripes = Stripes();
    constexpr glm::ivec2 Size{180, 320};
    int owner = 0;
    const auto build = [&](DrawList& list, float offset, int veils) {
      OpenDraggedList(list, owner, offset, stripes, 700);
      for (int row = 0; row < 40; ++row) {
        const float top = 700 - static_cast<float>(row) * 220 + offset;
        for (int veil = 0; veil < veils; ++veil) {
          list.AddRect({}, {{-480, top - 200}, {480, top}}, {}, {.color = {0.2f, 0.4f, 0.6f, 0.01f}});
        }
      }
      list.SetLayer(std::nullopt);
      list.SetClipping({});
    };
    bool isSeenHeld = false;
    for (int veils = 16; veils <= 1024 && !isSeenHeld; veils *= 2) {
      SCOPED_TRACE(fmt::format("{} veils", veils));
      Renderer renderer;
      renderer.HoldFramesForTextures(Renderer::LongestHold);
      DrawList list;
      build(list, 0, veils);
      renderer.Draw(list, Size.x, Size.y);
      // Dragged until a pass is drawn ahead.
      float offset = 0;
      for (int frame = 0; frame < 12 && renderer.RowsDrawnAhead() == 0; ++frame) {
        build(list, offset -= 72, veils);
        renderer.DrawChanges(list, Size.x, Size.y);
        renderer.DrawAhead(list, Size.x, Size.y);
      }
      ASSERT_GT(renderer.RowsDrawnAhead(), 0);
      isSeenHeld = renderer.DrawChanges(list, Size.x, Size.y).empty() && renderer.IsHoldingFrame();
      finish();
      renderer.DrawChanges(list, Size.x, Size.y);
      ASSERT_FALSE(renderer.IsHoldingFrame());
      ASSERT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2);
    }
    EXPECT_TRUE(isSeenHeld);
  });
}

// The longest side of any texture that the context now holds, or none where the driver cannot tell.
std::optional<int> LongestTextureSide() {
  const auto find = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto isTexture = reinterpret_cast<decltype(&glIsTexture)>(find("glIsTexture"));
  const auto bindTexture = reinterpret_cast<decltype(&glBindTexture)>(find("glBindTexture"));
  const auto getString = reinterpret_cast<decltype(&glGetString)>(find("glGetString"));
  using LevelParameter = void (*)(GLenum, GLint, GLenum, GLint*);
  const auto getLevelParameter = reinterpret_cast<LevelParameter>(find("glGetTexLevelParameteriv"));
  // Sizes are asked for from OpenGL ES 3.1 on.
  const std::string_view version = reinterpret_cast<const char*>(getString(GL_VERSION));
  if (!getLevelParameter || version < "OpenGL ES 3.1") return std::nullopt;
  constexpr GLenum Width = 0x1000;
  constexpr GLenum Height = 0x1001;
  int longest = 0;
  for (GLuint name = 1; name < 4096; ++name) {
    if (!isTexture(name)) continue;
    bindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    GLint height = 0;
    getLevelParameter(GL_TEXTURE_2D, 0, Width, &width);
    getLevelParameter(GL_TEXTURE_2D, 0, Height, &height);
    longest = std::max({longest, width, height});
  }
  bindTexture(GL_TEXTURE_2D, 0);
  return longest;
}

// Over a town drawn into the list: its dimming, of the given opacity, a header between the dimming and a scrolled list,
// and the list's rows of stripes, from `left` across, as far as they show in its window.
void AddDimmedList(DrawList& list, const int& owner, float offset, const Sprite& stripes, float dimming,
                   float left = -500, const Rect& ListWindow = {{-540, -700}, {540, 700}}) {
  list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, dimming}});
  list.AddRect({}, {{-540, 750}, {540, 960}}, {}, {.color = {0.4f, 0.2f, 0.6f, 0.8f}});
  list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, offset}, .window = ListWindow});
  list.SetClipping(Clipping{.scissor = ListWindow});
  for (int row = 0; row < 12; ++row) {
    const float top = 700 - row * 200 + offset;
    if (top - 180 >= ListWindow.max.y || top <= ListWindow.min.y) continue;
    list.AddRect({}, {{left, top - 180}, {500, top}}, {{0, 0}, {1, 1}}, {.texture = stripes.texture.get()});
  }
  list.SetLayer(std::nullopt);
  list.SetClipping({});
}

// A dimmed list's frames drawn in a window, each held to the whole list drawn afresh.
class PresentingADimmedList : public testing::Test {
 protected:
  static constexpr glm::ivec2 Size{180, 320};

  // Draws a list over a dimmed screen, as `add` lists it and what lies over it at each offset, by a renderer that
  // composes no more than so many pixels a frame, as it moves by whole pixels of the surface, six units of the screen:
  // once what lies over the window has stood still for a frame and the list's picture has been read back, each move
  // composes. Each frame still shows what the whole list would.
  // Where `mostParts` is given, each frame that composes does so in no more parts than that.
  void ComposesEachMove(int64_t mostComposed, const std::function<void(float offset)>& add,
                        std::optional<int> mostParts = std::nullopt) {
    Renderer capped(Renderer::UnlistedTime, Renderer::ThinAfter, 0, mostComposed);
    struct Frame {
      const char* change;
      float offset = 0;
      std::optional<int> draws;
    };
    const std::vector<Frame> frames{
        {.change = "still"},
        {.change = "a pixel up", .offset = 6},
        {.change = "four more", .offset = 30},
        {.change = "up past a row", .offset = 90, .draws = 0},
        {.change = "down below where it began", .offset = -24, .draws = 0},
        {.change = "back up a pixel", .offset = -18, .draws = 0},
    };
    const auto build = [&](const Frame& frame) {
      list.Clear();
      list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
      list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
      add(frame.offset);
    };
    DrawEachAsTheWhole(capped, list, Size, frames, build, [&](const Frame& frame, const std::vector<SurfaceArea>&) {
      if (frame.draws) EXPECT_EQ(capped.SurfaceDraws(), *frame.draws);
      if (frame.draws && mostParts) {
        EXPECT_GT(capped.ComposedParts(), 0);
        EXPECT_LE(capped.ComposedParts(), *mostParts);
      }
    });
  }

  // A list of rows over the dimmed town, at an offset, as far as they show in its window: rows of stripes, or of plain
  // colours of the given opacity, with a countdown of the town below the dimming, beside the list, of the given colour,
  // and a title over the window's top rows of the given tint, where those are given. Its third row may shine, lighter,
  // and it may lie over nothing at all, neither the town nor the dimming, but for the countdown beside it.
  struct RowsLook {
    float offset = 0;
    float shade = 1;
    std::optional<Color> countdown;
    bool isStriped = false;
    bool isTitled = false;
    Color titleTint{};
    bool isShining = false;
    bool isDimmed = true;
  };
  void BuildRows(const RowsLook& look) {
    constexpr Rect ListWindow{{-540, -700}, {540, 700}};
    list.Clear();
    if (look.isDimmed) list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    if (look.countdown) list.AddRect({}, {{-500, 750}, {-300, 850}}, {}, {.color = *look.countdown});
    if (look.isDimmed) list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
    list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, look.offset}, .window = ListWindow});
    list.SetClipping(Clipping{.scissor = ListWindow});
    for (int row = 0; row < 12; ++row) {
      const float top = 700 - static_cast<float>(row) * 200 + look.offset;
      if (top - 180 >= ListWindow.max.y || top <= ListWindow.min.y) continue;
      const float light = look.isShining && row == 2 ? 0.4f : 0;
      if (look.isStriped) {
        list.AddRect({}, {{-500, top - 180}, {500, top}}, {{0, 0}, {1, 1}}, {.texture = stripes.texture.get()});
      } else {
        list.AddRect({}, {{-500, top - 180}, {500, top}}, {},
                     {.color = {0.2f + light, 0.4f + light, row % 2 ? 0.9f : 0.3f, 0.5f * look.shade}});
      }
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
    if (look.isTitled) {
      list.AddRect({}, {{-200, 600}, {200, 680}}, {{0, 0}, {1, 1}},
                   {.texture = stripes.texture.get(), .color = look.titleTint});
    }
  }
  // Draws the list as it opens and its shading comes in, each frame shown as `shown` has it.
  template <class Shown>
  void ShadeListIn(Renderer& renderer, const Shown& shown) {
    BuildShadedList(0, 0, Color::Rgb(Red));
    renderer.Draw(list, Size.x, Size.y);
    shown();
    for (const float shade : {0.3f, 0.6f, 1.f}) {
      BuildShadedList(0, shade, Color::Rgb(Red));
      renderer.DrawChanges(list, Size.x, Size.y);
      shown();
    }
  }

  void BuildShadedList(float offset, float shade, Color countdown) {
    BuildRows({.offset = offset, .shade = shade, .countdown = countdown, .isTitled = true});
  }

  Window window{"Test", Window::Mode::Offscreen};
  const Sprite stripes = Stripes();
  Renderer renderer;
  int owner = 0;
  DrawList list;
};

// Below a dimmed screen whose list scrolls, as the shop lies over a town whose countdowns tick and icons sparkle,
// quads that change in their places leave the picture kept below the dimming stale where they changed: what is
// shown stays what the whole list draws, whether the list stands or moves meanwhile, and whether the change lies
// beside the list's window, below it or across its edge. The list lists only the rows that its window shows, so that
// rows come and go as it moves, also in a frame where something below the dimming changes: the frame draws no more
// than the list's window and where the quads below changed, not all that lies between them.
TEST_F(PresentingADimmedList, ShowsChangesBelowTheDimmingAsTheWholeListDraws) {
  constexpr Rect ListWindow{{-540, -700}, {540, 700}};
  struct Frame {
    const char* change;
    float offset = 0;
    // The icon below the dimming, and the countdown's tint.
    Rect icon{{-500, 750}, {-300, 950}};
    Color tint = Color::Rgb(Red);
  };
  constexpr Rect Countdown{{100, -900}, {500, -800}};
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, frame.icon, {}, {.color = Color::Rgb(Blue)});
    list.AddRect({}, Countdown, {}, {.color = frame.tint});
    AddDimmedList(list, owner, frame.offset, stripes, 0.94f);
  };
  const std::vector<Frame> frames{
      {.change = "still"},
      {.change = "still, the picture below held"},
      {.change = "the countdown ticks", .tint = Color::Rgb(Green)},
      {.change = "the icon moves beside the list", .icon = {{-480, 760}, {-280, 960}}, .tint = Color::Rgb(Green)},
      {.change = "the list moves, a row coming in",
       .offset = 20,
       .icon = {{-480, 760}, {-280, 960}},
       .tint = Color::Rgb(Green)},
      {.change = "the list moves, the countdown ticks, a row going", .offset = 200, .icon = {{-480, 760}, {-280, 960}}},
      {.change = "the icon moves below the list", .offset = 200, .icon = {{-100, -100}, {100, 100}}},
      {.change = "across its edge, the list moving, a row coming in", .offset = 240, .icon = {{-100, 600}, {100, 800}}},
      {.change = "still again", .offset = 240, .icon = {{-100, 600}, {100, 800}}},
  };
  const Letterbox box{Vec2(Size)};
  // A pixel more on each side of what changed, and the rounding to whole pixels.
  const auto pixelsAround = [&box](const Rect& rect) {
    const glm::ivec2 low = glm::ivec2(glm::floor(box.ToSurface(rect.min))) - 2;
    const glm::ivec2 high = glm::ivec2(glm::ceil(box.ToSurface(rect.max))) + 2;
    return SurfaceArea{low, high - low};
  };
  Rect icon = frames.front().icon;
  DrawEachAsTheWhole(renderer, list, Size, frames, build,
                     [&](const Frame& frame, const std::vector<SurfaceArea>& drawn) {
                       const std::vector<SurfaceArea> changing{pixelsAround(ListWindow), pixelsAround(icon),
                                                               pixelsAround(frame.icon), pixelsAround(Countdown)};
                       EXPECT_LE(PixelsCovered(drawn), PixelsCovered(changing));
                       icon = frame.icon;
                     });
}

// The program that lays the list over the picture held below its dimming goes with the list's textures once the list
// has closed, and a list that opens again links it afresh and draws as the whole list does.
TEST_F(PresentingADimmedList, DeletesTheProgramOfAListOverTheDimmingOnceItHasClosed) {
  const auto draw = [&](bool isListShown, float offset = 0, bool isIconBelow = false) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    // An icon of the town, beside the list or below it.
    list.AddRect({}, isIconBelow ? Rect{{-100, -100}, {100, 100}} : Rect{{-500, 750}, {-300, 950}}, {},
                 {.color = Color::Rgb(Blue)});
    if (isListShown) AddDimmedList(list, owner, offset, stripes, 0.94f);
    renderer.DrawChanges(list, Size.x, Size.y);
  };
  // The town has drawn pictures smaller, as the list's rows are, with a program that stays.
  const Sprite townPicture = Stripes();
  list.AddRect({}, {{-540, -960}, {-440, -860}}, {{0, 0}, {1, 1}}, {.texture = townPicture.texture.get()});
  renderer.DrawChanges(list, Size.x, Size.y);
  draw(false);
  const int held = ProgramsHeld();
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    // It stands, moves, and stands again while the icon moves below it.
    for (const auto& [offset, isIconBelow] :
         {std::pair(0.0f, false), {0.0f, false}, {0.0f, true}, {20.0f, true}, {200.0f, false}, {200.0f, true}}) {
      draw(true, offset, isIconBelow);
      EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2);
    }
    ASSERT_GT(ProgramsHeld(), held);
    DrawFor(Renderer::UnlistedTime * 3, [&] { draw(false); }, [&] { return !stripes.texture->uploaded; });
    draw(false);
    EXPECT_EQ(ProgramsHeld(), held) << "the list's program outlived it";
  }
}

// A countdown that ticks below the dimming is drawn afresh where it shows, in the frame's own pass, and the picture of
// the town below is drawn into only once many such parts would show at once, or once a frame that composes the list's
// window on the CPU shows one there: until then it holds them as they were, and each frame that shows one, the list's
// moves over it too, draws it afresh.
TEST_F(PresentingADimmedList, DrawsAFewChangesBelowTheDimmingWithoutAPassIntoThePictureBelow) {
  // Six countdowns down the side of the screen, the top one in the gap beside the list's rows.
  constexpr size_t Countdowns = 6;
  const auto countdownAt = [](size_t index) {
    const float bottom = 600 - static_cast<float>(index) * 300;
    return Rect{{-540, bottom}, {-505, bottom + 60}};
  };
  struct Frame {
    const char* change;
    float offset = 0;
    // The countdowns' tints, one digit each.
    const char* tints = "000000";
    // The pictures drawn into before the surface, if the frame holds them to a count.
    std::optional<int> passes;
  };
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    for (size_t index = 0; index < Countdowns; ++index) {
      list.AddRect({}, countdownAt(index), {}, {.color = Color::Rgb(frame.tints[index] == '0' ? Red : Green)});
    }
    // The rows cross the countdowns' right edges.
    AddDimmedList(list, owner, frame.offset, stripes, 0.6f, -520);
  };
  const std::vector<Frame> frames{
      {.change = "still"},
      {.change = "the list moves", .offset = 12},
      {.change = "the list moves on, its picture made", .offset = 24},
      {.change = "the list stops", .offset = 24},
      {.change = "the countdown beside the list ticks", .offset = 24, .tints = "100000"},
      {.change = "one further down ticks", .offset = 24, .tints = "100010", .passes = 0},
      {.change = "another ticks", .offset = 24, .tints = "100011", .passes = 0},
      {.change = "the list moves over the two", .offset = 54, .tints = "100010"},
      {.change = "the list moves, one ticking back", .offset = 84, .tints = "000010"},
      {.change = "still, all ticking together", .offset = 84, .tints = "111111", .passes = 1},
      {.change = "the list moves over them", .offset = 114, .tints = "111111"},
      {.change = "still, one ticking back", .offset = 114, .tints = "111110", .passes = 0},
      // Within the list's window, where the frame composes on the CPU, the picture is brought up to date instead.
      {.change = "still, four ticking back where the list shows", .offset = 114, .tints = "000010", .passes = 1},
      {.change = "still, five ticking", .offset = 114, .tints = "111100", .passes = 1},
  };
  DrawEachAsTheWhole(renderer, list, Size, frames, build, [&](const Frame& frame, const std::vector<SurfaceArea>&) {
    if (frame.passes) EXPECT_EQ(renderer.PicturePasses(), *frame.passes);
  });
}

// Under what stands over a dimmed list's window, as the shop's awning and title over its top rows, a frame that only
// moves the list composes what shows through, and the list where it is neither clear nor opaque over what lies below
// it, on the CPU: it makes no draw on the surface, only copies, and shows what the whole list would. What lies over
// the window is held once it has stood still for a frame: as it changes or moves, the frame draws there. Something
// below the dimming that changes where the list shows, as a countdown that ticks, is drawn into the picture below once,
// and the frames that move the list over it go on composing.
TEST_F(PresentingADimmedList, ComposesAListMovingUnderAHeaderWithoutDrawingOnTheSurface) {
  // Starting right of the surface's first column.
  constexpr Rect ListWindow{{-420, -700}, {540, 700}};
  // An edge that is clear on its left, as between an awning's scallops.
  const Sprite edge =
      MakeSprite([](int x, int y) { return x < 30 ? 0x00000000u : (y / 10 % 2 ? 0xFFFFFFFFu : 0xCC2211A0u); });
  const Sprite shades = MakeSprite(
      [](int x, int y) { return static_cast<uint32_t>(x) * 2 << 24 | static_cast<uint32_t>(y) * 2 << 16 | 0x80FFu; });
  // The surface's pixels to one of the screen's, by which the list's offset is rounded.
  float scale = 1;
  struct Frame {
    const char* change;
    float offset = 0;
    float edgeShift = 0;
    Rect icon{{-500, -950}, {-300, -750}};
    // The title's, and a countdown's within the list's window.
    Color tint{};
    Color countdown = Color::Rgb(Red);
    // What the frame draws on the surface, if the frame is held to it: where it composes, nothing, all of it copies.
    std::optional<int> draws;
  };
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    // Below the dimming and standing still, unlike from row to row and column to column of the list's window.
    list.AddRect({}, {{-540, -700}, {540, 700}}, {{0, 0}, {1, 1}}, {.texture = shades.texture.get()});
    list.AddRect({}, frame.icon, {}, {.color = Color::Rgb(Green)});
    list.AddRect({}, {{0, -300}, {200, -200}}, {}, {.color = frame.countdown});
    AddDimmedList(list, owner, std::round(frame.offset * scale) / scale, stripes, 0.6f, -500, ListWindow);
    list.AddRect({}, {{-540 + frame.edgeShift, 560}, {540 + frame.edgeShift, 760}}, {{0, 0}, {1, 1}},
                 {.texture = edge.texture.get()});
    list.AddRect({}, {{-200, 600}, {200, 700}}, {{0, 0}, {1, 1}},
                 {.texture = stripes.texture.get(), .color = frame.tint});
  };
  const auto moved = [](Frame frame) {
    frame.edgeShift = 30;
    frame.icon = {{-500, -350}, {-300, -150}};
    return frame;
  };
  const std::vector<Frame> frames{
      {.change = "still"},
      {.change = "the list moves", .offset = 12},
      {.change = "the list moves on", .offset = 24},
      {.change = "and on", .offset = 36, .draws = 0},
      {.change = "and on, under what is held", .offset = 48, .draws = 0},
      {.change = "back", .offset = 30, .draws = 0},
      {.change = "the title over the list changes as it moves", .offset = 42, .tint = {.a = 0.5f}},
      {.change = "the list moves on under it", .offset = 48, .tint = {.a = 0.5f}, .draws = 0},
      {.change = "the edge moves as the list does", .offset = 54, .edgeShift = 30},
      {.change = "the list moves under the moved edge", .offset = 66, .edgeShift = 30, .draws = 0},
      // From here on the edge stays moved, and the icon below the dimming lies where the list shows.
      moved({.change = "below the dimming, where the list shows", .offset = 78}),
      moved({.change = "on over it", .offset = 90, .draws = 0}),
      moved({.change = "and on", .offset = 102, .draws = 0}),
      // Its change joins the list's, which then reaches a pixel beyond the window, and the frame draws.
      moved({.change = "the countdown ticks as the list moves over it", .offset = 114, .countdown = Color::Rgb(Green)}),
      moved({.change = "on over it, ticked", .offset = 126, .countdown = Color::Rgb(Green), .draws = 0}),
      moved({.change = "and back", .offset = 108, .countdown = Color::Rgb(Green), .draws = 0}),
      moved({.change = "it ticks back as the list stands", .offset = 108, .draws = 0}),
      moved({.change = "the list moves over it", .offset = 96, .draws = 0}),
      moved({.change = "still again", .offset = 96}),
  };
  // Blending on the CPU rounds as the driver does, within one a step. On a surface of the screen's shape, and on ones
  // with bars above and below or beside it, the list moving by whole pixels of each, as the stage moves it.
  for (const glm::ivec2 size : {Size, glm::ivec2{160, 320}, glm::ivec2{180, 300}}) {
    SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
    scale = Letterbox(Vec2(size)).size.y / ScreenSize.y;
    Renderer fresh;
    int readingFrames = 0;
    DrawEachAsTheWhole(fresh, list, size, frames, build, [&](const Frame& frame, const std::vector<SurfaceArea>&) {
      if (frame.draws) EXPECT_EQ(fresh.SurfaceDraws(), *frame.draws);
      // The time that composing took is kept for the frames that composed, and none for those that drew or had
      // nothing to draw.
      EXPECT_EQ(fresh.ComposedTime().count() > 0, frame.draws == 0);
      readingFrames += fresh.ReadBackTime().count() > 0 ? 1 : 0;
      // Of what lies over the list, only the rows of the window that the edge and the title reach are held, a pixel
      // more at each end.
      if (frame.draws == 0) {
        const float rows = (ListWindow.max.y - 560) * scale + 2;
        EXPECT_GT(fresh.HeldOverListPixels(), 0);
        EXPECT_LE(fresh.HeldOverListPixels(), std::ceil(ListWindow.Size().x * scale) * std::ceil(rows + 1));
      }
    });
    // Reading back what stands over the window, each time it has come to stand, is timed too.
    EXPECT_GT(readingFrames, 0);
  }
}

// Below a dimmed screen whose list scrolls under a header, as the shop's list under its awning over the ticking town,
// an icon that changes at every frame where the list's opaque rows lie over it, as the race icon shakes below the cards
// under the awning's scallops, leaves the picture below the dimming stale there: the frames that compose the list's
// window draw no pass into that picture and nothing on the surface. Once a gap between the rows comes over it, it
// shows, and each frame shows what the whole list draws.
TEST_F(PresentingADimmedList, LeavesAChangeThatTheListsRowsHideStaleAsItComposes) {
  constexpr Rect ListWindow{{-540, -700}, {540, 700}};
  // An edge that is clear on its left, as between an awning's scallops.
  const Sprite edge =
      MakeSprite([](int x, int y) { return x < 30 ? 0x00000000u : (y / 10 % 2 ? 0xFFFFFFFFu : 0xCC2211A0u); });
  struct Frame {
    const char* change;
    float offset = 0;
    bool isLit = false;
    // Where the rows hide the icon: the frame composes, draws nothing on the surface, and draws into pictures only
    // what a move with nothing changed below the dimming draws, the list's rows ahead.
    bool isHidden = false;
    bool isPlainMove = false;
  };
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, {{-100, 380}, {100, 440}}, {}, {.color = frame.isLit ? Color::Rgb(Green) : Color::Rgb(Red)});
    list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
    list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, frame.offset}, .window = ListWindow});
    list.SetClipping(Clipping{.scissor = ListWindow});
    for (int row = 0; row < 12; ++row) {
      const float top = 700 - static_cast<float>(row) * 200 + frame.offset;
      if (top - 180 >= ListWindow.max.y || top <= ListWindow.min.y) continue;
      list.AddRect({}, {{-500, top - 180}, {500, top}}, {}, {.color = {0.2f, 0.4f, row % 2 ? 0.9f : 0.3f, 1}});
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
    list.AddRect({}, {{-540, 560}, {540, 760}}, {{0, 0}, {1, 1}}, {.texture = edge.texture.get()});
  };
  const std::vector<Frame> frames{
      {.change = "still"},
      {.change = "the list moves", .offset = 6},
      {.change = "on", .offset = 12},
      {.change = "and on", .offset = 18, .isPlainMove = true},
      {.change = "the icon changes below a row", .offset = 24, .isLit = true, .isHidden = true},
      {.change = "and back", .offset = 30, .isHidden = true},
      {.change = "and again", .offset = 36, .isLit = true, .isHidden = true},
      {.change = "a gap comes over it", .offset = 72},
      {.change = "it changes under the gap", .offset = 66, .isLit = true},
      {.change = "a row covers it again", .offset = 30, .isLit = true},
      {.change = "it changes below the row", .offset = 24, .isHidden = true},
      {.change = "and back", .offset = 30, .isLit = true, .isHidden = true},
      {.change = "the gap again", .offset = 72, .isLit = true},
  };
  std::optional<int> movePasses;
  DrawEachAsTheWhole(renderer, list, Size, frames, build, [&](const Frame& frame, const std::vector<SurfaceArea>&) {
    if (frame.isPlainMove) movePasses = renderer.PicturePasses();
    if (!frame.isHidden) return;
    EXPECT_GT(renderer.ComposedParts(), 0);
    EXPECT_EQ(renderer.SurfaceDraws(), 0);
    EXPECT_EQ(renderer.PicturePasses(), movePasses);
  });
}

// An opaque footer over a list's bottom rows, as the season's road's panel, hides whatever moves below it: a frame that
// moves the list composes around it and leaves it on the surface as it is, though with it the frame would compose more
// pixels than a frame may. Each frame still shows what the whole list would.
TEST_F(PresentingADimmedList, ComposesAListUnderAnOpaqueFooterAroundIt) {
  constexpr Rect ListWindow{{-540, -960}, {540, 700}};
  // Of the window's 50,000 pixels, the footer covers 20,000 and the translucent bands and the button some 12,000: fewer
  // than this without the footer, more with it.
  ComposesEachMove(16'000, [&](float offset) {
    list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, offset}, .window = ListWindow});
    list.SetClipping(Clipping{.scissor = ListWindow});
    // Opaque rows, each with a translucent band below it, which is laid over what lies below.
    for (int row = 0; row < 12; ++row) {
      const float top = 700 - static_cast<float>(row) * 200 + offset;
      list.AddRect({}, {{-540, top - 170}, {540, top}}, {}, {.color = Color::Rgb(row % 2 ? Red : Green)});
      list.AddRect({}, {{-540, top - 200}, {540, top - 170}}, {}, {.color = {0.2f, 0.4f, 0.9f, 0.5f}});
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
    // The footer's panel, and a button of translucent stripes standing on its top edge.
    list.AddRect({}, {{-540, -960}, {540, -300}}, {}, {.color = Color::Rgb(Blue)});
    list.AddRect({}, {{100, -340}, {500, -220}}, {{0, 0}, {1, 1}}, {.texture = stripes.texture.get()});
  });
}

// A list whose rows are opaque tiles with translucent seams between them, as the season's road's items are edged with
// fine shaded blocks, composes the some four hundred pieces of its seams in a few parts: each part composed is handed
// to the driver and copied on its own, which costs more than the tiles' pixels between them do.
TEST_F(PresentingADimmedList, ComposesTheFineSeamsOfAListInAFewParts) {
  constexpr Rect ListWindow{{-540, -700}, {540, 700}};
  ComposesEachMove(
      50'000,
      [&](float offset) {
        list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, offset}, .window = ListWindow});
        list.SetClipping(Clipping{.scissor = ListWindow});
        for (int row = 0; row < 4; ++row) {
          const float top = 900 - static_cast<float>(row) * 600 + offset;
          list.AddRect({}, {{-540, top - 600}, {540, top}}, {}, {.color = {0.2f, 0.4f, 0.9f, 0.5f}});
          // Tiles of eight pixels a side, two apart.
          for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 18; ++x) {
              const Vec2 low{-528 + x * 60, top - 588 + y * 60};
              list.AddRect({}, {low, low + Vec2(48, 48)}, {}, {.color = Color::Rgb(row % 2 ? Red : Green)});
            }
          }
        }
        list.SetLayer(std::nullopt);
        list.SetClipping({});
      },
      40);
}

// An awning of stripes, opaque but for the seams between them and the scallops along its bottom: no one side or corner
// cut off leaves an opaque part of it.
Sprite Awning() {
  constexpr glm::ivec2 Size{160, 40};
  Bitmap bitmap = Bitmap::Blank(Size.x, Size.y);
  for (int y = 0; y < Size.y; ++y) {
    for (int x = 0; x < Size.x; ++x) {
      const bool isSeam = x % 20 == 19 && x < Size.x - 1;
      const bool isScallop = y < 6 && x % 20 >= 10;
      uint8_t* pixel = bitmap.At(x, y);
      pixel[0] = x / 20 % 2 ? 0xFF : 0xEA;
      pixel[1] = x / 20 % 2 ? 0xF3 : 0x43;
      pixel[2] = x / 20 % 2 ? 0xDC : 0x50;
      pixel[3] = isScallop ? 0 : isSeam ? 0xC0 : 0xFF;
    }
  }
  return Sprite::FromBitmap(std::move(bitmap));
}

// What changes below the dimming where opaque quads above hide it, as the town's sparkle below the shop's panel and
// its race icon's shake below the list's rows, a badge below the shop's awning between its stripes' seams, or a
// board's piece below a popup's panel, shows nothing new: the frame draws nothing, and where it is partly hidden, only
// what shows. Once what hid it moves away or goes, it shows as it now is.
TEST_F(PresentingADimmedList, DrawsNothingOfAChangeThatOpaqueQuadsAboveHide) {
  constexpr Rect ListWindow{{-540, -700}, {540, 700}};
  constexpr Rect Panel{{-540, -800}, {540, 0}};
  const Sprite awning = Awning();
  struct Frame {
    const char* change;
    bool isShopOpen = true;
    bool isPopupOpen = false;
    float offset = 0;
    Rect sparkle{{-500, -300}, {-300, -100}};
    Color sparkleTint = Color::Rgb(Red);
    Color raceTint = Color::Rgb(Blue);
    Color badgeTint = Color::Rgb(Blue);
    // The awning's own move up, and its tint: a hider that changes in the frame hides nothing.
    float awningRise = 0;
    Color awningTint = {};
    // Whether the frame draws nothing, or only around this.
    bool isHidden = false;
    std::optional<Rect> shows;
  };
  const auto build = [&](const Frame& frame) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, frame.sparkle, {}, {.color = frame.sparkleTint});
    list.AddRect({}, {{-100, 550}, {100, 650}}, {}, {.color = frame.raceTint});
    // Within a stripe of the awning, clear of its seams.
    list.AddRect({}, {{290, 800}, {340, 880}}, {}, {.color = frame.badgeTint});
    if (frame.isShopOpen) {
      list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
      list.AddRect({}, Panel, {}, {.color = Color::Rgb(Green)});
      list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, frame.offset}, .window = ListWindow});
      list.SetClipping(Clipping{.scissor = ListWindow});
      // Rows with wide gaps between them, right of the sparkle.
      for (int row = 0; row < 4; ++row) {
        const float top = 700 - static_cast<float>(row) * 400 + frame.offset;
        list.AddRect({}, {{-200, top - 180}, {540, top}}, {}, {.color = Color::Rgb(row % 2 ? Red : Blue)});
      }
      list.SetLayer(std::nullopt);
      list.SetClipping({});
      list.AddSprite({}, awning, {{-540, 700 + frame.awningRise}, {540, 960 + frame.awningRise}}, frame.awningTint);
    }
    if (frame.isPopupOpen) {
      list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
      list.AddRect({}, {{-540, -400}, {0, 0}}, {}, {.color = Color::Rgb(Green)});
    }
  };
  const Color green = Color::Rgb(Green);
  const std::vector<Frame> frames{
      {.change = "still"},
      {.change = "the list moves, the picture below made", .offset = 20},
      {.change = "the sparkle turns below the panel", .offset = 20, .sparkleTint = green, .isHidden = true},
      {.change = "the race icon shakes below a row",
       .offset = 20,
       .sparkleTint = green,
       .raceTint = green,
       .isHidden = true},
      {.change = "the row moves off the race icon", .offset = 200, .sparkleTint = green, .raceTint = green},
      {.change = "the sparkle moves across the panel's edge",
       .offset = 200,
       .sparkle = {{-500, -100}, {-300, 100}},
       .raceTint = green,
       .shows = Rect{{-500, 0}, {-300, 100}}},
      {.change = "the sparkle back below the panel", .offset = 200, .raceTint = green},
      {.change = "the sparkle turns below the panel again",
       .offset = 200,
       .sparkleTint = green,
       .raceTint = green,
       .isHidden = true},
      {.change = "the badge turns below the awning",
       .offset = 200,
       .sparkleTint = green,
       .raceTint = green,
       .badgeTint = green,
       .isHidden = true},
      // The badge turns back and forth as the awning over it darkens, still opaque, as it fades, and as it rises off
      // the badge's lower half; then once more below the awning come to stand where it rose to.
      {.change = "the badge turns as the awning above it darkens",
       .offset = 200,
       .sparkleTint = green,
       .raceTint = green,
       .awningTint = {0.7f, 0.7f, 0.7f, 1}},
      {.change = "the badge turns as the awning above it fades",
       .offset = 200,
       .sparkleTint = green,
       .raceTint = green,
       .badgeTint = green,
       .awningTint = {.a = 0.5f}},
      {.change = "the badge turns as the awning above it rises",
       .offset = 200,
       .sparkleTint = green,
       .raceTint = green,
       .awningRise = 140},
      {.change = "the badge turns below the risen awning",
       .offset = 200,
       .sparkleTint = green,
       .raceTint = green,
       .badgeTint = green,
       .awningRise = 140,
       .shows = Rect{{290, 800}, {340, 880}}},
      {.change = "the shop closes", .isShopOpen = false, .sparkleTint = green, .raceTint = green, .badgeTint = green},
      {.change = "a popup opens over the board", .isShopOpen = false, .isPopupOpen = true},
      {.change = "still, below the popup", .isShopOpen = false, .isPopupOpen = true},
      {.change = "a piece pulses below the popup's panel",
       .isShopOpen = false,
       .isPopupOpen = true,
       .sparkleTint = green,
       .isHidden = true},
      {.change = "the popup closes", .isShopOpen = false, .sparkleTint = green},
  };
  const Letterbox box{Vec2(Size)};
  const auto pixelsAround = [&box](const Rect& rect) {
    const glm::ivec2 low = glm::ivec2(glm::floor(box.ToSurface(rect.min))) - 2;
    const glm::ivec2 high = glm::ivec2(glm::ceil(box.ToSurface(rect.max))) + 2;
    return SurfaceArea{low, high - low};
  };
  DrawEachAsTheWhole(renderer, list, Size, frames, build,
                     [&](const Frame& frame, const std::vector<SurfaceArea>& drawn) {
                       if (frame.isHidden) EXPECT_TRUE(drawn.empty()) << PixelsCovered(drawn) << " pixels drawn";
                       if (!frame.shows) return;
                       EXPECT_FALSE(drawn.empty());
                       const std::vector<SurfaceArea> shown{pixelsAround(*frame.shows)};
                       EXPECT_LE(PixelsCovered(drawn), PixelsCovered(shown));
                     });
}

// A page that is opaque but for a clear gutter of so many texels around its edges, as an atlas holds the shop's
// awning, with mipmaps or without.
std::shared_ptr<Texture> GutteredPage(int side, int gutter, bool hasMipmaps) {
  return std::make_shared<Texture>(
      side, side,
      [side, gutter] {
        Bitmap bitmap = Bitmap::Blank(side, side);
        for (int y = gutter; y < side - gutter; ++y) {
          for (int x = gutter; x < side - gutter; ++x) {
            uint8_t* pixel = bitmap.At(x, y);
            pixel[0] = 0xEA;
            pixel[1] = 0x43;
            pixel[2] = 0x50;
            pixel[3] = 0xFF;
          }
        }
        return bitmap;
      },
      hasMipmaps);
}

// A change below such a page drawn over the dimmed town, as the town's sparkle below the shop's awning in the smallest
// window, draws nothing from the first whole pixel inside the page's opaque part that blends in none of its gutter,
// whatever the page is drawn at: shrunk to many texels a pixel, which it is sampled at from its mipmaps, less shrunk,
// from its picture alone, and enlarged; from a page whose sides are no powers of two, and from one that has no
// mipmaps. A change begun a pixel sooner reaches one that shows what lies below, drawn over two colours; no pixel of a
// hidden change, nor the one around it that a change may reach, does.
TEST_F(PresentingADimmedList, HidesAChangeBelowAnOpaqueQuadFromWhereItsPixelsBlendNothingBelow) {
  struct Case {
    const char* at;
    int side = 256;
    int gutter = 40;
    bool hasMipmaps = true;
    float texelsPerPixel = 1;
  };
  const Case cases[] = {
      {.at = "shrunk nine times", .gutter = 48, .texelsPerPixel = 9},
      {.at = "shrunk as the awning in the smallest window", .gutter = 32, .texelsPerPixel = 4.5f},
      {.at = "a little shrunk", .side = 128, .gutter = 16, .texelsPerPixel = 1.4f},
      {.at = "enlarged", .side = 64, .gutter = 16, .texelsPerPixel = 0.5f},
      {.at = "sides no powers of two", .side = 250, .gutter = 48, .texelsPerPixel = 9},
      {.at = "no mipmaps", .hasMipmaps = false, .texelsPerPixel = 4.5f},
  };
  constexpr float UnitsPerPixel = ScreenSize.y / static_cast<float>(Size.y);
  constexpr int ChangePixels = 3;
  const Letterbox box{Vec2(Size)};
  for (const Case& at : cases) {
    SCOPED_TRACE(at.at);
    const std::shared_ptr<Texture> page = GutteredPage(at.side, at.gutter, at.hasMipmaps);
    // The page's left edge on a whole pixel.
    const float pixels = static_cast<float>(at.side) / at.texelsPerPixel;
    const Rect quad{{-360, -pixels / 2 * UnitsPerPixel}, {-360 + pixels * UnitsPerPixel, pixels / 2 * UnitsPerPixel}};
    // A change of three pixels from this one on, well inside their edges, so that only the pixel around it counts.
    const auto build = [&](Color below, std::optional<std::pair<int, Color>> change) {
      list.Clear();
      list.AddRect({}, Rect::Screen(), {}, {.color = below});
      if (change) {
        const float x = box.ToScreen(Vec2(static_cast<float>(change->first), 0)).x;
        list.AddRect({}, {{x + UnitsPerPixel / 4, -30}, {x + (ChangePixels - 0.25f) * UnitsPerPixel, 0}}, {},
                     {.color = change->second});
      }
      list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
      list.AddRect({}, quad, {{0, 0}, {1, 1}}, {.texture = page.get()});
    };
    // Where the page shows what lies below it, on the changes' row.
    build(Color::Rgb(Red), std::nullopt);
    const Bitmap overRed = renderer.Capture(list, Size.x, Size.y);
    build(Color::Rgb(Blue), std::nullopt);
    const Bitmap overBlue = renderer.Capture(list, Size.x, Size.y);
    const int row = Size.y - 1 - static_cast<int>(box.ToSurface({0, -15}).y);
    const auto showsBelow = [&](int x) {
      return !std::equal(overRed.At(x, row), overRed.At(x, row) + 3, overBlue.At(x, row));
    };
    const int edge = static_cast<int>(box.ToSurface(quad.min).x);
    // The first pixel from which on, to the page's middle, it shows nothing of that.
    int hidesFrom = edge;
    for (int x = edge; x < edge + static_cast<int>(pixels) / 2; ++x) {
      if (showsBelow(x)) hidesFrom = x + 1;
    }
    std::optional<int> firstHidden;
    for (int from = edge; from < hidesFrom + 8 && !firstHidden; ++from) {
      build(Color::Rgb(White), std::pair(from, Color::Rgb(Green)));
      renderer.Draw(list, Size.x, Size.y);
      build(Color::Rgb(White), std::pair(from, Color::Rgb(Red)));
      if (renderer.DrawChanges(list, Size.x, Size.y).empty()) firstHidden = from;
    }
    // Its pixels and the one before them.
    EXPECT_EQ(firstHidden, std::optional(hidesFrom + 1));
  }
}

// A list whose next items are listed beyond its window, as a recycling list makes their views ahead of the scroll,
// composes as one that lists only what its window shows: the rows drawn ahead are not composed, though its picture
// holds as much to shade there as within the window.
TEST_F(PresentingADimmedList, ComposesAListWithItsRowsAheadAsItsWindowAlone) {
  constexpr Rect ListWindow{{-540, -400}, {540, 400}};
  constexpr Rect Reach{{-540, -800}, {540, 800}};
  // The window's 24,000 pixels are all translucent, and as many again in the rows beyond each end.
  ComposesEachMove(30'000, [&](float offset) {
    list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, offset}, .window = ListWindow, .reach = Reach});
    list.SetClipping(Clipping{.scissor = Reach, .shown = ListWindow});
    for (int row = 0; row < 12; ++row) {
      const float top = 1000 - static_cast<float>(row) * 200 + offset;
      list.AddRect({}, {{-540, top - 200}, {540, top}}, {},
                   {.color = row % 2 ? Color{0.5f, 0, 0, 0.5f} : Color{0, 0.3f, 0, 0.3f}});
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
    // A title over the window's top rows.
    list.AddRect({}, {{-200, 300}, {200, 380}}, {{0, 0}, {1, 1}}, {.texture = stripes.texture.get()});
  });
}

// As a screen opens over a dimmed town, its list fades in, stands and is dragged, each frame followed by the pass after
// it, as the window's frames are, while a countdown of the town below ticks. No frame waits for a pass into the list's
// picture that it can do without: while the list fades, and in the frame that first finds it standing, the list is
// drawn on the surface and nothing into its picture, which is made once that frame is on show; the first frame that
// moves it reads none of it back, which is done once that frame is on show, and the moves after it compose. Each frame
// shows what the whole list would.
TEST_F(PresentingADimmedList, DrawsAListThatOpensOnTheSurfaceUntilItsPictureIsMade) {
  struct Frame {
    const char* change;
    float offset = 0;
    float shade = 1;
    // A countdown of the town below the dimming, beside the list.
    Color countdown = Color::Rgb(Red);
    bool isComposed = false;
  };
  const auto build = [&](const Frame& frame) { BuildShadedList(frame.offset, frame.shade, frame.countdown); };
  const std::vector<Frame> frames{
      {.change = "fading in", .shade = 0.3f},
      {.change = "fading on", .shade = 0.6f},
      {.change = "faded in"},
      {.change = "standing as the countdown ticks", .countdown = Color::Rgb(Green)},
      {.change = "moved", .offset = 12, .countdown = Color::Rgb(Green)},
      {.change = "moved on", .offset = 24, .countdown = Color::Rgb(Green), .isComposed = true},
      {.change = "and on", .offset = 36, .countdown = Color::Rgb(Green), .isComposed = true},
  };
  build({.change = "opening", .shade = 0});
  renderer.Draw(list, Size.x, Size.y);
  renderer.DrawAhead(list, Size.x, Size.y);
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.change);
    build(frame);
    renderer.DrawChanges(list, Size.x, Size.y);
    if (frame.offset == 0) EXPECT_EQ(renderer.LayerRowsDrawn(), 0);
    EXPECT_EQ(renderer.ComposedTime().count() > 0, frame.isComposed);
    if (frame.isComposed) EXPECT_EQ(renderer.SurfaceDraws(), 0);
    EXPECT_LE(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 2);
    renderer.DrawAhead(list, Size.x, Size.y);
  }
}

// A list that has opened over a dimmed screen and stands, as the shop does until its first drag, has its picture
// made and read back while it stands, in frames that show nothing, whether a countdown below the dimming ticks
// meanwhile or nothing moves at all: the drag's frames read only the rows that they draw into it, where its first
// two made the picture and read all of it back, and compose from the first on. Each frame shows what the whole list
// would. Each frame at rest makes the picture, draws a strip of it or reads one back, never two of these: the frame
// that makes it draws none of its rows. What lies over the window is drawn in one frame and read back in the next,
// which draws nothing into a picture, once the driver has drawn it.
TEST_F(PresentingADimmedList, ReadsAStandingListBackBeforeItsFirstDrag) {
  // By a renderer that reads the list's picture in one frame, and by one that composes so few pixels a frame that it
  // draws and reads it a strip of a few rows a frame, and then composes none of the drag's frames.
  for (const auto& [isTicking, mostComposed] :
       {std::pair(true, int64_t{0}), std::pair(false, int64_t{0}), std::pair(false, int64_t{3000})}) {
    SCOPED_TRACE(fmt::format("{}, {} pixels", isTicking ? "a countdown ticks below" : "nothing moves", mostComposed));
    Renderer fresh(Renderer::UnlistedTime, Renderer::ThinAfter, 0, mostComposed);
    const auto shown = [&] {
      EXPECT_LE(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 2);
      fresh.DrawAhead(list, Size.x, Size.y);
    };
    ShadeListIn(fresh, shown);
    const Color countdown = Color::Rgb(isTicking ? Green : Red);
    if (isTicking) {
      BuildShadedList(0, 1, countdown);
      ASSERT_FALSE(fresh.DrawChanges(list, Size.x, Size.y).empty());
      shown();
    }
    int readStanding = 0;
    std::optional<int> firstReadied;
    std::optional<int> overHeld;
    for (int frame = 0; frame < 80; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      ASSERT_TRUE(fresh.DrawChanges(list, Size.x, Size.y).empty());
      // What it read back, what lies over the window among it, is counted once, within the frame's time.
      EXPECT_LE(fresh.ReadBackTime(), std::chrono::steady_clock::now() - start) << "frame " << frame;
      if (!firstReadied && (fresh.ReadBackTime().count() > 0 || fresh.RowsDrawnAhead() > 0)) {
        firstReadied = fresh.RowsDrawnAhead();
      }
      EXPECT_FALSE(fresh.LayerRowsRead() > 0 && fresh.RowsDrawnAhead() > 0) << "frame " << frame;
      if (!overHeld && fresh.HeldOverListPixels() > 0) {
        overHeld = frame;
        EXPECT_EQ(fresh.PicturePasses(), 0) << "frame " << frame;
      }
      readStanding += fresh.LayerRowsRead();
    }
    EXPECT_EQ(firstReadied, std::optional(0));
    EXPECT_TRUE(overHeld.has_value());
    EXPECT_GT(readStanding, 0);
    // Each moves by whole pixels of the surface.
    const float step = 2 * ScreenSize.y / Letterbox(Vec2(Size)).size.y;
    for (const float offset : {step, 2 * step, 3 * step}) {
      SCOPED_TRACE(offset);
      BuildShadedList(offset, 1, countdown);
      fresh.DrawChanges(list, Size.x, Size.y);
      EXPECT_EQ(fresh.ComposedTime().count() > 0, mostComposed == 0);
      shown();
      EXPECT_LE(fresh.LayerRowsRead(), fresh.LayerRowsDrawn());
    }
  }
}

// A list's picture read back goes with the list, its pixels handed over to be freed where no frame waits for them, as
// decoded pixels are: freed in the frame in which the list's screen went, they took it up to 0.7 ms.
TEST_F(PresentingADimmedList, HandsOverWhatItReadBackOfAListThatWent) {
  ShadeListIn(renderer, [&] { renderer.DrawAhead(list, Size.x, Size.y); });
  int rowsRead = 0;
  for (int frame = 0; frame < 80; ++frame) {
    renderer.DrawChanges(list, Size.x, Size.y);
    rowsRead += renderer.LayerRowsRead();
  }
  ASSERT_GT(rowsRead, 0);
  (void)renderer.TakeDroppedPixels();
  list.Clear();
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
  renderer.DrawChanges(list, Size.x, Size.y);
  size_t bytes = 0;
  for (const Bitmap& dropped : renderer.TakeDroppedPixels()) bytes += dropped.pixels.size();
  EXPECT_GE(bytes, static_cast<size_t>(rowsRead) * Bitmap::BytesPerPixel);
}

// A standing list whose row changes in its place, as a reward of the season's road that shines, shows the change drawn
// from its quads, each frame followed by the pass after it as the window's frames are: the frame draws nothing into
// the list's picture, which it would wait for the driver to draw before it could go on, and the picture gets the row
// once the frame is on show. The moves after it, composed over the dimming, show the row as the whole list does. On
// its own, over nothing, and over the dimmed town.
TEST_F(PresentingADimmedList, ShowsARowThatChangesInAStandingListWithoutAPassIntoItsPicture) {
  for (const bool isDimmed : {false, true}) {
    SCOPED_TRACE(isDimmed ? "over the dimming" : "over nothing");
    Renderer fresh;
    // Gives whether the frame showed anything.
    const auto frame = [&](RowsLook look) {
      look.countdown = look.countdown.value_or(Color::Rgb(Green));
      look.isDimmed = isDimmed;
      BuildRows(look);
      const bool isShown = !fresh.DrawChanges(list, Size.x, Size.y).empty();
      EXPECT_LE(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 2);
      if (isShown) fresh.DrawAhead(list, Size.x, Size.y);
      return isShown;
    };
    BuildRows({.shade = 0.3f, .countdown = Color::Rgb(Red), .isDimmed = isDimmed});
    fresh.Draw(list, Size.x, Size.y);
    fresh.DrawAhead(list, Size.x, Size.y);
    // The list fades in and stands as the countdown beside it ticks; its picture is made, and read back as it stands
    // over the dimming.
    for (const float shade : {0.6f, 1.f}) ASSERT_TRUE(frame({.shade = shade, .countdown = Color::Rgb(Red)}));
    ASSERT_TRUE(frame({}));
    for (int still = 0; still < 80; ++still) frame({});
    for (const char* change : {"the row shines", "it stops"}) {
      SCOPED_TRACE(change);
      ASSERT_TRUE(frame({.isShining = std::string_view(change) == "the row shines"}));
      EXPECT_EQ(fresh.LayerRowsDrawn(), 0);
      EXPECT_EQ(fresh.PicturePasses(), 0);
      EXPECT_GT(fresh.RowsDrawnAhead(), 0);
    }
    // Each moves by whole pixels of the surface.
    const float step = 2 * ScreenSize.y / Letterbox(Vec2(Size)).size.y;
    for (const float offset : {step, 2 * step, 3 * step}) {
      SCOPED_TRACE(offset);
      frame({.offset = offset});
      if (isDimmed) EXPECT_GT(fresh.ComposedTime().count(), 0);
    }
  }
}

// A standing list whose picture is still being drawn a strip a frame, as in the shop just opened, shows a frame that
// changes one of its rows, as a pack's button pressed, drawn from its quads: the frame draws none of the window's rows
// into the picture, which it would wait for the driver to draw, and the strips go on. Once it stands again its picture
// is drawn and read back, and the moves after it compose, each frame showing what the whole list would.
TEST_F(PresentingADimmedList, ShowsARowThatChangesWhileItsPictureIsDrawnInStripsWithoutAPassIntoIt) {
  Renderer fresh(Renderer::UnlistedTime, Renderer::ThinAfter, 0, 3000);
  const auto frame = [&](RowsLook look) {
    look.countdown = Color::Rgb(Green);
    BuildRows(look);
    const bool isShown = !fresh.DrawChanges(list, Size.x, Size.y).empty();
    EXPECT_LE(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 2);
    if (isShown) fresh.DrawAhead(list, Size.x, Size.y);
    return isShown;
  };
  BuildRows({.shade = 0.3f, .countdown = Color::Rgb(Green)});
  fresh.Draw(list, Size.x, Size.y);
  fresh.DrawAhead(list, Size.x, Size.y);
  for (const float shade : {0.6f, 1.f}) ASSERT_TRUE(frame({.shade = shade}));
  // Still until its first strip has been drawn.
  int still = 0;
  for (; still < 10 && fresh.RowsDrawnAhead() == 0; ++still) frame({});
  ASSERT_GT(fresh.RowsDrawnAhead(), 0);
  ASSERT_FALSE(frame({}));
  for (const char* change : {"the row shines", "it stops"}) {
    SCOPED_TRACE(change);
    ASSERT_TRUE(frame({.isShining = std::string_view(change) == "the row shines"}));
    EXPECT_EQ(fresh.LayerRowsDrawn(), 0);
    EXPECT_EQ(fresh.PicturePasses(), 0);
  }
  int rowsRead = 0;
  for (still = 0; still < 120; ++still) {
    frame({});
    rowsRead += fresh.LayerRowsRead();
  }
  EXPECT_GT(rowsRead, 0);
  const float step = 2 * ScreenSize.y / Letterbox(Vec2(Size)).size.y;
  for (const float offset : {step, 2 * step, 3 * step}) {
    SCOPED_TRACE(offset);
    frame({.offset = offset});
  }
}

// Where frames are held for their pictures, no frame waits for the pass that draws what lies over a dimmed list's
// window, which later frames compose with: a frame asked for while the pass runs is held, showing the frame before,
// and the one after it reads the pass back. So it goes as the list stands, readied for its drag, and as the title over
// it changes in the drag and then stands, where the frame that found it standing drew and read it at once. The test,
// not the driver's threads, says when a pass ends: each frame is asked for first while the pass left by the last one
// runs. Each frame shows what the whole list would, and the moves compose again once the title stands.
TEST_F(PresentingADimmedList, HoldsAFrameRatherThanWaitForThePassOfWhatLiesOverItsList) {
  Renderer fresh;
  fresh.HoldFramesForTextures(Renderer::LongestHold);
  bool hasEnded = true;
  fresh.WatchPassesAheadWith([&] { return hasEnded; });
  int held = 0;
  const auto frame = [&](RowsLook look) {
    look.isTitled = true;
    BuildRows(look);
    const int64_t overBefore = fresh.HeldOverListPixels();
    hasEnded = false;
    std::vector<SurfaceArea> shown = fresh.DrawChanges(list, Size.x, Size.y);
    if (fresh.IsHoldingFrame()) {
      ++held;
      EXPECT_TRUE(shown.empty());
      hasEnded = true;
      shown = fresh.DrawChanges(list, Size.x, Size.y);
      EXPECT_FALSE(fresh.IsHoldingFrame());
    } else {
      EXPECT_FALSE(overBefore == 0 && fresh.HeldOverListPixels() > 0) << "read while the pass ran";
    }
    hasEnded = true;
    EXPECT_LE(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 2);
    if (!shown.empty()) fresh.DrawAhead(list, Size.x, Size.y);
  };
  BuildRows({.shade = 0.3f, .isTitled = true});
  fresh.Draw(list, Size.x, Size.y);
  fresh.DrawAhead(list, Size.x, Size.y);
  for (const float shade : {0.6f, 1.f}) frame({.shade = shade});
  for (int still = 0; still < 80; ++still) frame({});
  EXPECT_GT(fresh.HeldOverListPixels(), 0);
  const int heldStanding = std::exchange(held, 0);
  EXPECT_GT(heldStanding, 0);
  const float step = 2 * ScreenSize.y / Letterbox(Vec2(Size)).size.y;
  frame({.offset = step, .titleTint = {.a = 0.5f}});
  int composed = 0;
  for (int move = 2; move < 8; ++move) {
    SCOPED_TRACE(move);
    frame({.offset = step * static_cast<float>(move), .titleTint = {.a = 0.5f}});
    composed += fresh.ComposedTime().count() > 0 ? 1 : 0;
  }
  EXPECT_GT(held, 0);
  EXPECT_GT(composed, 0);
}

// Frames shown whole, swapped and drawn all over, are never composed: a renderer told so reads back nothing of what
// composing takes besides the list's picture, neither while the list stands nor in its drag, and draws each frame as
// the whole list would be. While the list stands, its picture is drawn and read in strips in turn, and the first frame
// at rest that readies it draws none of its rows: making the picture, and the driver's first drawing into a part of it,
// each take a frame before the first strip.
TEST_F(PresentingADimmedList, ReadsNothingForComposingWhereFramesAreShownWhole) {
  // One that composes so few pixels a frame that it draws and reads the picture a strip of a few rows at a time.
  Renderer fresh(Renderer::UnlistedTime, Renderer::ThinAfter, 0, 3000);
  fresh.ShowWholeFrames();
  const auto shown = [&] {
    EXPECT_LE(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 2);
    fresh.Forget();
    fresh.DrawAhead(list, Size.x, Size.y);
    EXPECT_EQ(fresh.HeldOverListPixels(), 0);
  };
  ShadeListIn(fresh, shown);
  int readStanding = 0;
  std::optional<int> firstReadied;
  for (int frame = 0; frame < 80; ++frame) {
    ASSERT_TRUE(fresh.DrawChanges(list, Size.x, Size.y).empty());
    if (!firstReadied && (fresh.ReadBackTime().count() > 0 || fresh.RowsDrawnAhead() > 0)) {
      firstReadied = fresh.RowsDrawnAhead();
    }
    // Each of those frames reads a strip of the list's picture back or draws the next one, not both.
    EXPECT_FALSE(fresh.LayerRowsRead() > 0 && fresh.RowsDrawnAhead() > 0) << "frame " << frame;
    fresh.DrawAhead(list, Size.x, Size.y);
    EXPECT_EQ(fresh.HeldOverListPixels(), 0);
    readStanding += fresh.LayerRowsRead();
  }
  EXPECT_EQ(firstReadied, std::optional(0));
  // The list's picture is still read while it stands, as the driver's copy of the drag's frames takes it.
  EXPECT_GT(readStanding, 0);
  const float step = 2 * ScreenSize.y / Letterbox(Vec2(Size)).size.y;
  for (const float offset : {step, 2 * step, 3 * step}) {
    SCOPED_TRACE(offset);
    BuildShadedList(offset, 1, Color::Rgb(Red));
    ASSERT_FALSE(fresh.DrawChanges(list, Size.x, Size.y).empty());
    EXPECT_EQ(fresh.ComposedTime().count(), 0);
    shown();
  }
}

// Where frames are shown whole, what the picture below the dimming holds is copied to the surface, not drawn: once the
// dimmed screen has stood still for a frame, each frame draws only the popup over it, and shows the same pixels as the
// whole list drawn afresh.
TEST_F(PresentingADimmedList, CopiesThePictureBelowTheDimmingWhereFramesAreShownWhole) {
  Renderer fresh;
  fresh.ShowWholeFrames();
  const auto frame = [&](Color popup) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, Rect::Screen(), {}, {.color = {0.06f, 0.1f, 0.27f, 0.6f}});
    list.AddRect({}, {{-300, 760}, {300, 900}}, {}, {.color = popup});
    EXPECT_FALSE(fresh.DrawChanges(list, Size.x, Size.y).empty());
    const int draws = fresh.SurfaceDraws();
    EXPECT_EQ(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 0);
    fresh.Forget();
    return draws;
  };
  frame(Color::Rgb(Red));
  frame(Color::Rgb(Green));
  for (const Color popup : {Color::Rgb(Blue), Color::Rgb(Red), {0, 1, 0, 0.5f}}) EXPECT_EQ(frame(popup), 1);
}

// A list that fades out as its screen closes while it still settles a pixel a frame, as the shop's after a drag,
// draws no rows into its picture, neither in its frames nor in the passes after them: it is drawn on the surface, as
// a list that fades where it stands, whether frames are shown whole or in parts. Each frame shows what the whole list
// would.
TEST_F(PresentingADimmedList, DrawsAListThatFadesOutAsItSettlesOnTheSurface) {
  for (const bool isWhole : {false, true}) {
    SCOPED_TRACE(isWhole ? "whole frames" : "parts");
    Renderer fresh;
    if (isWhole) fresh.ShowWholeFrames();
    const auto shown = [&] {
      EXPECT_LE(WorstChannel(fresh.Read(Size.x, Size.y), fresh.Capture(list, Size.x, Size.y)), 2);
      if (isWhole) fresh.Forget();
      fresh.DrawAhead(list, Size.x, Size.y);
    };
    const float step = 2 * ScreenSize.y / Letterbox(Vec2(Size)).size.y;
    BuildShadedList(0, 1, Color::Rgb(Red));
    fresh.Draw(list, Size.x, Size.y);
    shown();
    // It stands until its picture is drawn, and is dragged a few rows.
    for (int frame = 0; frame < 80; ++frame) {
      if (!fresh.DrawChanges(list, Size.x, Size.y).empty()) shown();
    }
    float offset = 0;
    for (int frame = 0; frame < 3; ++frame) {
      BuildShadedList(offset += step, 1, Color::Rgb(Red));
      if (!fresh.DrawChanges(list, Size.x, Size.y).empty()) shown();
    }
    for (const float shade : {0.8f, 0.6f, 0.4f, 0.2f, 0.f}) {
      SCOPED_TRACE(shade);
      BuildShadedList(offset += step, shade, Color::Rgb(Red));
      ASSERT_FALSE(fresh.DrawChanges(list, Size.x, Size.y).empty());
      EXPECT_EQ(fresh.LayerRowsDrawn(), 0);
      shown();
      EXPECT_EQ(fresh.RowsDrawnAhead(), 0);
    }
  }
}

// With an upload thread, the program that lays a list's picture over the picture below is linked there while the
// list's first moving frame is drawn on the surface: no frame of the drag links one on the calling thread.
TEST_F(PresentingADimmedList, LinksWhatADragLaysTheListWithOnTheUploadThread) {
  const SecondContext second;
  Renderer threaded;
  ASSERT_TRUE(threaded.UploadAheadThrough(second.Sharing()));
  const auto build = [&](float offset) { BuildRows({.offset = offset, .isStriped = true}); };
  build(0);
  threaded.Draw(list, Size.x, Size.y);
  threaded.DrawAhead(list, Size.x, Size.y);
  for (const float offset : {0.f, 0.f, 12.f, 24.f, 36.f, 48.f}) {
    SCOPED_TRACE(offset);
    build(offset);
    threaded.DrawChanges(list, Size.x, Size.y);
    if (offset > 0) EXPECT_EQ(threaded.ProgramsLinked(), 0);
    EXPECT_LE(WorstChannel(threaded.Read(Size.x, Size.y), threaded.Capture(list, Size.x, Size.y)), 2);
    threaded.DrawAhead(list, Size.x, Size.y);
  }
}

#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
// An offscreen window whose driver rasterizes on the thread that draws. On threads of its own, the driver keeps what a
// part of a frame drew with, a deleted picture too, in a slot that it lets go of only when it lays out another part
// there; the busier the machine, the more slots it makes, and one may hold a closed screen's pictures for many frames
// more. The town then held 1.4, 7.3, 9.3 or 15.2 MB more, as the threads came.
Window OffscreenDrawingHere() {
  static constexpr const char* Threads = "LP_NUM_THREADS";
  // Set back once the window is open: the driver reads it as it starts.
  class Restored {
   public:
    explicit Restored(const char* was) : _was(was ? std::optional<std::string>(was) : std::nullopt) {}
    Restored(const Restored&) = delete;
    Restored& operator=(const Restored&) = delete;
    ~Restored() { _was ? setenv(Threads, _was->c_str(), 1) : unsetenv(Threads); }

   private:
    std::optional<std::string> _was;
  } const restored(std::getenv(Threads));
  setenv(Threads, "0", 1);
  return Window("Test", Window::Mode::Offscreen);
}

// Once a dimmed screen whose list composed as it moved has closed over a town that scrolls a list of its own in the
// same window, undimmed, the town holds what it held before the screen opened: the pictures and pixels read back for
// composing go with the screen's list, though the town's list is as large.
TEST(Presenting, LetsWhatAClosedListComposedWithGoOnceAnotherListTakesItsPlace) {
  // Large enough that what composing holds, tens of megabytes, stands well above what the driver's programs take.
  constexpr glm::ivec2 Size{1080, 1920};
  constexpr Rect ListWindow{{-540, -700}, {540, 700}};
  const Window window = OffscreenDrawingHere();
  const Sprite stripes = Stripes();
  // Opaque, so that no frame composes more than its cap of pixels.
  const Sprite cards = Solid(Blue);
  int shop = 0;
  int town = 0;
  DrawList list;
  // The heap in the town before the screen opens and after it has closed, and whether the screen's list composed.
  const auto visit = [&] {
    Renderer renderer;
    // A countdown ticks in each frame, so that each draws; the driver lets a deleted picture go only then.
    const auto drawTown = [&] {
      for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
        list.SetLayer(DrawList::Layer{.owner = &town, .window = ListWindow});
        list.SetClipping(Clipping{.scissor = ListWindow});
        for (int row = 0; row < 7; ++row) {
          const float top = 700 - static_cast<float>(row) * 200;
          list.AddRect({}, {{-500, top - 180}, {500, top}}, {{0, 0}, {1, 1}}, {.texture = stripes.texture.get()});
        }
        list.SetLayer(std::nullopt);
        list.SetClipping({});
        list.AddRect({}, {{100, -900}, {500, -800}}, {}, {.color = Color::Rgb(frame % 2 ? Red : Green)});
        renderer.DrawChanges(list, Size.x, Size.y);
      }
      return HeapMegabytes();
    };
    const double before = drawTown();
    bool isComposed = false;
    for (const float offset : {0, 0, 12, 24, 36, 48}) {
      list.Clear();
      list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
      AddDimmedList(list, shop, offset, cards, 0.6f);
      renderer.DrawChanges(list, Size.x, Size.y);
      isComposed = isComposed || renderer.ComposedTime().count() > 0;
    }
    return std::tuple(before, drawTown(), isComposed);
  };
  // The first visit leaves what the driver keeps once it has drawn such frames at all.
  visit();
  const auto [before, after, isComposed] = visit();
  ASSERT_TRUE(isComposed) << "the list over the dimming never composed";
  // The town holds 1.4 MB more, run after run. Any one thing that composing kept of the closed list would add at
  // least 5.8 MB: the picture below the dimming or the one of the stage, 8 MB each, the list's, 5.8 MB, or the rows
  // read back of them, 5.8 MB.
  EXPECT_LT(after - before, 4.0);
}
#endif

// The names of the context's live objects of each kind, among the first thousands.
std::map<std::string, std::vector<GLuint>> LiveObjects() {
  const auto find = [](const char* name) {
    return reinterpret_cast<GLboolean (*)(GLuint)>(SDL_GL_GetProcAddress(name));
  };
  std::map<std::string, std::vector<GLuint>> live;
  for (const char* kind : {"glIsTexture", "glIsBuffer", "glIsFramebuffer", "glIsProgram", "glIsShader"}) {
    const auto isLive = find(kind);
    std::vector<GLuint>& names = live[kind];
    for (GLuint name = 1; name < 4096; ++name) {
      if (isLive(name) == GL_TRUE) names.push_back(name);
    }
  }
  return live;
}

// Where frames are shown whole, the picture of the frame on show goes once frames stop, as while the game is minimised,
// without a frame drawn for it: the surface shows what it showed, and the next change draws all of it again, right.
TEST(Presenting, GivesBackThePictureOfTheFrameOnShowWhenFramesStop) {
  Window window("Test", Window::Mode::Offscreen);
  constexpr glm::ivec2 Size{180, 320};
  Renderer renderer;
  renderer.ShowWholeFrames();
  const Sprite stripes = Stripes();
  const auto build = [&](DrawList& list, Color countdown) {
    list.Clear();
    list.AddSprite({}, stripes, {{-400, -900}, {400, 900}}, {});
    list.AddRect({}, {{300, 700}, {500, 800}}, {}, {.color = countdown});
  };
  DrawList list;
  build(list, Color::Rgb(Red));
  renderer.Draw(list, Size.x, Size.y);
  renderer.Forget();
  const auto live = [] {
    std::map<std::string, std::vector<GLuint>> objects = LiveObjects();
    return std::pair(objects["glIsTexture"].size(), objects["glIsFramebuffer"].size());
  };
  const auto before = live();
  build(list, Color::Rgb(Green));
  ASSERT_FALSE(renderer.DrawChanges(list, Size.x, Size.y).empty());
  ASSERT_EQ(renderer.FramesCopied(), 1);
  renderer.Forget();
  ASSERT_EQ(live(), std::pair(before.first + 1, before.second + 1)) << "no picture of the frame on show";
  const Bitmap onShow = renderer.Read(Size.x, Size.y);

  renderer.Rest();
  EXPECT_EQ(live(), before) << "the picture of the frame on show stayed";
  EXPECT_EQ(WorstChannel(renderer.Read(Size.x, Size.y), onShow), 0) << "a frame was drawn";

  build(list, Color::Rgb(Blue));
  ASSERT_FALSE(renderer.DrawChanges(list, Size.x, Size.y).empty());
  EXPECT_EQ(renderer.FramesCopied(), 1);
  EXPECT_EQ(WorstChannel(renderer.Read(Size.x, Size.y), renderer.Capture(list, Size.x, Size.y)), 0);
}

// A renderer gives its context back all that it made there, since the context may outlive it and serve another: its
// programs and buffers, the pictures that composing a list over a dimmed screen keeps, the glyphs' page, a texture's
// copy in the driver that is being uploaded ahead, one whose texture went before, those of textures that outlive it,
// and a picture that the driver refused to draw. The next renderer in the context uploads those again and draws them as
// the first did.
TEST(Presenting, GivesItsContextBackAllThatItMadeThere) {
  constexpr glm::ivec2 Size{180, 320};
  const Window window{"Test", Window::Mode::Offscreen};
  const Sprite stripes = Stripes();
  const PlacedGlyph glyph = LayOutText("I", {.size = 600}, {}).glyphs.at(0);
  const GlyphPicture& glyphPicture = Font::Get(FontWeight::Black).Picture(glyph.id);
  int owner = 0;
  DrawList list;
  const auto build = [&](float offset, Texture* gone) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddGlyph({}, glyphPicture, glyph.pen, glyph.size, 0, Color::Rgb(Red));
    if (gone) list.AddRect({}, {{-500, 750}, {-300, 950}}, {}, {.texture = gone});
    AddDimmedList(list, owner, offset, stripes, 0.6f);
  };
  const auto large = std::make_shared<Texture>(2048, 1024, [] { return Bitmap::Blank(2048, 1024); });
  large->DecodeAhead();
  for (int waited = 0; !large->IsReadyAhead() && waited < 2000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto before = LiveObjects();
  Bitmap drawn;
  {
    Renderer renderer;
    bool isComposed = false;
    {
      const Sprite gone = Solid(Green);
      for (const float offset : {0, 0, 12, 24, 36}) {
        build(offset, gone.texture.get());
        renderer.DrawChanges(list, Size.x, Size.y);
        isComposed = isComposed || renderer.ComposedTime().count() > 0;
      }
    }
    build(48, nullptr);
    renderer.DrawChanges(list, Size.x, Size.y);
    ASSERT_TRUE(isComposed) << "the list over the dimming never composed";
    ASSERT_FALSE(renderer.UploadAhead(large, 1)) << "not all in after one frame's strip";
    drawn = renderer.Read(Size.x, Size.y);
    EXPECT_NE(LiveObjects(), before);
    EXPECT_THROW(renderer.Capture(list, 1 << 16, 1), std::runtime_error) << "wider than the driver draws";
  }
  EXPECT_EQ(LiveObjects(), before);

  Renderer next;
  next.Draw(list, Size.x, Size.y);
  EXPECT_LE(WorstChannel(next.Read(Size.x, Size.y), drawn), 2);
}

// A renderer that hands textures over on a thread of its own ends that thread first and leaves nothing behind in the
// context: not a texture that the thread handed over and no frame took, one under way, nor one whose texture went
// while the thread had it. A list that draws a page while the thread has it waits for it, and draws it whole.
TEST(Presenting, GivesItsContextBackWhatItsUploadThreadMade) {
  constexpr glm::ivec2 Size{400, 480};
  Window window("Test", Window::Mode::Offscreen);
  const SecondContext second;
  const auto before = LiveObjects();

  std::atomic<int> decodes = 0;
  std::vector<std::shared_ptr<Texture>> pages;
  for (int page = 0; page < 4; ++page) DecodedAhead(pages.emplace_back(BandedPage(decodes)));
  {
    Renderer renderer;
    ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
    // Handed over and never taken.
    EXPECT_FALSE(renderer.UploadAhead(pages[0], 1));
    // Drawn while the thread has it.
    EXPECT_FALSE(renderer.UploadAhead(pages[1], 1));
    DrawList list;
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Black)});
    list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = pages[1].get()});
    const Bitmap picture = renderer.Capture(list, Size.x, Size.y);
    const glm::ivec2 at = Letterbox(Vec2(Size)).ToSurface({0, 300});
    EXPECT_EQ(std::vector<uint8_t>(picture.At(at.x, Size.y - 1 - at.y), picture.At(at.x, Size.y - 1 - at.y) + 3),
              (std::vector<uint8_t>{255, 255, 255}));
    // Let go while the thread has it, and under way as the renderer ends.
    EXPECT_FALSE(renderer.UploadAhead(pages[2], 1));
    pages[2].reset();
    EXPECT_FALSE(renderer.UploadAhead(pages[3], 2));
    EXPECT_NE(LiveObjects(), before);
  }
  EXPECT_EQ(LiveObjects(), before);
}

// An upload ahead that is given up goes with all that it holds, its copy in the driver and its decoded pixels, without
// a later ask for another texture: one whose texture went while it was on its way, and one that nothing asked for
// again, as for a popup dismissed while its pictures were on their way; in strips and on the upload thread alike.
TEST(Presenting, GivesUpAnUploadAheadWhoseTextureWentOrThatNothingAsksForAgain) {
  constexpr std::chrono::milliseconds Unlisted(50);
  constexpr int Side = 100;
  Window window("Test", Window::Mode::Offscreen);
  const SecondContext second;
  DrawList list;
  for (const bool isThreaded : {false, true}) {
    for (const bool isLetGo : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", isThreaded ? "on the upload thread" : "in strips",
                               isLetGo ? "its texture let go" : "not asked for again"));
      Renderer renderer(Unlisted);
      if (isThreaded) ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
      int frame = 0;
      const auto draw = [&] {
        list.Clear();
        list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(++frame % 2 ? Red : Green)});
        renderer.DrawChanges(list, Side, Side);
        renderer.TakeDroppedPixels();
      };
      draw();
      const size_t textures = LiveObjects()["glIsTexture"].size();
      std::atomic<int> decodes = 0;
      std::shared_ptr<Texture> page = BandedPage(decodes);
      DecodedAhead(page);
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
      const double decoded = HeapMegabytes();
#endif
      ASSERT_FALSE(renderer.UploadAhead(page, 1)) << "not all in after one frame's strip";
      if (isLetGo) page.reset();
      // Long enough for the upload thread to have handed all of the page over; then for a texture that no list draws
      // to go.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      for (int drawn = 0; drawn < 100 && LiveObjects()["glIsTexture"].size() != textures; ++drawn) {
        draw();
        std::this_thread::sleep_for(Unlisted / 5);
      }
      EXPECT_EQ(LiveObjects()["glIsTexture"].size(), textures) << "the page's copy stayed in the driver";
#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
      // The page's pixels with their mipmaps are 10.7 MB, and the driver's copy as much again.
      EXPECT_LT(HeapMegabytes(), decoded - 8.0) << "the page's pixels or its copy stayed";
#endif
    }
  }
}

// A renderer that holds frames, whose upload thread stays in its first call that makes room for a level, as a large
// page's room at load, until the test lets it go. The thread, making room, holds the driver's lock over the textures
// for all of that call, which a frame's drawing would wait for.
class PresentingBesideTheUploadThread : public testing::Test {
 protected:
  static constexpr int Side = 100;

  void SetUp() override {
    ASSERT_TRUE(renderer.UploadAheadThrough(second.Sharing()));
    renderer.HoldFramesForTextures(Renderer::LongestHold);
    renderer.WatchUploadThreadWith([this](bool isMakingRoom) {
      if (isInFrame) ++callsInFrame;
      if (IsRunningBesideTheGame()) ++callsBeside;
      uploadThread = static_cast<pid_t>(syscall(SYS_gettid));
      if (!isMakingRoom || rooms++ > 0) return;
      making.set_value();
      isMade.wait();
    });
  }

  void TearDown() override { LetTheRoomBeMade(); }

  // Hands a page to the upload thread, and waits until it is making room for it.
  void PostPage() {
    DecodedAhead(page);
    ASSERT_FALSE(renderer.UploadAhead(page, 1));
    ASSERT_EQ(making.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  }

  void LetTheRoomBeMade() {
    if (!std::exchange(isLetGo, true)) made.set_value();
  }

  void ExpectThePageIn() {
    bool isIn = false;
    for (int frame = 2; frame < 1000 && !isIn; ++frame) {
      isIn = renderer.UploadAhead(page, frame);
      if (!isIn) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(isIn) << "the page never came in";
  }

  Window window{"Test", Window::Mode::Offscreen};
  const SecondContext second;
  Renderer renderer;
  std::atomic<int> decodes = 0;
  const std::shared_ptr<Texture> page = BandedPage(decodes);
  // Set while a frame draws, for the calls that the thread begins meanwhile.
  std::atomic<bool> isInFrame = false;
  std::atomic<int> callsInFrame = 0;
  // The calls that the thread made in the scheduler's batch class, where a preempted thread waits long for a core.
  std::atomic<int> callsBeside = 0;
  std::atomic<pid_t> uploadThread = 0;

 private:
  std::promise<void> making;
  std::promise<void> made;
  std::shared_future<void> isMade = made.get_future().share();
  std::atomic<int> rooms = 0;
  bool isLetGo = false;
};

// A frame that begins while the thread makes room is held, showing what is on show; once the page is in, frames draw
// again.
TEST_F(PresentingBesideTheUploadThread, HoldsAFrameRatherThanWaitForTheThreadMakingRoomForALevel) {
  DrawList list;
  // A colour of its own each frame, so that each changes what is on show.
  uint32_t drawn = 0;
  const auto draw = [&] {
    drawn += 0x203040;
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(drawn)});
    return renderer.DrawChanges(list, Side, Side);
  };
  EXPECT_FALSE(draw().empty()) << "the first frame";
  PostPage();
  EXPECT_TRUE(draw().empty()) << "a frame drew while the upload thread made room for a level";
  EXPECT_TRUE(renderer.IsHoldingFrame());
  LetTheRoomBeMade();
  ExpectThePageIn();
  EXPECT_FALSE(draw().empty()) << "a frame after the page";
  EXPECT_FALSE(renderer.IsHoldingFrame());
  const Bitmap shown = renderer.Read(Side, Side);
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_EQ(shown.At(Side / 2, Side / 2)[channel], drawn >> (16 - channel * 8) & 0xFF);
  }
}

// Nor does the thread begin a call while a frame draws: the frame, whose drawing decodes a picture of its own, lets
// the thread's making room go on meanwhile, and no strip of the page goes in until the frame is done.
// The thread waits beside the game's thread: woken as a frame's turn ends, it takes no core from it. It makes its
// calls at the game's pace: the driver holds its lock over the textures for each, which a frame may wait for, and on a
// loaded machine a thread of the batch class that was preempted in a call stood up to 50 ms on its core's queue.
TEST_F(PresentingBesideTheUploadThread, WaitsBesideTheGameAndCallsAtItsPace) {
  PostPage();
  LetTheRoomBeMade();
  ExpectThePageIn();
  EXPECT_EQ(callsBeside, 0);
  const auto since = std::chrono::steady_clock::now();
  while (sched_getscheduler(uploadThread) != SCHED_BATCH &&
         std::chrono::steady_clock::now() - since < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(sched_getscheduler(uploadThread), SCHED_BATCH) << "the thread waits for its next job in the usual class";
}

TEST_F(PresentingBesideTheUploadThread, BeginsNoCallOfTheThreadWhileAFrameDraws) {
  DrawList list;
  list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(Blue)});
  renderer.DrawChanges(list, Side, Side);
  PostPage();
  // Decoded by the frame that draws it, on this thread.
  const auto sign = std::make_shared<Texture>(
      16, 16,
      [&] {
        isInFrame = true;
        LetTheRoomBeMade();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        isInFrame = false;
        return Bitmap::Blank(16, 16);
      },
      /*hasMipmaps=*/false);
  list.AddRect({}, Square, {{0, 0}, {1, 1}}, {.texture = sign.get()});
  renderer.Draw(list, Side, Side);
  EXPECT_EQ(callsInFrame, 0) << "the upload thread handed strips over while the frame drew";
  ExpectThePageIn();
}

// On a driver that holds no picture as tall as a scrolled list's ring, or as the screen, the renderer makes neither,
// and draws the list as it is, each frame, as the whole list would be drawn.
TEST(Presenting, KeepsNoPictureLargerThanTheDriverAllows) {
  // The window is as tall as the surface, and its ring twice that, with half its height drawn ahead at each end.
  constexpr glm::ivec2 Size{180, 320};
  constexpr Rect Reach{{-540, -1920}, {540, 1920}};
  int owner = 0;
  DrawList list;
  std::optional<Sprite> stripes;
  const auto build = [&](float offset) {
    list.Clear();
    list.AddRect({}, Rect::Screen(), {}, {.color = Color::Rgb(White)});
    list.AddRect({}, {{-540, 700}, {540, 960}}, {}, {.color = Color::Rgb(Green)});
    list.SetLayer(DrawList::Layer{.owner = &owner, .offset = {0, offset}, .window = Rect::Screen(), .reach = Reach});
    list.SetClipping({.scissor = Reach, .shown = Rect::Screen()});
    for (int row = 0; row < 20; ++row) {
      const float top = 1900 - row * 200.0f + offset;
      list.AddRect({}, {{-500, top - 170}, {500, top}}, {{0, 0}, {1, 1}}, {.texture = stripes->texture.get()});
    }
    list.SetLayer(std::nullopt);
    list.SetClipping({});
  };
  // The driver's own limits, one below the ring's height, and one below the surface's.
  for (const int most : {0, 639, 319}) {
    SCOPED_TRACE(fmt::format("at most {} pixels a side", most));
    // A context of its own, which holds no texture of the renderer before.
    const Window window("Test", Window::Mode::Offscreen);
    stripes = Stripes();
    Renderer renderer(Renderer::UnlistedTime, Renderer::ThinAfter, most);
    for (const float offset : {0.0f, 0.0f, 60.0f, 66.0f, -114.0f, 1998.0f, 1944.0f}) {
      SCOPED_TRACE(offset);
      build(offset);
      renderer.DrawChanges(list, Size.x, Size.y);
      const Bitmap shown = renderer.Read(Size.x, Size.y);
      const Bitmap whole = renderer.Capture(list, Size.x, Size.y);
      const int worst = WorstChannel(shown, whole);
      EXPECT_LE(worst, 2);
    }
    const std::optional<int> longest = LongestTextureSide();
    // The software driver that the tests run on tells sizes; a driver that does not cannot be checked here.
    ASSERT_TRUE(longest) << "the driver does not tell a texture's size";
    if (most == 0) {
      EXPECT_EQ(*longest, 2 * Size.y) << "the ring is made where the driver allows it";
    } else {
      EXPECT_LE(*longest, most);
    }
  }
}

}  // namespace
}  // namespace Kelvo::Engine
