#include "engine/host/window_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/audio/mixer.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/picture_gate.h"
#include "engine/host/allocator.h"
#include "engine/host/window.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/stage.h"
#include "engine/text/font.h"

namespace Kelvo::Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Some of the game counts frames, so a faster display, or one without vsync, is held to about 60 a second. The period
// is a little short so that it never makes a 60 Hz display miss a refresh.
constexpr std::chrono::microseconds ShortestFrame(16'300);
constexpr float PausedWaitSeconds = 1;
// While the screen stands still, the loop sleeps until input comes, something falls due or another thread wakes it
// (Runtime::Wake), but no longer than this: a longer step would count as shorter, and work that another thread hands
// in without waking it waits for the wait's end.
constexpr double LongestStillWait = Runtime::MaxDeltaTime;
// It steps up to a frame and this little before what falls due, so that the step in which a tween or clip starts
// then, the next at the usual pace, is of the usual length and reaches it.
constexpr std::chrono::microseconds AheadOfDue(ShortestFrame - std::chrono::microseconds(500));

using Seconds = std::chrono::duration<double>;

// A screen goes on freeing memory after its textures have gone: the driver's blocks for the frames that drew the
// screen below it afresh, and what the game lets go a few frames on. The pages that leaves free are given back once
// more this long after the last textures went; until then a player in the town held some 6 MB of them after a round of
// screens, until the next screen went.
constexpr std::chrono::seconds SettledAfterGivingBack(2);
// Giving free memory back holds each of the allocator's arenas in turn, and so the allocations of every thread that
// takes from it, while it runs: 0.2-3.3 ms in the town after a screen has gone on a quiet machine, 9.7-27 ms on a busy
// one. Done by the game's thread, it took that much of one frame; done on a worker while the town came back, it held
// up the allocations of the frames that drew it. So it runs on a thread of its own once a frame has been shown after
// which the screen stands still for at least this long, while the game's thread has nothing to draw; or, where the
// screen goes on moving, at the latest this long after it fell due, once a frame has been shown within this much of
// its time.
constexpr std::chrono::milliseconds StillForGivingBack(40);
constexpr std::chrono::seconds LongestGivingBackDelay(1);
constexpr std::chrono::microseconds RoomForGivingBack(ShortestFrame / 2);

void DeliverEvents(Window& window, Runtime& runtime, Input& input) {
  while (std::optional<WindowEvent> event = window.Poll()) {
    if (std::holds_alternative<WindowEvents::Quit>(*event)) {
      runtime.RequestQuit();
    } else if (std::holds_alternative<WindowEvents::Pause>(*event)) {
      runtime.Pause();
    } else if (std::holds_alternative<WindowEvents::Resume>(*event)) {
      runtime.Resume();
    } else {
      input.Enqueue(std::move(*event));
    }
  }
}

}  // namespace

PixelsToFree::PixelsToFree(FreeElsewhere freeElsewhere) : _freeElsewhere(std::move(freeElsewhere)) {}

void PixelsToFree::Add(std::vector<Bitmap> bitmaps) {
  std::erase_if(_freeing, &Task<>::IsDone);
  if (!bitmaps.empty()) _freeing.push_back(_freeElsewhere(std::move(bitmaps)));
}

bool PixelsToFree::IsEmpty() const { return std::ranges::all_of(_freeing, &Task<>::IsDone); }

WindowFrames::WindowFrames(Runtime& runtime, Window& window)
    : _runtime(runtime),
      _window(window),
      _stage(runtime.ProcessScope().Resolve<Stage>()),
      _input(runtime.ProcessScope().Resolve<Input>()),
      _assets(runtime.ProcessScope().Resolve<AssetStore>()),
      _pictures(runtime.ProcessScope().Resolve<PictureGate>()),
      _mixer(runtime.ProcessScope().Resolve<Mixer>()),
      _toFree([&runtime](std::vector<Bitmap> bitmaps) {
        return runtime.GetWorkers().Run(
            [bitmaps = std::move(bitmaps)]() mutable { std::vector<Bitmap>().swap(bitmaps); });
      }) {
  // The first scenes are built while the window shows nothing yet, so their pictures decode meanwhile.
  _assets.SetDecodingAhead(true);
  // Nothing is heard before the first picture, and the sound device's opening would hold up the window's.
  _mixer.HoldDevice();
  // Later ones, and popups, show once their pictures are decoded, while the screen before them goes on moving.
  _pictures.Install([&window, &runtime](const std::shared_ptr<Texture>& texture) {
    return window.UploadAhead(texture, runtime.FrameCount());
  });
}

WindowFrames::~WindowFrames() {
  _pictures.Uninstall();
  Font::DrawWhenAsked(false);
}

