#include "engine/host/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <thread>
#include <utility>

#include "engine/graphics/driver_leaks.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/renderer.h"
#include "engine/host/allocator.h"

namespace Kelvo::Engine {
namespace {

using namespace WindowEvents;

constexpr float ShareOfDesktopHeight = 0.9f;
constexpr Vec2 SmallestSize = ScreenSize / 6.0f;
// Some drivers promise to wait for the refresh and do not, so the frame rate has a ceiling of its own.
constexpr std::chrono::microseconds ShortestSyncedFrame{1'000'000 / 250};
constexpr std::chrono::microseconds ShortestUnsyncedFrame{1'000'000 / 60};
// A part of the frame larger than this share of it is shown by a swap: the driver copies a part through the display's
// connection, and a whole frame through memory that both share. The frame after a swap is drawn whole, though, so a
// large part that changes frame after frame, such as a scrolled list's window, costs less copied.
constexpr float LargestPartShown = 0.9f;

// Holds SDL's video system open.
class Video {
 public:
  explicit Video(Window::Mode mode) {
    const bool isOffscreen = mode == Window::Mode::Offscreen;
    if (isOffscreen) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      // Interrupting becomes a Quit event, which nobody polls here.
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Otherwise a composition of more than ten Japanese characters arrives in pieces, each replacing the last.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const bool isDriverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    const bool isOpen = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (isOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!isOpen) throw NoDisplay(SDL_GetError());

    // Left to itself SDL falls back to a driver that shows nothing, and the game would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!isDriverChosen && (driver == "offscreen" || driver == "dummy")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw NoDisplay("neither X11 nor Wayland answered");
    }
  }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

 private:
  static DisplayError NoDisplay(std::string_view reason) {
    return DisplayError(fmt::format("There is no display to open the game's window on ({}).", reason));
  }
};

SDL_Window* CreateWindow(const std::string& title, Window::Mode mode) {
  Vec2 size = SmallestSize;
  if (SDL_Rect desktop; mode == Window::Mode::Visible && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    size = Letterbox(Vec2(desktop.w, desktop.h) * ShareOfDesktopHeight).size;
  }
  RequestGameContext();
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

template <class T>
T* Require(T* made) {
  if (!made) throw DisplayError(fmt::format("The game needs a window with OpenGL ES 2 ({}).", SDL_GetError()));
  return made;
}

// For a text that SDL leaves to its receiver to free.
std::string TakeText(char* text) {
  const std::unique_ptr<char, decltype(&SDL_free)> owned(text, SDL_free);
  return text ? text : "";
}

std::optional<WindowEvent> TranslateKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_BACKSPACE) return Key::Backspace;
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return Key::Enter;
  if (key.sym == SDLK_ESCAPE) return Key::Escape;
  if (key.sym == SDLK_v && (key.mod & KMOD_CTRL) != 0 && SDL_IsTextInputActive()) {
    return TextInput{TakeText(SDL_GetClipboardText())};
  }
  return std::nullopt;
}

// Shows a part of the back buffer and leaves that buffer as it was, where GLX offers it (MESA_copy_sub_buffer): then
// each frame need draw only what changed. A swap leaves the back buffer undefined.
class PartPresenter {
 public:
  // Nothing where the context is not GLX's or GLX cannot copy part of a buffer.
  static std::optional<PartPresenter> Find() {
    const auto currentContext = Function<void* (*)()>("glXGetCurrentContext");
    const auto currentDisplay = Function<void* (*)()>("glXGetCurrentDisplay");
    const auto queryContext = Function<int (*)(void*, void*, int, int*)>("glXQueryContext");
    const auto extensions = Function<const char* (*)(void*, int)>("glXQueryExtensionsString");
    PartPresenter presenter;
    presenter._drawable = Function<unsigned long (*)()>("glXGetCurrentDrawable");
    presenter._copy = Function<CopySubBuffer>("glXCopySubBufferMESA");
    if (!currentContext || !currentDisplay || !queryContext || !extensions || !presenter._drawable ||
        !presenter._copy || !currentContext())
      return std::nullopt;
    presenter._display = currentDisplay();
    int screen = 0;
    if (!presenter._display || queryContext(presenter._display, currentContext(), GlxScreen, &screen) != 0) {
      return std::nullopt;
    }
    const char* names = extensions(presenter._display, screen);
    if (!names || std::string_view(names).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos)
      return std::nullopt;
    return presenter;
  }

  // The copy flushes what was drawn.
  void Show(const SurfaceArea& area) const {
    _copy(_display, _drawable(), area.origin.x, area.origin.y, area.size.x, area.size.y);
  }

 private:
  using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
  static constexpr int GlxScreen = 0x800C;

  template <class F>
  static F Function(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  }

  void* _display = nullptr;
  unsigned long (*_drawable)() = nullptr;
  CopySubBuffer _copy = nullptr;
};

}  // namespace

void RequestGameContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

struct Window::State {
  State(const std::string& title, Mode mode)
      : video(mode),
        window(Require(CreateWindow(title, mode)), SDL_DestroyWindow),
        context(Require(SDL_GL_CreateContext(window.get())), SDL_GL_DeleteContext) {}

