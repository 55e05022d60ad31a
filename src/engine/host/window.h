#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/bitmap.h"
#include "engine/host/game_context.h"
#include "engine/host/window_event.h"

namespace Kelvo::Engine {

class DrawList;
class Texture;

// What the calling thread has had of the machine's cores: its CPU time, and how long it has been ready to run while
// another thread had its core, as the scheduler counts it; zero where the system gives none.
struct ThreadTimes {
  std::chrono::nanoseconds cpu{};
  std::chrono::nanoseconds waitedForCore{};
};
ThreadTimes CallingThreadTimes();

// Its message is meant for the player.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The desktop window, which shows the virtual screen letterboxed at the display's full resolution. One at a time.
//
// A visible window opens on a thread of its own, which shows the first frame, the bars' colour, while the caller goes
// on building the game: the driver's start and the game's then take their time side by side. Until it is open, Poll
// finds nothing, WaitForEvent waits for it, a frame with nothing to draw is left to it, and what the renderer gives
// back after a frame is taken once it has opened; anything else waits for it, and from then on the window draws on the
// calling thread. The first frame with something to draw hands its textures to the driver while the bars are shown,
// through a second context, on a hidden window, that shares the game's. SDL's video starts on the calling thread first,
// so that nothing else of SDL starts beside it; while the window opens, the calling thread's only SDL call makes that
// second context current, and its only GL calls are made through it. Once the window is open, the renderer takes that
// second context to a thread of its own, which hands the textures decoded ahead to the driver; a window opened here
// has none, and its textures go in strips, frame by frame.
class Window {
 public:
  // An offscreen window needs no display, and serves only for Capture.
  enum class Mode { Visible, Offscreen };
  // Where the window and its context are made.
  enum class Opening { Here, OnItsOwnThread };
  // How a visible window shows its frames: only the parts that changed where the driver can show part of a frame, or
  // each frame drawn and swapped whole, as on a driver that cannot. An offscreen window swaps whole frames, but its
  // renderer draws for them only when asked to with WholeFrames: otherwise it draws as for a window that shows changed
  // parts, composing and reading back as that does, and draws all of each frame after a swap.
  enum class Showing { ChangedParts, WholeFrames };

  // Throws DisplayError if there is no display. A visible window opens on its own thread, an offscreen one here.
  explicit Window(const std::string& title, Mode mode = Mode::Visible);
  // Throws DisplayError if there is no display, and, once it is waited for, if there is no OpenGL ES 2.
  Window(const std::string& title, Mode mode, Opening opening, Showing showing = Showing::ChangedParts);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The next event, if there is one. Minimising is Pause; Pause and Resume alternate.
  std::optional<WindowEvent> Poll();
  // Sleeps until there may be an event to poll, or for this long, and gives whether one came.
  bool WaitForEvent(float seconds);
  // From any thread: ends the wait for an event under way, or the next one, at once.
  static void Wake();

