#include "engine/host/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <future>
#include <thread>
#include <utility>

#include "engine/graphics/draw_list.h"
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
// Parts of the frame larger together than this share of it are shown by a swap: the driver copies a part through the
// display's connection, and a whole frame through memory that both share. The frame after a swap is drawn whole,
// though, so a large part that changes frame after frame, such as a scrolled list's window, costs less copied.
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

// Nine tenths of the desktop's height, or the smallest for an offscreen window.
Vec2 WindowSize(Window::Mode mode) {
  Vec2 size = SmallestSize;
  if (SDL_Rect desktop; mode == Window::Mode::Visible && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    size = Letterbox(Vec2(desktop.w, desktop.h) * ShareOfDesktopHeight).size;
  }
  return size;
}

SDL_Window* CreateWindow(const std::string& title, Vec2 size) {
  RequestGameContext();
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

float PixelsPerUnitOf(Vec2 drawable) { return Letterbox(drawable).size.y / ScreenSize.y; }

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

ThreadTimes CallingThreadTimes() {
  // Its CPU from its own clock, which counts up to now; the scheduler's figures count a running thread's only up to
  // its last tick or switch. Its wait for a core from those figures, in nanoseconds after its time on a core: each
  // wait is counted as the thread gets its core back, so a running thread's are all in. The file stays open for the
  // thread and is read again from its start.
  struct File {
    int descriptor = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
      if (descriptor >= 0) close(descriptor);
    }
  };
  thread_local const File file;
  timespec cpu{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) != 0) return {};
  const ThreadTimes ran{.cpu = std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec)};
  std::array<char, 96> text{};
  const ssize_t read = file.descriptor < 0 ? -1 : pread(file.descriptor, text.data(), text.size() - 1, 0);
  if (read <= 0) return ran;
  const char* begin = text.data();
  const char* end = begin + read;
  const char* space = std::find(begin, end, ' ');
  int64_t waited = 0;
  if (space == end || std::from_chars(space + 1, end, waited).ec != std::errc()) return ran;
  return {ran.cpu, std::chrono::nanoseconds(waited)};
}

struct Window::State {
  // Makes the window, and its context current on the calling thread.
  State(std::unique_ptr<Video> video, const std::string& title, Vec2 size)
      : video(std::move(video)),
        window(Require(CreateWindow(title, size)), SDL_DestroyWindow),
        context(Require(SDL_GL_CreateContext(window.get())), SDL_GL_DeleteContext) {
    SDL_SetWindowMinimumSize(window.get(), SmallestSize.x, SmallestSize.y);
    SDL_StopTextInput();
  }

  // With the context current on the window, on the thread that draws from now on.
  void StartDrawing(Mode mode, Showing showing) {
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    if (!renderer) renderer = std::make_unique<Renderer>();
    isSynced = SDL_GL_SetSwapInterval(1) == 0;
    if (mode == Mode::Visible && showing == Showing::ChangedParts) partPresenter = PartPresenter::Find();
    if (mode == Mode::Offscreen) finishSwapped = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // A window that finds no way to show a part of a frame swaps each frame whole, and its renderer draws for that: it
    // need not read back what it composes to draw only the parts that change. An offscreen window's renderer draws so
    // only when asked: by default it draws as a visible window's that shows changed parts would, all over after a swap.
    if (showing == Showing::WholeFrames || (mode == Mode::Visible && !partPresenter)) renderer->ShowWholeFrames();
  }

  // Lets the renderer hand the textures decoded ahead to the driver through the second context, on a thread of its
  // own, from now on; without it they go in strips, frame by frame, on this thread.
  void UploadAheadThrough(std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> hidden,
                          std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> shared) {
    if (!hidden || !shared) return;
    standIn = std::move(hidden);
    sharing = std::move(shared);
    SDL_Window* const window = standIn.get();
    void* const context = sharing.get();
    const bool isThreaded = renderer->UploadAheadThrough({
        .makeCurrent = [window, context] { return SDL_GL_MakeCurrent(window, context) == 0; },
        .letGo =
            [window] {
              SDL_GL_MakeCurrent(window, nullptr);
              // SDL did not start that thread, so it would keep what it holds for it for good.
              SDL_TLSCleanup();
            },
    });
    // A frame that would decode or hand the driver a large picture in its time goes on showing the one before.
    if (isThreaded) {
      renderer->HoldFramesForTextures();
      return;
    }
    sharing.reset();
    standIn.reset();
  }

