#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/bitmap.h"
#include "engine/host/window_event.h"

namespace Kelvo::Engine {

class DrawList;

// Its message is meant for the player.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asks SDL for the pixels and context of the game's window: OpenGL ES 2, eight bits a colour and no depth.
void RequestGameContext();

// The desktop window, which shows the virtual screen letterboxed at the display's full resolution. One at a time.
class Window {
 public:
  // An offscreen window needs no display, and serves only for Capture.
  enum class Mode { Visible, Offscreen };

  // Throws DisplayError if there is no display or no OpenGL ES 2.
  explicit Window(const std::string& title, Mode mode = Mode::Visible);
  ~Window();

  // The next event, if there is one. Minimising is Pause; Pause and Resume alternate.
  std::optional<WindowEvent> Poll();
  // Sleeps until there may be an event to poll, or for this long. For the paused game.
  void WaitForEvent(float seconds);

  // Shows the frame and waits for the display's refresh, unless it would look just as the one on show does and the
  // window has not been uncovered since: then it does nothing and returns false.
  bool Present(const DrawList& list);
  // How many pixels one unit of the virtual screen spans on the surface.
  float PixelsPerUnit() const;
  // How many frames Present has shown.
  int64_t FramesShown() const;
  Bitmap Capture(const DrawList& list, int width, int height);

  // Text events come only between these. The input method shows its candidates beside `field`.
  void StartTextInput(const Rect& field);
  void StopTextInput();

 private:
  struct State;

  // Draws and shows only the part that changed.
  bool PresentChanges(const DrawList& list, int width, int height, bool isExposed);

  std::unique_ptr<State> _state;
};

}  // namespace Kelvo::Engine