bool WindowFrames::Run(float elapsedSeconds) {
  const auto started = SteadyClock::now();
  _window.SetLoopFrameStarted(started);
  // A scrolled list moves by whole pixels of the window, so that what it showed can be moved rather than drawn again.
  _stage.SetPixelsPerUnit(_window.PixelsPerUnit());
  _runtime.Step(elapsedSeconds);
  if (const Ref<Node> focus = _input.KeyboardFocus(); std::exchange(_typingIn, focus) != focus) {
    focus ? _window.StartTextInput(focus->WorldRect()) : _window.StopTextInput();
  }
  // Once the window shows frames and holds them for their pictures, a screen's new glyphs are drawn while it holds
  // too, a share a frame, rather than all in the frame that first shows them: a page of new Japanese words took 18 ms.
  // A frame that the window may not hold, as once it has held frames for as long as it may, shows its texts, and so
  // draws their glyphs itself.
  Font::DrawWhenAsked(_window.FramesShown() > 0 && _window.MayHoldFrame());
  const DrawList& list = _renderer.Build(_stage);
  const bool isShown = _window.Present(list);
  Window::AfterPresent after;
  auto partStarted = SteadyClock::now();
  const auto took = [&partStarted](std::chrono::nanoseconds& part) {
    const auto now = SteadyClock::now();
    part = now - std::exchange(partStarted, now);
  };
  DrawGlyphsAsked(started);
  took(after.glyphs);
  // From the first picture on, each is decoded when it is first drawn, and none waits undrawn. What was decoded ahead
  // is let go only once that picture has taken its own: let go before, the first picture decoded them all again.
  if (_isDecodingAhead && !list.Vertices().empty()) _assets.SetDecodingAhead(_isDecodingAhead = false);
  if (_isHoldingSound && _window.FirstPictureShown()) {
    _isHoldingSound = false;
    _mixer.LetGoOfDevice();
  }
  // Pixels that the renderer let go are freed once the frame has been shown, on a worker thread; the memory given back
  // below waits for them.
  _toFree.Add(_window.TakeDroppedPixels());
  took(after.freed);
  // A screen that has gone leaves its memory free in the allocator, where it would stay resident.
  const auto now = SteadyClock::now();
  if (_window.TakeTexturesGivenBack()) {
    if (!_givingBackDue) _givingBackDue = now;
    _givingBackAgainAt = now + SettledAfterGivingBack;
  } else if (_givingBackAgainAt && now >= *_givingBackAgainAt) {
    _givingBackAgainAt.reset();
    if (!_givingBackDue) _givingBackDue = now;
  }
  // What is given back waits for the pixels still to be freed.
  if (_givingBackDue && _toFree.IsEmpty() && IsTimeForGivingBack(now - started, now - *_givingBackDue)) {
    _givingBackDue.reset();
    _givingBack.Ask();
  }
  took(after.givenBack);
  _window.SetAfterPresent(after);
  return isShown;
}

bool WindowFrames::IsTimeForGivingBack(std::chrono::nanoseconds frameTook, std::chrono::nanoseconds dueFor) const {
  return StillSeconds() >= Seconds(StillForGivingBack).count() ||
         (dueFor >= LongestGivingBackDelay && frameTook <= RoomForGivingBack);
}

void WindowFrames::DrawGlyphsAsked(SteadyClock::time_point frameStarted) {
  if (!Font::HasAsked()) {
    _glyphsWaitedSince.reset();
    return;
  }
  const auto now = SteadyClock::now();
  if (!_glyphsWaitedSince) _glyphsWaitedSince = now;
  // A share a frame, the rest in the frames after, however many are left: a frame that drew all of them at once, as
  // once the wait had gone on for half a second, took as long as they did. Those that a text asked for and no longer
  // shows are drawn too, so that the loop waits for input again once none is left.
  const bool isLate = now - *_glyphsWaitedSince >= LongestGlyphWait;
  const std::chrono::nanoseconds left = FrameWork - LongestGlyph - (now - frameStarted);
  if (!isLate && left <= std::chrono::nanoseconds{}) return;
  Font::DrawAsked(isLate ? GlyphsPerLateFrame : std::min<std::chrono::nanoseconds>(left, GlyphsPerFrame));
}

double WindowFrames::StillSeconds() const {
  // A frame held for its pictures or glyphs is tried again at the usual pace, however still the screen is, and so are
  // frames while pixels are left to free.
  if (_window.IsHoldingFrame() || Font::HasAsked() || !_toFree.IsEmpty()) return 0;
  const double frame = Seconds(ShortestFrame).count();
  const Runtime::Due due = _runtime.NextDue();
  const double still = std::min({due.work - Seconds(AheadOfDue).count(), LongestStillWait - frame, due.change});
  return still >= frame ? still : 0;
}

void RunInWindow(Runtime& runtime, Window& window) {
  Input& input = runtime.ProcessScope().Resolve<Input>();
  WindowFrames frames(runtime, window);
  runtime.SetWaker(&Window::Wake);
  double still = 0;
  // The first frame is stepped at once, a frame's time after one before it: a player waits for its picture.
  for (auto last = SteadyClock::now() - ShortestFrame; !runtime.IsQuitRequested();) {
    const auto wakeAt = std::chrono::time_point_cast<SteadyClock::duration>(last + Seconds(still));
    bool isWoken = false;
    if (still <= 0) {
      std::this_thread::sleep_until(last + ShortestFrame);
    } else if (const auto left = std::chrono::duration<float>(wakeAt - SteadyClock::now()); left.count() > 0) {
      isWoken = window.WaitForEvent(left.count());
    }
    // Input that ends a wait is handled at once, in a step of the usual length: the game is first brought up to a
    // frame before it, without it, so that a tap's tweens and a drag's speed see a frame's time.
    if (isWoken) {
      const auto upTo =
          std::max(last, std::chrono::time_point_cast<SteadyClock::duration>(SteadyClock::now() - ShortestFrame));
      frames.Run(std::chrono::duration<float>(upTo - std::exchange(last, upTo)).count());
    }
    DeliverEvents(window, runtime, input);
    if (runtime.IsPaused()) {
      // No frame is drawn while the game is minimised, so none gives back what only a frame would draw into.
      window.Rest();
      window.WaitForEvent(PausedWaitSeconds);
      last = SteadyClock::now();
      still = 0;
      continue;
    }

    // A wait that ran out steps to its end, though it may have ended a hair sooner.
    const auto upTo = isWoken ? SteadyClock::now() : std::max(SteadyClock::now(), wakeAt);
    frames.Run(std::chrono::duration<float>(upTo - std::exchange(last, upTo)).count());
    still = frames.StillSeconds();
  }
  runtime.SetWaker({});
  runtime.Quit();
}

}  // namespace Kelvo::Engine