  bool Present(const DrawList& list) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window.get(), &width, &height);
    const bool wasExposed = std::exchange(isExposed, false);
    uploadTime = {};
    composedTime = {};
    readBackTime = {};
    // A frame that shows nothing may still wait for the driver and read back.
    const auto keepTimes = [this] {
      uploadTime = renderer->UploadTime();
      composedTime = renderer->ComposedTime();
      readBackTime = renderer->ReadBackTime();
    };
    if (partPresenter) {
      const bool isShown = PresentChanges(list, width, height, wasExposed);
      keepTimes();
      if (!isShown) return false;
    } else {
      // The driver keeps some of what it allocates as it first shows a frame.
      [[maybe_unused]] const IgnoreDriverLeaks inDriver;
      // A swap leaves the back buffer undefined, so a frame shown is drawn whole; but one whose changes all lie where
      // opaque quads above hide them, such as the town's sparkle below the shop's awning, shows nothing new.
      if (wasExposed) {
        renderer->Draw(list, width, height);
      } else if (renderer->DrawChanges(list, width, height).empty()) {
        keepTimes();
        return false;
      }
      SDL_GL_SwapWindow(window.get());
      if (finishSwapped) finishSwapped();
      renderer->Forget();
    }
    renderer->DrawAhead(list, width, height);
    keepTimes();
    if (++framesShown == 1) firstShown = std::chrono::steady_clock::now();
    if (!firstPictureShown && !list.Vertices().empty()) firstPictureShown = std::chrono::steady_clock::now();

    std::this_thread::sleep_until(nextFrame);
    // Copying a part of the back buffer does not wait for the display's refresh.
    const bool isSyncedFrame = isSynced && !partPresenter;
    nextFrame = std::chrono::steady_clock::now() + (isSyncedFrame ? ShortestSyncedFrame : ShortestUnsyncedFrame);
    return true;
  }

  // A window that lost what it showed draws its next frame whole, which is never held.
  bool MayHoldFrame() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window.get(), &width, &height);
    return !isExposed && renderer->MayHoldFrame(width, height);
  }

  // Draws and shows only the parts that changed.
  bool PresentChanges(const DrawList& list, int width, int height, bool wasExposed) {
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    std::vector<SurfaceArea> changed;
    if (wasExposed) {
      // The window lost what it showed, and after a swap the back buffer may no longer hold it either.
      renderer->Draw(list, width, height);
      changed.push_back({{0, 0}, {width, height}});
    } else {
      changed = renderer->DrawChanges(list, width, height);
    }
    if (changed.empty()) return false;
    // Parts may overlap, as one that joins the changes within a scrolled list's window overlaps another across its
    // edge: counted each whole, a small frame would be drawn whole.
    if (static_cast<double>(PixelsCovered(changed)) <= double{LargestPartShown} * width * height) {
      for (const SurfaceArea& part : changed) partPresenter->Show(part);
    } else {
      SDL_GL_SwapWindow(window.get());
      renderer->Forget();
    }
    return true;
  }

  float PixelsPerUnit() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window.get(), &width, &height);
    return PixelsPerUnitOf(Vec2(width, height));
  }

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

  std::unique_ptr<Video> video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context;
  // The hidden window and the context that shares the game's, for the renderer's upload thread. They outlive the
  // renderer, which ends that thread.
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> standIn{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> sharing{nullptr, SDL_GL_DeleteContext};
  std::unique_ptr<Renderer> renderer;
  bool isSynced = false;
  // An offscreen window shows nothing.
  std::optional<PartPresenter> partPresenter;
  // An offscreen window's swap sends nothing to the driver, which otherwise keeps a little of each frame drawn that no
  // later command has sent on: a software driver's memory in use grew by 0.7 MB every thousand frames. After each swap
  // it waits, as a window on a display waits to show the frame.
  void (*finishSwapped)() = nullptr;
  bool isPaused = false;
  bool isExposed = false;
  int64_t framesShown = 0;
  // What the last Present took to have the list's textures in the driver, whether it showed a frame or not.
  std::chrono::nanoseconds uploadTime{};
  std::chrono::nanoseconds composedTime{};
  std::chrono::nanoseconds readBackTime{};
  std::optional<std::chrono::steady_clock::time_point> firstShown;
  std::optional<std::chrono::steady_clock::time_point> firstPictureShown;
  Vec2 pointer{};
  std::chrono::steady_clock::time_point nextFrame;
};

