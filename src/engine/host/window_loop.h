#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/host/allocator.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/task.h"

namespace Kelvo::Engine {

class AssetStore;
class DrawList;
class Input;
class Mixer;
class Node;
class PictureGate;
class Runtime;
class Stage;
class Window;

// Runs frames in the window until it is closed or the game asks to quit. While it is minimised nothing runs. A frame
// that would look just as the last one is not drawn, and while nothing moves or falls due the loop waits for input, or
// for another thread to wake it with what it has finished (Runtime::Wake), so a still screen costs next to nothing;
// the first frame that moves again is drawn in its turn. What changes only now and then, such as a clip of a few poses
// a second, has a frame just when it next changes.
void RunInWindow(Runtime& runtime, Window& window);

// Pixels that the renderer let go, freed on another thread once the frame that let them go has been shown. Unmapping a
// picture of some megabytes takes about 0.1 ms a megabyte of the thread's CPU, 1.5 ms for a page of 2048 x 2048; on a
// busy machine the thread is often taken off its core while it unmaps, and one that frees smaller pictures into the
// heap shares the allocator's lock with the decoders and the driver: frames that freed pixels on the game's thread took
// up to 50 ms, nearly all of it off the core.
class PixelsToFree {
 public:
  // Frees the pixels on another thread; the task ends once they are freed.
  using FreeElsewhere = std::function<Task<>(std::vector<Bitmap>)>;

  explicit PixelsToFree(FreeElsewhere freeElsewhere);

  // Hands them over at once.
  void Add(std::vector<Bitmap> bitmaps);
  // Whether all that were handed over are freed, so that the memory they leave free can be given back.
  bool IsEmpty() const;

 private:
  FreeElsewhere _freeElsewhere;
  std::vector<Task<>> _freeing;
};

// One frame of that loop, after the window's events: a step of the runtime, and the picture if it changed. Returns
// whether it showed one.
class WindowFrames {
 public:
  WindowFrames(Runtime& runtime, Window& window);
  ~WindowFrames();

  bool Run(float elapsedSeconds);
  // The glyphs that a screen's texts newly show are drawn a share a frame, while the window goes on showing the frame
  // before; this long into the wait the shares grow, so that even a page of new words is drawn within the longest that
  // the window holds a frame. A frame that it may hold no longer draws what its texts still lack itself.
  static constexpr std::chrono::milliseconds LongestGlyphWait{500};
  // How long a frame spends on them at most, before that and after; the glyph that crosses it is its last. The rest of
  // a frame in which a screen opens takes most of its 8 ms.
  static constexpr std::chrono::microseconds GlyphsPerFrame{2000};
  static constexpr std::chrono::microseconds GlyphsPerLateFrame{4000};
  // Before that, a frame draws them only within what its own work left of this much: the frame in which a press was
  // handled that changed the language, some 7 ms, then drew its share too and took 10-14 ms.
  static constexpr std::chrono::microseconds FrameWork{8000};
  // Of that, room is left for the glyph that crosses it, as long as a Japanese character takes at most: the frame of
  // the way back from Japanese, its own work and upload 6.6 ms, drew its share of English glyphs up to the line and
  // then one more, 8.4 ms in all.
  static constexpr std::chrono::microseconds LongestGlyph{1200};
  // After a frame: how long the loop may wait for input before it steps again, 0 to step at the usual pace. The step
  // after a wait reaches its end: just when a change falls due that a frame of any length shows alike, such as a
  // clip's next pose, or else a frame before what falls due, so that what starts then moves in frames of the usual
  // length.
  double StillSeconds() const;

 private:
  void DrawGlyphsAsked(std::chrono::steady_clock::time_point frameStarted);
  // Whether free memory is to be given back after this frame, which took this long, once it has been due this long.
  bool IsTimeForGivingBack(std::chrono::nanoseconds frameTook, std::chrono::nanoseconds dueFor) const;

  Runtime& _runtime;
  Window& _window;
  Stage& _stage;
  Input& _input;
  AssetStore& _assets;
  PictureGate& _pictures;
  Mixer& _mixer;
  SceneRenderer _renderer;
  bool _isDecodingAhead = true;
  bool _isHoldingSound = true;
  Ref<Node> _typingIn;
  PixelsToFree _toFree;
  MemoryGiver _givingBack;
  // Since when the memory that a screen gone leaves free is to be given back, if it is.
  std::optional<std::chrono::steady_clock::time_point> _givingBackDue;
  // When it is given back once more.
  std::optional<std::chrono::steady_clock::time_point> _givingBackAgainAt;
  // Since when glyphs that texts asked for have waited to be drawn.
  std::optional<std::chrono::steady_clock::time_point> _glyphsWaitedSince;
};

}  // namespace Kelvo::Engine