  // In the units of mouse events, which on a dense display are larger than pixels.
  Vec2 Size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return Vec2(width, height);
  }

  Vec2 MovePointer(int x, int y) {
    const Vec2 size = Size();
    pointer = Letterbox(size).ToScreen(Vec2(x, size.y - y));
    return pointer;
  }

  std::optional<WindowEvent> Translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return PointerDown{MovePointer(event.button.x, event.button.y)};
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return PointerUp{MovePointer(event.button.x, event.button.y)};
      case SDL_MOUSEMOTION:
        return PointerMove{MovePointer(event.motion.x, event.motion.y)};
      case SDL_MOUSEWHEEL:
        return Wheel{pointer, {event.wheel.preciseX, event.wheel.preciseY}};
      case SDL_TEXTINPUT:
        return TextInput{event.text.text};
      case SDL_TEXTEDITING:
        return TextComposition{event.edit.text};
      case SDL_TEXTEDITING_EXT:
        return TextComposition{TakeText(event.editExt.text)};
      case SDL_KEYDOWN:
        return TranslateKey(event.key.keysym);
      case SDL_WINDOWEVENT:
        return TranslateVisibility(event.window.event);
      case SDL_QUIT:
        return Quit{};
      default:
        return std::nullopt;
    }
  }

  std::optional<WindowEvent> TranslateVisibility(int change) {
    // What covered the window may have taken its pixels.
    if (change == SDL_WINDOWEVENT_EXPOSED || change == SDL_WINDOWEVENT_RESTORED) isExposed = true;
    if (change == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(isPaused, true)) return Pause{};
    const bool isBack = change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED ||
                        change == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (isBack && std::exchange(isPaused, false)) return Resume{};
    return std::nullopt;
  }

  Video video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context;
  Renderer renderer;
  bool isSynced = SDL_GL_SetSwapInterval(1) == 0;
  // An offscreen window shows nothing.
  std::optional<PartPresenter> partPresenter;
  bool isPaused = false;
  bool isExposed = false;
  int64_t framesShown = 0;
  Vec2 pointer{};
  std::chrono::steady_clock::time_point nextFrame;
};

Window::Window(const std::string& title, Mode mode) {
  // Before the driver allocates, which the game's start comes after.
  SetUpAllocator();
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  _state = std::make_unique<State>(title, mode);
  if (mode == Mode::Visible) _state->partPresenter = PartPresenter::Find();
  SDL_SetWindowMinimumSize(_state->window.get(), SmallestSize.x, SmallestSize.y);
  StopTextInput();
}

Window::~Window() = default;

std::optional<WindowEvent> Window::Poll() {
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    if (auto translated = _state->Translate(event)) return translated;
  }
  return std::nullopt;
}

void Window::WaitForEvent(float seconds) { SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)); }

bool Window::Present(const DrawList& list) {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_state->window.get(), &width, &height);
  const bool isExposed = std::exchange(_state->isExposed, false);
  if (_state->partPresenter) {
    if (!PresentChanges(list, width, height, isExposed)) return false;
  } else {
    if (!isExposed && _state->renderer.WouldRepeat(list, width, height)) return false;
    // The driver keeps some of what it allocates as it first shows a frame.
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    _state->renderer.Draw(list, width, height);
    SDL_GL_SwapWindow(_state->window.get());
  }
  ++_state->framesShown;

  std::this_thread::sleep_until(_state->nextFrame);
  // Copying a part of the back buffer does not wait for the display's refresh.
  const bool isSynced = _state->isSynced && !_state->partPresenter;
  _state->nextFrame = std::chrono::steady_clock::now() + (isSynced ? ShortestSyncedFrame : ShortestUnsyncedFrame);
  return true;
}

bool Window::PresentChanges(const DrawList& list, int width, int height, bool isExposed) {
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  std::optional<SurfaceArea> changed = _state->renderer.DrawChanges(list, width, height);
  // The back buffer still holds the whole frame, which the window lost.
  if (isExposed) changed = SurfaceArea{{0, 0}, {width, height}};
  if (!changed) return false;
  if (changed->size.x * changed->size.y <= LargestPartShown * width * height) {
    _state->partPresenter->Show(*changed);
  } else {
    SDL_GL_SwapWindow(_state->window.get());
    _state->renderer.Forget();
  }
  return true;
}

float Window::PixelsPerUnit() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_state->window.get(), &width, &height);
  return Letterbox(Vec2(width, height)).size.y / ScreenSize.y;
}

int64_t Window::FramesShown() const { return _state->framesShown; }

Bitmap Window::Capture(const DrawList& list, int width, int height) {
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  return _state->renderer.Capture(list, width, height);
}

void Window::StartTextInput(const Rect& field) {
  const Vec2 size = _state->Size();
  const Letterbox box(size);
  const glm::ivec2 low = box.ToSurface(field.min);
  const glm::ivec2 high = box.ToSurface(field.max);
  const SDL_Rect place{low.x, static_cast<int>(size.y) - high.y, high.x - low.x, high.y - low.y};
  SDL_SetTextInputRect(&place);
  SDL_StartTextInput();
}

void Window::StopTextInput() { SDL_StopTextInput(); }

}  // namespace Kelvo::Engine