  // Shows the frame and waits for the display's refresh, unless it would look just as the one on show does and the
  // window has not been uncovered since: then it does nothing and returns false. So it does while it holds the frame
  // for its pictures (IsHoldingFrame).
  bool Present(const DrawList& list);
  // Whether the last Present showed nothing new because its list draws textures not yet in the driver, which are on
  // their way there; the frame on show stays until they are in, or for Renderer::LongestHold at most. Only a window
  // that opened on its own thread holds frames so.
  bool IsHoldingFrame() const;
  // Whether, once open, it holds frames so, for their textures and for glyphs that its texts wait for.
  bool HoldsFrames() const;
  // Whether the next Present may still hold its frame so, if its list waits for anything (see Renderer::MayHoldFrame):
  // a frame that may not shows whatever its list draws.
  bool MayHoldFrame();
  // How many pixels one unit of the virtual screen spans on the surface.
  float PixelsPerUnit() const;
  // How many frames Present has shown, those of the opening thread included once it is open.
  int64_t FramesShown() const;
  // When the first frame was shown, once it is open, and the first with something drawn on it; for benchmarks.
  std::optional<std::chrono::steady_clock::time_point> FirstShown() const;
  std::optional<std::chrono::steady_clock::time_point> FirstPictureShown() const;
  // When Present was last called, after the frame's own work and before the driver's; for benchmarks.
  std::chrono::steady_clock::time_point PresentCalled() const { return _presentCalled; }
  // From now on Present also takes the calling thread's times as it is called; for benchmarks, which tell a frame's
  // own work that slept or waited for a core from work that ran.
  void TimeThreadAtPresent() { _isTimingThread = true; }
  // The calling thread's times when Present was last called, once asked to take them.
  ThreadTimes PresentCalledTimes() const { return _presentCalledTimes; }
  // See Renderer::ComposedTime and ReadBackTime, the DrawAhead after a frame shown among them; of the last Present,
  // for benchmarks, whether it showed a frame or not: one that shows nothing may wait for the driver's pass drawn
  // ahead, and read back what later frames compose from.
  std::chrono::nanoseconds ComposedTime() const;
  std::chrono::nanoseconds ReadBackTime() const;
  // See Renderer::UploadTime; of the last Present, for benchmarks, whether it showed a frame or not: one that hands the
  // driver what a list draws beyond its window may show nothing new.
  std::chrono::nanoseconds UploadTime() const;
  // What the window's loop tells of its frames, for benchmarks (see WindowFrames::Run): when the frame under way
  // began, before its step, and what the last frame that ended did after its Present: drawing glyphs that its texts
  // wait for, freeing the pixels that the renderer let go, and giving free memory back.
  struct AfterPresent {
    std::chrono::nanoseconds glyphs{};
    std::chrono::nanoseconds freed{};
    std::chrono::nanoseconds givenBack{};
  };
  std::chrono::steady_clock::time_point LoopFrameStarted() const { return _loopFrameStarted; }
  // The calling thread's times as the frame under way began, once asked to take them at Present: what the step does
  // before a benchmark's watch sees the frame start, such as the input's handling of a press, is the frame's own work.
  ThreadTimes LoopFrameStartedTimes() const { return _loopFrameStartedTimes; }
  const AfterPresent& LastAfterPresent() const { return _afterPresent; }
  void SetLoopFrameStarted(std::chrono::steady_clock::time_point started) {
    _loopFrameStarted = started;
    if (_isTimingThread) _loopFrameStartedTimes = CallingThreadTimes();
  }
  void SetAfterPresent(const AfterPresent& times) { _afterPresent = times; }
  Bitmap Capture(const DrawList& list, int width, int height);
  // What its surface now holds, all of it; for tests. After a swap a visible window's may hold anything.
  Bitmap Read();
  // See Renderer::UploadAhead; false while the window is still opening.
  bool UploadAhead(const std::shared_ptr<Texture>& texture, int64_t frame);
  // See Renderer::Rest; nothing while the window is still opening.
  void Rest();
  // See Renderer::TakeTexturesGivenBack; false while the window is still opening.
  bool TakeTexturesGivenBack();
  // See Renderer::TakeDroppedPixels; none while the window is still opening.
  std::vector<Bitmap> TakeDroppedPixels();

  // Text events come only between these. The input method shows its candidates beside `field`.
  void StartTextInput(const Rect& field);
  void StopTextInput();

 private:
  struct State;
  struct Pending;

  // Whether it has not opened yet; takes it once it has.
  bool IsOpening() const;
  // Waits until it has opened, and takes it.
  State& Opened() const;
  // While it opens: hands the driver the list's textures, through the context that shares the game's.
  void UploadWhileOpening(const DrawList& list) const;

  mutable std::unique_ptr<Pending> _pending;
  mutable std::unique_ptr<State> _state;
  std::chrono::steady_clock::time_point _presentCalled;
  bool _isTimingThread = false;
  ThreadTimes _presentCalledTimes;
  std::chrono::steady_clock::time_point _loopFrameStarted;
  ThreadTimes _loopFrameStartedTimes;
  AfterPresent _afterPresent;
};

}  // namespace Kelvo::Engine
