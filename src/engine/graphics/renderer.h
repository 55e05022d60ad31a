#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

class DrawList;
class Texture;

// Pixels of a surface, from its bottom left corner.
struct SurfaceArea {
  glm::ivec2 origin{0, 0};
  glm::ivec2 size{0, 0};

  bool operator==(const SurfaceArea&) const = default;
};

// How many pixels the areas cover together, those where some overlap counted once.
int64_t PixelsCovered(std::span<const SurfaceArea> areas);

// A second context that shares a renderer's objects, which the renderer makes current on a thread of its own.
struct SharingContext {
  // Makes it current on the calling thread, and gives whether it could.
  std::function<bool()> makeCurrent;
  // Called last on that thread, as it ends: leaves no context current there.
  std::function<void()> letGo;
};

// Fills the surface of the current context with the bars' colour, as a Renderer's frame of an empty list does, without
// a Renderer's state.
void DrawBars() noexcept;

// Draws lists with OpenGL ES 2, into the context that is current for as long as it lives.
class Renderer {
 public:
  // A texture that no list has drawn for this many frames, such as the splash's pictures that hidden screens keep for
  // later, gives its copy in the driver back, and is decoded again when it is next drawn.
  static constexpr int64_t UnlistedFrames = 120;
  // So does one that no list has drawn for this long, over at least two frames, however few frames the screen asked
  // for meanwhile: a popup's pictures leave soon after it has closed, but stay for the next popup that opens at once.
  static constexpr std::chrono::milliseconds UnlistedTime{1000};
  // A texture that every frame for this long has drawn so small that it samples none of its finest levels, such as
  // the town's icons, is handed to the driver again without them; it gets them back before a frame draws it larger.
  // The wait doubles each time that they come back.
  static constexpr std::chrono::milliseconds ThinAfter{1000};
  // The longest that frames are held for their textures (HoldFramesForTextures): the screen never stands longer.
  static constexpr std::chrono::milliseconds LongestHold{1000};

  // Throws if the context cannot run the game's shader.
  // The pictures that it keeps, such as a scrolled list's, and the viewports that draw into them are no larger than the
  // driver allows, nor than `mostPictureSide` pixels a side where that is given. A frame composes no more than
  // `mostComposedPixels` on the calling thread where that is given (see ComposedTime), and otherwise about 2 ms of it.
  explicit Renderer(std::chrono::milliseconds unlistedTime = UnlistedTime,
                    std::chrono::milliseconds thinAfter = ThinAfter, int mostPictureSide = 0,
                    int64_t mostComposedPixels = 0);
  ~Renderer();