// A window opening on its own thread. That thread makes the window, the game's context and the renderer, and a hidden
// window of a pixel with a second context that shares the game's textures; it hands the renderer and the hidden pair
// over, and then shows the bars through the game's context, without the renderer. Meanwhile the caller may make the
// second context current on the hidden window and hand the driver the first picture's textures through the renderer;
// once the bars are shown the caller takes the game's context, and draws them with it. So each context is current on
// one thread at a time, each window's surface is drawn on by one thread, and the renderer is used by one thread at a
// time, first the opening thread's and then the caller's.
struct Window::Pending {
  ~Pending() {
    if (opening.joinable()) opening.join();
  }

  // Whether the renderer, the hidden window and its context are made: the caller's from then on.
  std::promise<void> aheadPromise;
  std::future<void> ahead = aheadPromise.get_future();
  Renderer* renderer = nullptr;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> standIn{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> sharing{nullptr, SDL_GL_DeleteContext};
  // The window, once it has shown the bars.
  std::promise<std::unique_ptr<State>> openPromise;
  std::future<std::unique_ptr<State>> open = openPromise.get_future();
  std::thread opening;
  Mode mode = Mode::Visible;
  Showing showing = Showing::ChangedParts;
  Vec2 size{};
};

Window::Window(const std::string& title, Mode mode)
    : Window(title, mode, mode == Mode::Visible ? Opening::OnItsOwnThread : Opening::Here) {}

Window::Window(const std::string& title, Mode mode, Opening opening, Showing showing) {
  // Before the driver allocates, which the game's start comes after.
  SetUpAllocator();
  auto video = std::make_unique<Video>(mode);
  const Vec2 size = WindowSize(mode);
  if (opening == Opening::Here) {
    {
      [[maybe_unused]] const IgnoreDriverLeaks inDriver;
      _state = std::make_unique<State>(std::move(video), title, size);
    }
    _state->StartDrawing(mode, showing);
    return;
  }
  _pending = std::make_unique<Pending>();
  _pending->mode = mode;
  _pending->showing = showing;
  _pending->size = size;
  _pending->opening = std::thread([pending = _pending.get(), video = std::move(video), title, size]() mutable {
    std::unique_ptr<State> state;
    try {
      [[maybe_unused]] const IgnoreDriverLeaks inDriver;
      state = std::make_unique<State>(std::move(video), title, size);
      state->renderer = std::make_unique<Renderer>();
      // Without them, the first picture's textures go to the driver in the game's context once it is open.
      pending->standIn.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
      SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
      if (pending->standIn) pending->sharing.reset(SDL_GL_CreateContext(pending->standIn.get()));
      SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
      SDL_GL_MakeCurrent(state->window.get(), state->context.get());
    } catch (...) {
      state.reset();
      pending->aheadPromise.set_value();
      pending->openPromise.set_exception(std::current_exception());
      SDL_TLSCleanup();
      return;
    }
    pending->renderer = state->renderer.get();
    pending->aheadPromise.set_value();
    {
      [[maybe_unused]] const IgnoreDriverLeaks inDriver;
      DrawBars();
      SDL_GL_SwapWindow(state->window.get());
    }
    state->framesShown = 1;
    state->firstShown = std::chrono::steady_clock::now();
    SDL_GL_MakeCurrent(state->window.get(), nullptr);
    pending->openPromise.set_value(std::move(state));
    // SDL did not start this thread, so it would keep what it holds for it for good.
    SDL_TLSCleanup();
  });
}

Window::~Window() {
  // The renderer gives its textures and programs back to the context, which must be current here.
  if (_pending) {
    try {
      Opened();
    } catch (const std::exception&) {
    }
  }
}

bool Window::IsOpening() const {
  if (!_pending) return false;
  if (_pending->open.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
  Opened();
  return false;
}

void Window::UploadWhileOpening(const DrawList& list) const {
  _pending->ahead.wait();
  if (!_pending->renderer || !_pending->sharing ||
      SDL_GL_MakeCurrent(_pending->standIn.get(), _pending->sharing.get()) != 0)
    return;
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  _pending->renderer->Upload(list, static_cast<int>(_pending->size.x), static_cast<int>(_pending->size.y));
}

Window::State& Window::Opened() const {
  if (_pending) {
    const std::unique_ptr<Pending> pending = std::move(_pending);
    _state = pending->open.get();
    pending->opening.join();
    // The hidden window's context is current on no thread once the game's context has taken this one; the renderer's
    // upload thread takes it from here.
    SDL_GL_MakeCurrent(_state->window.get(), _state->context.get());
    _state->StartDrawing(pending->mode, pending->showing);
    _state->UploadAheadThrough(std::move(pending->standIn), std::move(pending->sharing));
  }
  return *_state;
}

std::optional<WindowEvent> Window::Poll() {
  if (IsOpening()) return std::nullopt;
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    if (auto translated = _state->Translate(event)) return translated;
  }
  return std::nullopt;
}

bool Window::WaitForEvent(float seconds) {
  if (IsOpening()) {
    _pending->open.wait_for(std::chrono::duration<float>(seconds));
    return false;
  }
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000)) == 1;
}