  // Fills a surface of this many pixels: the virtual screen in the middle, bars beside it.
  void Draw(const DrawList& list, int width, int height);
  // The same over what the last Draw or DrawChanges left on the surface, which must still be there: draws only the
  // few parts where the list looks different, and gives those parts, or none where it would show what is on show. A
  // change of size draws all of the surface.
  std::vector<SurfaceArea> DrawChanges(const DrawList& list, int width, int height);
  // Once the frame that the last Draw or DrawChanges drew of the list is on show: draws what that frame left to be
  // drawn ahead of a scrolled layer's window, which the driver may go on drawing until the next frame.
  void DrawAhead(const DrawList& list, int width, int height);
  // The surface no longer holds what was drawn on it, as after a swap, though the screen still shows it: the next
  // DrawChanges that finds a change draws all of the surface, and gives the parts that changed.
  void Forget();
  // Frames have stopped for now, as while the window is minimised: gives back the picture of the frame on show, which
  // only a frame drawn over it would draw into, without drawing one. The next frame that finds a change draws all of
  // the surface.
  void Rest();
  // Every frame from now on is shown whole, swapped after it is drawn all over: what only composing a frame on the CPU
  // reads back is left unread.
  void ShowWholeFrames();
  // For a texture decoded ahead: hands the driver a strip of it, as much as a frame of such strips may take all
  // together, `frame` naming the frame; gives whether all of it is in, and it can be drawn. One that a list draws
  // before that is finished at once.
  bool UploadAhead(const std::shared_ptr<Texture>& texture, int64_t frame);
  // From now on hands the textures decoded ahead to the driver on a thread of its own, through this context, each made,
  // filled and finished there, rather than in strips on the calling thread: the driver takes longer to make room for
  // one level of a large page than a frame may take. UploadAhead then says a texture is in from the first frame after
  // the thread is done with it. The thread begins no call while a frame draws, nor, where frames are drawn ahead,
  // before the DrawAhead after it. The programs that go with a screen are linked again there too, at once, without what
  // their draws made, so that the next screen to draw with them links none in its frames. The thread ends before the
  // renderer does. Gives false, and goes on with strips, if the context cannot be made current there.
  bool UploadAheadThrough(SharingContext context);
  // From now on, where textures go to the driver on the upload thread: a DrawChanges whose list draws a texture that
  // is neither in the driver nor ready to be handed over at once, or one handed over without its finest levels larger
  // than those that it has sample, draws nothing, and gives no parts, as one that would show what is on show; it
  // starts that texture's decoding on a thread of its own and its upload on the upload thread, so that the surface goes
  // on showing the frame before whole until a later frame finds it in. The frames held so are no more than `longest` in
  // a row: after that one draws as it would without, decoding and handing over what it must. A DrawChanges that would
  // wait for the pass that DrawAhead left running, which the driver has not finished, is held so too, within the same
  // bound. So is one that begins while the upload thread makes room for a level, a call in which a software driver
  // allocates and clears the texture's levels, holding its lock over the textures that a frame's drawing waits for.
  // The first frame, one of another size and a Draw are never held.
  void HoldFramesForTextures(std::chrono::milliseconds longest = LongestHold);
  // From now on asks `hasEnded`, rather than the driver's fence, whether the pass that DrawAhead left running has
  // ended, as a frame that may be held for it does; for tests, which cannot tell when a driver's threads end a pass.
  // A frame that goes on still waits for the driver's end of it.
  void WatchPassesAheadWith(std::function<bool()> hasEnded);
  // For tests: from now on, where there is an upload thread, calls `calling` there before each of its calls that hand a
  // texture to the driver, once its turn has come (HoldFramesForTextures), with whether that call makes room for a
  // level.
  void WatchUploadThreadWith(std::function<void(bool isMakingRoom)> calling);
  // Whether the last DrawChanges held its frame so.
  bool IsHoldingFrame() const;
  // Whether frames are held so from now on, for their textures and for glyphs that a text of the list waits for
  // (DrawList::WaitsForGlyphs).
  bool HoldsFrames() const;
  // Whether the frame drawn next, on a surface of this size, may still be held so: frames are held, it is not drawn
  // whole, and the frames held in a row have not reached the longest hold, which that frame judges as of this call.
  // A list whose texts would leave out glyphs that are not drawn yet can then be built so; otherwise the frame shows
  // whatever it draws.
  bool MayHoldFrame(int width, int height);
  // Hands the driver what drawing the list on a surface of this size would, and draws nothing. The context current
  // now may be another one that shares the renderer's objects: the textures are then the renderer's, drawn in its own
  // context, whose state this leaves as it was.
  void Upload(const DrawList& list, int width, int height);
  // The same into memory.
  Bitmap Capture(const DrawList& list, int width, int height);
  // What the surface now shows.
  Bitmap Read(int width, int height);
  // Whether it has given a texture back since the last call, as it does once no frame has drawn a screen's pictures
  // for a while: that screen has gone.
  bool TakeTexturesGivenBack();
  // The decoded pixels that it let go, once the driver has copied them or when it gives up decoding a texture again or
  // leaves out its finest levels, for the caller to free where no frame waits for it; those not taken are freed as a
  // later frame is drawn.
  std::vector<Bitmap> TakeDroppedPixels();
  // How many of the pictures that it keeps, such as the one below a dimmed screen or a scrolled list's, the last Draw
  // or DrawChanges drew into before the surface: each is a pass of its own, which wakes all of a software driver's
  // threads however little it draws.
  int PicturePasses() const;
  // How many programs the last Draw or DrawChanges linked on the calling thread, each some milliseconds of a software
  // driver's: those that a screen first draws with, and, without an upload thread, those that went with a screen
  // before.
  int ProgramsLinked() const;
  // The rows of all the glyph pages' textures in the driver, each GlyphPage::Side texels wide.
  int GlyphPageRows() const;
  // How many of the driver's paths it has had the driver build, each paid once in a context on its first use: a clear
  // of a part of a picture and a read-back, which the frames after the first picture then find ready. The first
  // picture, and any frame before it, pays for neither.
  int DriverPathsPrimed() const;
  // How many rows of a scrolled layer's picture the last Draw or DrawChanges drew, those that it drew ahead of the
  // layer's window among them: the driver's pass over them is waited for before the frame is shown.
  int LayerRowsDrawn() const;
  // How many rows of a scrolled layer's picture the last Draw or DrawChanges read back, and the DrawAhead after it.
  int LayerRowsRead() const;
  // How many rows of a scrolled layer's picture the last DrawChanges or DrawAhead drew in a pass that it left running:
  // the next frame waits for its end before it draws anything, or is held until then (HoldFramesForTextures).
  int RowsDrawnAhead() const;
  // How many draws and clears the last Draw or DrawChanges made on the surface itself. A frame of none is made of
  // copies alone, which a software driver makes as memory, without waking its threads.
  int SurfaceDraws() const;
  // How many quads the last Draw or DrawChanges looked at for whether they hide all that lies below them: only those
  // that cover the screen can.
  int CoverLookups() const;
  // How many times the last Draw or DrawChanges copied the frame on show to the surface: where frames are shown whole,
  // one that changes only parts of the surface draws them into a picture of the frame on show, kept for as long as
  // frames keep drawing into it, and copies that whole.
  int FramesCopied() const;
  // How long the last Draw or DrawChanges took on the calling thread to compose parts of the surface itself: waiting
  // for the driver to draw the rows of a scrolled layer's picture that it drew afresh and reading them back, bringing
  // the picture below up to date and reading it back where they show it, laying the pictures over one another,
  // handing the parts to the driver and copying them to the surface. Zero for a frame that composed nothing.
  std::chrono::nanoseconds ComposedTime() const;
  // How many parts of the surface the last Draw or DrawChanges composed on the calling thread, each handed to the
  // driver and copied to the surface on its own.
  int ComposedParts() const;
  // How long the last Draw or DrawChanges took on the calling thread to read back what later frames compose from: what
  // lies over a scrolled layer's window once it has stood still, drawn apart and scanned, as once a screen around a
  // list has opened; and, in a frame that composed nothing, the wait for the driver to draw what it drew afresh into
  // the layer's picture or the picture below, and the rows of the layer's picture that it read; and what the DrawAhead
  // after it read, and waited for, as the rest of the layer's picture once the frame moved it, or a strip of it while
  // it stands. A frame that shows nothing may wait for the pass drawn ahead and read too. Zero for a frame that did
  // none of these.
  std::chrono::nanoseconds ReadBackTime() const;
  // How long the last Draw or DrawChanges took on the calling thread to have the textures that it draws with in the
  // driver: decoding those not handed over yet, or waiting for their decoding ahead or for the upload thread, handing
  // them over and bringing back the finest levels of one drawn larger. Textures handed over ahead a strip a frame count
  // too.
  std::chrono::nanoseconds UploadTime() const;
  // How many pixels it holds of what lies over a scrolled list that it composes: those of the rows of the list's window
  // that the quads over it reach.
  int64_t HeldOverListPixels() const;

 private:
  class Device;

  std::unique_ptr<Device> _device;
};

}  // namespace Kelvo::Engine