void Window::Wake() {
  // An event of no kind that the window reads: it ends the wait, and polling it finds nothing.
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

bool Window::Present(const DrawList& list) {
  _presentCalled = std::chrono::steady_clock::now();
  if (_isTimingThread) _presentCalledTimes = CallingThreadTimes();
  if (IsOpening()) {
    // The opening thread shows the bars itself, and the first picture's textures go to the driver meanwhile.
    if (list.Vertices().empty()) return false;
    UploadWhileOpening(list);
  }
  return Opened().Present(list);
}

float Window::PixelsPerUnit() const {
  // Until it opens, as large as it asked to be.
  return IsOpening() ? PixelsPerUnitOf(_pending->size) : _state->PixelsPerUnit();
}

bool Window::IsHoldingFrame() const { return !IsOpening() && _state->renderer && _state->renderer->IsHoldingFrame(); }

bool Window::HoldsFrames() const { return !IsOpening() && _state->renderer && _state->renderer->HoldsFrames(); }

bool Window::MayHoldFrame() { return !IsOpening() && _state->renderer && _state->MayHoldFrame(); }

int64_t Window::FramesShown() const { return IsOpening() ? 0 : _state->framesShown; }

std::optional<std::chrono::steady_clock::time_point> Window::FirstShown() const {
  return IsOpening() ? std::nullopt : _state->firstShown;
}

std::optional<std::chrono::steady_clock::time_point> Window::FirstPictureShown() const {
  return IsOpening() ? std::nullopt : _state->firstPictureShown;
}

std::chrono::nanoseconds Window::ComposedTime() const {
  return IsOpening() ? std::chrono::nanoseconds() : _state->composedTime;
}

std::chrono::nanoseconds Window::ReadBackTime() const {
  return IsOpening() ? std::chrono::nanoseconds() : _state->readBackTime;
}

std::chrono::nanoseconds Window::UploadTime() const {
  return IsOpening() ? std::chrono::nanoseconds() : _state->uploadTime;
}

Bitmap Window::Capture(const DrawList& list, int width, int height) {
  State& state = Opened();
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  return state.renderer->Capture(list, width, height);
}

Bitmap Window::Read() {
  State& state = Opened();
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(state.window.get(), &width, &height);
  return state.renderer->Read(width, height);
}

bool Window::UploadAhead(const std::shared_ptr<Texture>& texture, int64_t frame) {
  // Until the window has opened there is nothing to upload into: the texture waits, and a list that draws it first
  // hands it to the driver meanwhile.
  if (IsOpening() || !_state->renderer) return false;
  [[maybe_unused]] const IgnoreDriverLeaks inDriver;
  return _state->renderer->UploadAhead(texture, frame);
}

void Window::Rest() {
  if (IsOpening() || !_state->renderer) return;
  _state->renderer->Rest();
}

bool Window::TakeTexturesGivenBack() {
  if (IsOpening()) return false;
  return _state->renderer && _state->renderer->TakeTexturesGivenBack();
}

std::vector<Bitmap> Window::TakeDroppedPixels() {
  if (IsOpening() || !_state->renderer) return {};
  return _state->renderer->TakeDroppedPixels();
}

void Window::StartTextInput(const Rect& field) {
  const Vec2 size = Opened().Size();
  const Letterbox box(size);
  const glm::ivec2 low = box.ToSurface(field.min);
  const glm::ivec2 high = box.ToSurface(field.max);
  const SDL_Rect place{low.x, static_cast<int>(size.y) - high.y, high.x - low.x, high.y - low.y};
  SDL_SetTextInputRect(&place);
  SDL_StartTextInput();
}

void Window::StopTextInput() {
  Opened();
  SDL_StopTextInput();
}

}  // namespace Kelvo::Engine
