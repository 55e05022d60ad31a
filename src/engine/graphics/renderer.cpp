#include "engine/graphics/renderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <variant>

#include "engine/assets/opaque_blocks.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/driver_leaks.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/shaders.h"
#include "engine/runtime/beside_the_game.h"
#include "engine/runtime/console.h"
#include "engine/text/glyph_atlas.h"

namespace Kelvo::Engine {
namespace {

constexpr int GlyphUnit = DrawList::TexturesPerBatch;
constexpr int MaskUnit = GlyphUnit + 1;
// Where plain colour samples white, on a driver with a unit beyond the eight that every one has.
constexpr int WhiteUnit = MaskUnit + 1;
// Where the kept picture of what lies below a layer is sampled, while the layer's picture is drawn over it.
constexpr int UnderlayUnit = 1;
constexpr Color BarColor{0.06f, 0.08f, 0.18f, 1};
// Textures that a frame shows for the first time are decoded this many at a time, each with its mipmaps.
constexpr size_t DecodedAtOnce = 4;
// How much of the textures decoded ahead goes to the driver in a frame, which takes a few milliseconds for it in
// software: a page of 2048 x 2048 with its mipmaps, 22.4 MB, goes in six frames.
constexpr size_t StripBytes = 4 << 20;

enum Attribute : GLuint { PositionAttribute, UvAttribute, ColorAttribute, EffectAttribute };

void* FindFunction(const char* name) {
  void* function = SDL_GL_GetProcAddress(name);
  if (!function) throw std::runtime_error(fmt::format("The graphics driver has no {}", name));
  return function;
}

// Looked up at run time, so that the game starts, and can say what is wrong, on a machine without a driver.
struct Gl {
#define GL_FUNCTION(name) decltype(&gl##name) name = reinterpret_cast<decltype(&gl##name)>(FindFunction("gl" #name))
  GL_FUNCTION(ActiveTexture);
  GL_FUNCTION(AttachShader);
  GL_FUNCTION(BindAttribLocation);
  GL_FUNCTION(BindBuffer);
  GL_FUNCTION(BindFramebuffer);
  GL_FUNCTION(BindTexture);
  GL_FUNCTION(BlendFunc);
  GL_FUNCTION(BufferData);
  GL_FUNCTION(CheckFramebufferStatus);
  GL_FUNCTION(Clear);
  GL_FUNCTION(ClearColor);
  GL_FUNCTION(CompileShader);
  GL_FUNCTION(CreateProgram);
  GL_FUNCTION(CreateShader);
  GL_FUNCTION(DeleteBuffers);
  GL_FUNCTION(DeleteFramebuffers);
  GL_FUNCTION(DeleteProgram);
  GL_FUNCTION(DeleteShader);
  GL_FUNCTION(DeleteTextures);
  GL_FUNCTION(Disable);
  GL_FUNCTION(DrawElements);
  GL_FUNCTION(Enable);
  GL_FUNCTION(EnableVertexAttribArray);
  GL_FUNCTION(Finish);
  GL_FUNCTION(Flush);
  GL_FUNCTION(FramebufferTexture2D);
  GL_FUNCTION(GenBuffers);
  GL_FUNCTION(GenFramebuffers);
  GL_FUNCTION(GenTextures);
  GL_FUNCTION(GetError);
  GL_FUNCTION(GetIntegerv);
  GL_FUNCTION(GetString);
  GL_FUNCTION(GetProgramInfoLog);
  GL_FUNCTION(GetProgramiv);
  GL_FUNCTION(GetUniformLocation);
  GL_FUNCTION(LinkProgram);
  GL_FUNCTION(ReadPixels);
  GL_FUNCTION(Scissor);
  GL_FUNCTION(ShaderSource);
  GL_FUNCTION(TexImage2D);
  GL_FUNCTION(TexParameteri);
  GL_FUNCTION(TexSubImage2D);
  GL_FUNCTION(Uniform1f);
  GL_FUNCTION(Uniform1i);
  GL_FUNCTION(Uniform1iv);
  GL_FUNCTION(Uniform2f);
  GL_FUNCTION(Uniform2fv);
  GL_FUNCTION(UseProgram);
  GL_FUNCTION(VertexAttribPointer);
  GL_FUNCTION(Viewport);
#undef GL_FUNCTION
};

// OpenGL ES 3's copy between framebuffers, which an ES 2 context may lack.
using BlitFunction = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
constexpr GLenum ReadFramebuffer = 0x8CA8;
// Lets the driver free what it keeps for compiling shaders; it builds that again for the next compile.
using ReleaseCompilerFunction = void (*)();
// Where the window's origin lies, for a driver that can turn it to the top.
using ClipControlFunction = void (*)(GLenum, GLenum);
constexpr GLenum LowerLeftOrigin = 0x8CA1;
constexpr GLenum UpperLeftOrigin = 0x8CA2;
constexpr GLenum NegativeOneToOne = 0x935E;
constexpr GLenum BgraFormat = 0x80E1;

// OpenGL ES 3's fences, which an ES 2 context may lack: whether the driver has drawn what was asked of it before one,
// without waiting for it.
struct Fences {
  using Sync = void*;
  Sync (*fence)(GLenum, GLbitfield) = nullptr;
  GLenum (*wait)(Sync, GLbitfield, uint64_t) = nullptr;
  void (*remove)(Sync) = nullptr;

  explicit operator bool() const { return fence && wait && remove; }
};
constexpr GLenum CommandsComplete = 0x9117;
constexpr GLenum AlreadySignaled = 0x911A;
constexpr GLenum ConditionSatisfied = 0x911C;

// The copy, where the context's version has it.
BlitFunction FindBlit(const Gl& gl) {
  const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  int major = 0;
  if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) return nullptr;
  return reinterpret_cast<BlitFunction>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
}

// The fences, where the context's version has them.
Fences FindFences(const Gl& gl) {
  const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  int major = 0;
  if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3) return {};
  return {reinterpret_cast<decltype(Fences::fence)>(SDL_GL_GetProcAddress("glFenceSync")),
          reinterpret_cast<decltype(Fences::wait)>(SDL_GL_GetProcAddress("glClientWaitSync")),
          reinterpret_cast<decltype(Fences::remove)>(SDL_GL_GetProcAddress("glDeleteSync"))};
}

// Readies the bound texture, before its picture goes in, for the levels that follow it. A texture whose minifying
// filter samples no mipmaps when its picture goes in, as a new one's does, is given room for that picture alone: the
// levels after it then get a block of their own, with room for the picture again, and the picture is copied over only
// as a frame first draws the texture, both blocks held until then. A software driver holds them in the process's own
// memory: a page of 2048 x 2048 held 16 MB more until it was drawn, for ever where nothing draws it again. The filter
// that the texture is drawn with is set once its levels are in.
void ExpectLevels(const Gl& gl, size_t levels) {
  if (levels > 1) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

bool HasExtension(const Gl& gl, std::string_view name) {
  const auto* names = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
  for (std::string_view rest = names ? names : ""; !rest.empty();) {
    const size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == name) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

// A texture may outlive the context, so it only hands its name back for the renderer to delete.
struct UploadedTexture {
  explicit UploadedTexture(Texture& owner) : texture(owner) {}
  UploadedTexture(const UploadedTexture&) = delete;
  UploadedTexture& operator=(const UploadedTexture&) = delete;
  ~UploadedTexture() {
    if (released) released->push_back(name);
  }

  GLuint name = 0;
  // None once the renderer has deleted it.
  std::shared_ptr<std::vector<GLuint>> released;
  // The last frame whose list had a quad of it, and when that was.
  int64_t frameListed = 0;
  std::chrono::steady_clock::time_point timeListed;
  // Every texel is, so that what is drawn of it hides what lies below.
  bool isOpaque = false;
  // Where it is, for a texture that is not all opaque.
  OpaqueBlocks opaqueBlocks;
  bool hasMipmaps = false;
  // Whether the mipmaps are sampled, which costs only where the texture is drawn smaller.
  bool isSampledAsShrunk = false;
  // The picture's levels, and how many of the finest the driver was not given, as for a texture that every frame has
  // drawn much smaller (see MatchDetail).
  int levelCount = 1;
  int levelsLeftOut = 0;
  // The least texels a pixel at which the list last measured draws it, and which measurement that was.
  int64_t measurement = -1;
  float leastTexelsPerPixel = 0;
  // How many of the finest levels every frame since then could have done without.
  int levelsSpared = 0;
  std::chrono::steady_clock::time_point sparedSince;
  // The texture whose copy this is. It owns the copy from the moment that all its rows are in, and only then is the
  // copy found among the uploads, so that it outlives every use of it there.
  Texture& texture;
  // Whether it is being decoded again, to be handed over without them.
  bool isBeingThinned = false;
  // How often the finer levels had to come back, each time doubling the wait before they leave again.
  int returns = 0;
};

// A texture handed to the driver on the upload thread. The thread has its levels until it is done; then the driver's
// texture is complete, and its name may be drawn with in the renderer's context.
struct ThreadUpload {
  TextureLevels levels;
  // Once it has gone, the thread hands no more of it over.
  std::weak_ptr<const Texture> texture;
  GLuint name = 0;
  bool hasMipmaps = false;
  // Both under the uploader's lock.
  bool isDone = false;
  bool isCancelled = false;
};

// The rows of a glyph page that no glyph will be added to, handed to the driver on the upload thread into a texture of
// their own, the page's block shared meanwhile.
struct ThreadGlyphs {
  std::shared_ptr<const uint8_t> texels;
  // The texture's rows, and how many of the first hold what the page's first changes drew: the rest go in later.
  int rows = 0;
  GlyphPage::Rows in;
  size_t changesIn = 0;
  // Under the uploader's lock.
  GLuint name = 0;
  bool isDone = false;
  bool isCancelled = false;
};

// Programs linked on the upload thread, ahead of a screen that is to draw with them.
struct ThreadLink {
  std::vector<unsigned> features;
  // The program of each, in the same order, or 0 where the driver refused it; under the uploader's lock.
  std::vector<GLuint> names;
  bool isDone = false;
};

// The program of these features, linked; 0, and nothing left in the context, if the driver refuses it, with its reason.
GLuint LinkProgram(const Gl& gl, unsigned features, std::string* refusal = nullptr);

// The upload thread hands a level's rows to the driver in strips of about this much. A software driver holds one lock
// over the textures of every context that shares them while it takes a call, and the game's thread waits for it as it
// draws: a whole page of 2048 x 2048 in one call would hold it for some 20 ms. Making room for a level is a call of
// its own, in which the driver allocates and clears the page's levels: 11-15 ms for a level of 2048 x 2048, and 4-10
// ms for the town's pages as it comes back after a scene. No frame waits for it: the thread begins no call while the
// game's thread draws a frame, and a frame that would begin while it makes room is held (HoldFramesForTextures).
constexpr size_t ThreadStripBytes = 1 << 20;

// The longest that the upload thread waits for a frame's drawing, showing and drawing ahead before it makes its next
// call all the same: more than a frame takes, short enough that a caller who draws and never draws ahead costs it
// little.
constexpr std::chrono::milliseconds LongestWaitForAFrame{50};

// The thread that hands textures to the driver through a context that shares the renderer's, and links programs there,
// one at a time, in the order given.
class Uploader {
 public:
  // Waits for the thread to make the context current; IsRunning says whether it could.
  Uploader(const Gl& gl, SharingContext context, ReleaseCompilerFunction releaseCompiler)
      : _gl(gl), _context(std::move(context)), _releaseCompiler(releaseCompiler) {
    std::promise<bool> isCurrent;
    std::future<bool> started = isCurrent.get_future();
    _thread = std::thread([this, isCurrent = std::move(isCurrent)]() mutable { Run(isCurrent); });
    _isRunning = started.get();
    if (!_isRunning) _thread.join();
  }
  Uploader(const Uploader&) = delete;
  Uploader& operator=(const Uploader&) = delete;
  ~Uploader() { Stop(); }

  bool IsRunning() const { return _isRunning; }

  std::shared_ptr<ThreadUpload> Post(TextureLevels levels, std::weak_ptr<const Texture> texture) {
    return Queue(
        std::make_shared<ThreadUpload>(ThreadUpload{.levels = std::move(levels), .texture = std::move(texture)}));
  }

  std::shared_ptr<ThreadLink> Post(std::vector<unsigned> features) {
    return Queue(std::make_shared<ThreadLink>(ThreadLink{.features = std::move(features)}));
  }

  std::shared_ptr<ThreadGlyphs> Post(ThreadGlyphs glyphs) {
    return Queue(std::make_shared<ThreadGlyphs>(std::move(glyphs)));
  }

  // Whether a texture is being handed to the driver, or waits to be: the driver holds the textures' lock for each call
  // of it, and a call of the renderer's context that needs the lock meanwhile waits for it.
  bool IsHanding() {
    const std::lock_guard lock(_mutex);
    return _isHanding || std::ranges::any_of(_queue, [](const Job& job) {
             return !std::holds_alternative<std::shared_ptr<ThreadLink>>(job);
           });
  }

  template <class Job>
  bool IsDone(const Job& job) {
    const std::lock_guard lock(_mutex);
    return job.isDone;
  }

  // For one that a frame needs already: the frame lets the thread make its calls meanwhile.
  template <class Job>
  void Wait(const Job& job) {
    std::unique_lock lock(_mutex);
    const bool wasDrawing = std::exchange(_isFrameDrawing, false);
    _changed.notify_all();
    _changed.wait(lock, [&] { return job.isDone || !_thread.joinable(); });
    _isFrameDrawing = wasDrawing;
  }

  // A frame's turn at the driver: from its first call through its showing to its drawing ahead, the thread begins no
  // call, and the frame waits at most for one strip begun before it. Gives false, and takes no turn, where the frame
  // may be held and the thread is making room for a level, which holds the driver's lock for milliseconds.
  bool BeginFrame(bool mayYield) {
    const std::lock_guard lock(_mutex);
    if (mayYield && _isMakingRoom) return false;
    _isFrameDrawing = true;
    return true;
  }

  void EndFrame() {
    {
      const std::lock_guard lock(_mutex);
      if (!std::exchange(_isFrameDrawing, false)) return;
    }
    _changed.notify_all();
  }

  bool IsFrameDrawing() {
    const std::lock_guard lock(_mutex);
    return _isFrameDrawing;
  }

  // For tests: called on the thread before each of its calls that hand a texture over, once its turn has come, with
  // whether it makes room for a level.
  void WatchCallsWith(std::function<void(bool)> calling) {
    const std::lock_guard lock(_mutex);
    _watch = std::move(calling);
  }

  // Takes it back from the thread: gives the name of its texture, for the caller to delete, if the thread is done with
  // it; otherwise the thread deletes it, or makes none.
  template <class Handed>
  GLuint Withdraw(Handed& upload) {
    const std::lock_guard lock(_mutex);
    upload.isCancelled = true;
    return upload.isDone ? std::exchange(upload.name, 0) : 0;
  }

  // Lets the upload under way finish, and starts no other.
  void Stop() {
    if (!_thread.joinable()) return;
    {
      const std::lock_guard lock(_mutex);
      _isStopping = true;
    }
    _changed.notify_all();
    _thread.join();
    _changed.notify_all();
  }

 private:
  // All that this thread allocates is the driver's.
  void Run(std::promise<bool>& isCurrent) {
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    const bool isMadeCurrent = _context.makeCurrent();
    // After the context is made current, so that whatever threads the driver starts for it stay as they were.
    RunBesideTheGame();
    isCurrent.set_value(isMadeCurrent);
    while (isMadeCurrent) {
      Job job;
      {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _isStopping || !_queue.empty(); });
        if (_isStopping) break;
        job = std::move(_queue.front());
        _queue.pop_front();
        _isHanding = !std::holds_alternative<std::shared_ptr<ThreadLink>>(job);
      }
      {
        // The driver's lock over the textures is held for each call, and the game's thread may wait on it.
        const PaceBesideTheGame handing(PaceBesideTheGame::For::Work);
        std::visit([this](const auto& posted) { Do(*posted); }, job);
      }
      {
        const std::lock_guard lock(_mutex);
        _isHanding = false;
      }
      _changed.notify_all();
    }
    _context.letGo();
  }

  // One withdrawn, or whose texture has gone, goes no further: the thread deletes what it made of it and frees its
  // pixels at once, rather than finish a page of some 20 MB for no frame and hold it until the renderer withdraws it.
  void Do(ThreadUpload& upload) {
    if (IsWanted(upload)) Hand(upload);
    TextureLevels unwanted;
    const std::lock_guard lock(_mutex);
    if (upload.isCancelled || upload.texture.expired()) {
      _gl.DeleteTextures(1, &upload.name);
      upload.name = 0;
      unwanted = std::move(upload.levels);
    }
    upload.isDone = true;
  }

  bool IsWanted(const ThreadUpload& upload) {
    const std::lock_guard lock(_mutex);
    return !upload.isCancelled && !upload.texture.expired();
  }

  // In strips, as a texture's levels; one withdrawn meanwhile goes no further. The page's block is let go of here,
  // and unmapped here if the page was let go of meanwhile.
  void Do(ThreadGlyphs& glyphs) {
    GLuint name = 0;
    if (!IsCancelled(glyphs)) {
      while (_gl.GetError() != GL_NO_ERROR) continue;
      _gl.GenTextures(1, &name);
      _gl.BindTexture(GL_TEXTURE_2D, name);
      _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, GlyphPage::Side, glyphs.rows, 0, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr);
      const int strip = std::max(1, static_cast<int>(ThreadStripBytes / GlyphPage::Side));
      for (int row = 0; row < glyphs.in.count && !IsCancelled(glyphs); row += strip) {
        _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, row, GlyphPage::Side, std::min(strip, glyphs.in.count - row), GL_ALPHA,
                          GL_UNSIGNED_BYTE, glyphs.texels.get() + static_cast<size_t>(row) * GlyphPage::Side);
      }
      _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      _gl.BindTexture(GL_TEXTURE_2D, 0);
      _gl.Finish();
    }
    std::shared_ptr<const uint8_t> texels;
    const std::lock_guard lock(_mutex);
    texels = std::move(glyphs.texels);
    if (glyphs.isCancelled) {
      _gl.DeleteTextures(1, &name);
    } else {
      glyphs.name = name;
    }
    glyphs.isDone = true;
  }

  bool IsCancelled(const ThreadGlyphs& glyphs) {
    const std::lock_guard lock(_mutex);
    return glyphs.isCancelled;
  }

  // A context that has compiled holds what the driver builds for compiling, some megabytes in software, until it lets
  // it go, and the driver frees it only once no context holds it: this one lets it go as soon as the programs are in.
  void Do(ThreadLink& link) {
    std::vector<GLuint> names;
    for (const unsigned features : link.features) names.push_back(LinkProgram(_gl, features));
    if (_releaseCompiler) _releaseCompiler();
    const std::lock_guard lock(_mutex);
    link.names = std::move(names);
    link.isDone = true;
  }

  template <class Posted>
  std::shared_ptr<Posted> Queue(std::shared_ptr<Posted> posted) {
    {
      const std::lock_guard lock(_mutex);
      _queue.emplace_back(posted);
    }
    _changed.notify_all();
    return posted;
  }

  // Makes the texture with all its levels, and finishes, so that the renderer's context sees it complete; or stops
  // between strips once it is no longer wanted.
  void Hand(ThreadUpload& upload) {
    while (_gl.GetError() != GL_NO_ERROR) continue;
    const std::vector<Bitmap>& bitmaps = upload.levels.bitmaps;
    for (size_t level = 0; level < bitmaps.size(); ++level) {
      const Bitmap& bitmap = bitmaps[level];
      InTurn(/*isMakingRoom=*/true, [&] {
        if (level == 0) {
          _gl.GenTextures(1, &upload.name);
          _gl.BindTexture(GL_TEXTURE_2D, upload.name);
          ExpectLevels(_gl, bitmaps.size());
        }
        _gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, nullptr);
      });
      const size_t rowBytes = static_cast<size_t>(bitmap.width) * 4;
      const int rows = std::max(1, static_cast<int>(ThreadStripBytes / rowBytes));
      for (int row = 0; row < bitmap.height; row += rows) {
        if (!IsWanted(upload)) return;
        InTurn(/*isMakingRoom=*/false, [&] {
          _gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, row, bitmap.width,
                            std::min(rows, bitmap.height - row), GL_RGBA, GL_UNSIGNED_BYTE,
                            &bitmap.pixels[row * rowBytes]);
        });
      }
    }
    InTurn(/*isMakingRoom=*/false, [&] {
      // Old devices take mipmaps only for sides that are powers of two.
      upload.hasMipmaps = bitmaps.size() > 1 && _gl.GetError() == GL_NO_ERROR;
      _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      _gl.BindTexture(GL_TEXTURE_2D, 0);
      _gl.Finish();
    });
  }

  // Makes the calls once no frame is in its turn (BeginFrame), or once it has waited the longest for one; a frame
  // that begins while they make room for a level is held rather than wait for them.
  template <class Calls>
  void InTurn(bool isMakingRoom, const Calls& calls) {
    std::function<void(bool)> watch;
    {
      // Woken as a frame's turn ends, it takes no core from the game's thread, which goes on with its frame.
      const PaceBesideTheGame waiting(PaceBesideTheGame::For::Waiting);
      std::unique_lock lock(_mutex);
      _changed.wait_for(lock, LongestWaitForAFrame, [this] { return !_isFrameDrawing || _isStopping; });
      _isMakingRoom = isMakingRoom;
      watch = _watch;
    }
    if (watch) watch(isMakingRoom);
    calls();
    if (!isMakingRoom) return;
    const std::lock_guard lock(_mutex);
    _isMakingRoom = false;
  }

  using Job = std::variant<std::shared_ptr<ThreadUpload>, std::shared_ptr<ThreadLink>, std::shared_ptr<ThreadGlyphs>>;

  const Gl& _gl;
  SharingContext _context;
  ReleaseCompilerFunction _releaseCompiler;
  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _queue;
  bool _isStopping = false;
  bool _isHanding = false;
  bool _isRunning = false;
  // Both under the lock: the game's thread is in a frame's turn (BeginFrame), and this thread in a call that makes
  // room for a level.
  bool _isFrameDrawing = false;
  bool _isMakingRoom = false;
  std::function<void(bool)> _watch;
  std::thread _thread;
};

// A texture on its way to the driver: the rows of its levels go in up to a level and row, or all of it on the upload
// thread.
struct PartUpload {
  const Texture* Target() const { return texture.lock().get(); }

  std::weak_ptr<Texture> texture;
  // Not the texture's until all its rows are in.
  std::shared_ptr<UploadedTexture> uploaded;
  TextureLevels levels;
  // How many levels the driver has made room for, and the next rows to go in.
  size_t levelsMade = 0;
  size_t level = 0;
  int row = 0;
  // Where the upload thread has it, which holds its levels meanwhile.
  std::shared_ptr<ThreadUpload> onThread;
  // The last frame that asked for it ahead, and when that was.
  int64_t frameAsked = 0;
  std::chrono::steady_clock::time_point timeAsked;
};

// A damaged atlas costs its pictures, and not the level that is being played.
TextureLevels LevelsOrBlank(const std::function<TextureLevels()>& decode) {
  TextureLevels levels{.bitmaps = {Bitmap::Blank(1, 1)}};
  Console::Guard([&] { levels = decode(); });
  return levels;
}

// A glyph page's texture holds only its top rows, those that glyphs reached rounded up to a whole number of
// FewestGlyphRows, and is made taller as they reach further: a texture's texels all take memory in the driver, written
// or not. Made twice as tall each time instead, a page that the glyphs of a language fill to just past half of it, as
// the page drawn again after a change of language may, would hold twice what they need.
struct UploadedPage {
  GLuint name = 0;
  size_t changesSeen = 0;
  int rows = 0;
  int rowsReached = 0;
  // The frame that first found its page let go of, if one has.
  std::optional<int64_t> retiredIn;
};
constexpr int FewestGlyphRows = 256;
// A page new to the driver with at least this many rows that no glyph will be added to, as the fresh page that a
// change of language fills with the glyphs that it keeps, is handed over on the upload thread while frames are held for
// it: made in the frame that first drew from it, that page took 1.1-1.3 ms of it.
constexpr int GlyphRowsForTheThread = FewestGlyphRows;

// What a run of quads asks of the fragment shader. Together they name one of the programs. Each program that a session
// links costs it a megabyte or two in a software driver, which keeps the program's compiled forms and what it made for
// its first draws until the context goes, so features are not split into more programs than drawing needs.
enum Feature : unsigned {
  PictureFeature = 1,
  GlyphFeature = 2,
  EffectsFeature = 4,
  MaskedFeature = 8,
  ShrunkFeature = 16,
  UnderlaidFeature = 32,
  MaskShrunkFeature = 64
};
constexpr unsigned ProgramCount = 128;

GLuint LinkProgram(const Gl& gl, unsigned features, std::string* refusal) {
  const GLuint name = gl.CreateProgram();
  std::string defines;
  for (const auto& [feature, define] : {std::pair(PictureFeature, "PICTURE"),
                                        {GlyphFeature, "GLYPH"},
                                        {EffectsFeature, "EFFECTS"},
                                        {MaskedFeature, "MASKED"},
                                        {ShrunkFeature, "SHRUNK"},
                                        {UnderlaidFeature, "UNDERLAID"},
                                        {MaskShrunkFeature, "MASK_SHRUNK"}}) {
    if ((features & feature) != 0) defines += fmt::format("#define {}\n", define);
  }
  for (const auto& [kind, source] : {std::pair(GL_VERTEX_SHADER, VertexShader), {GL_FRAGMENT_SHADER, FragmentShader}}) {
    const GLuint shader = gl.CreateShader(kind);
    const std::array<const char*, 2> parts{defines.c_str(), source};
    gl.ShaderSource(shader, parts.size(), parts.data(), nullptr);
    gl.CompileShader(shader);
    gl.AttachShader(name, shader);
    gl.DeleteShader(shader);
  }
  GLuint attribute = PositionAttribute;
  for (const char* attributeName : {"aPosition", "aUv", "aColor", "aEffect"}) {
    gl.BindAttribLocation(name, attribute++, attributeName);
  }
  gl.LinkProgram(name);
  GLint isLinked = GL_FALSE;
  gl.GetProgramiv(name, GL_LINK_STATUS, &isLinked);
  if (isLinked) return name;
  if (refusal) {
    std::array<char, 1024> reason{};
    gl.GetProgramInfoLog(name, reason.size(), nullptr, reason.data());
    *refusal = reason.data();
  }
  gl.DeleteProgram(name);
  return 0;
}

// A texture drawn at up to this many texels a pixel is sampled from its picture alone: with the shader's leaning
// towards the larger mipmap, that is what sampling the mipmaps would give too.
constexpr float ShrunkBeyond = 1.5f;
// A texture drawn small is handed over without only those of its finest levels that it would not sample drawn this
// many times as large, as an icon's pulse or sparkle draws it, so that such a frame need not decode it again; the wait
// before that doubles at most so many times.
constexpr float ThinningHeadroom = 2;
constexpr int MostThinningWaitDoublings = 5;
// A layer that moved this close to a whole number of pixels moved by that number; a quad's corners this close, on the
// virtual screen, to where its move took them are where they were.
constexpr float PixelTolerance = 0.05f;
constexpr float Near = 0.01f;
// How far ahead, and how many quads in all, a frame compares in search of one that the list, or a scrolled layer's
// quads, took in or left out between others.
constexpr size_t MostAhead = 64;
constexpr size_t LooksAhead = 4096;
// Of two runs of quads that differ at `now` and `was`, how many quads of the first came in, or of the second left, just
// before the two look alike again, as far as MostAhead ahead, each look taken from so many left: none of either where
// nothing alike was found.
template <class IsAlike>
std::pair<size_t, size_t> MatchAhead(size_t now, size_t nowEnd, size_t was, size_t wasEnd, size_t& looksLeft,
                                     const IsAlike& isAlike) {
  for (size_t d = 1; d <= MostAhead && looksLeft >= 2; ++d, looksLeft -= 2) {
    if (now + d < nowEnd && isAlike(now + d, was)) return {d, 0};
    if (was + d < wasEnd && isAlike(now, was + d)) return {0, d};
  }
  return {0, 0};
}
// Changes of a scrolled layer's picture fewer than this many rows apart are drawn again as one band, rows between them
// and all, and in no more than so many bands: each band is a pass of its own.
constexpr int ChangedBandGap = 32;
constexpr size_t MostChangedBands = 4;

// Quads that one draw call takes: the same program, sampling the same texture unit in the same way.
struct Run {
  unsigned features = 0;
  int unit = -1;
  // It hides what lies below, so it need not be blended.
  bool isOpaque = false;
  bool isShrunk = false;

  bool operator==(const Run&) const = default;
};

// The most texels of the quad's texture that one of the surface's pixels spans.
float TexelsPerPixel(std::span<const DrawList::Vertex> corners, const Texture& texture, float pixelScale) {
  const Vec2 texels(texture.Width(), texture.Height());
  float most = 0;
  for (const size_t corner : {1, 3}) {
    const float pixels = glm::distance(corners[corner].position, corners[0].position) * pixelScale;
    if (pixels > 0) most = std::max(most, glm::length((corners[corner].uv - corners[0].uv) * texels) / pixels);
  }
  return most;
}

// How many of a texture's finest levels a quad drawn at this many texels a pixel never samples. Drawn smaller, it is
// sampled from its mipmaps at the level whose texels span as many of the picture's, leaned towards the larger by
// SharpenLevels, and blended with the next smaller; otherwise from its picture. At least two levels are kept, so that
// a texture sampled from its mipmaps keeps them.
int LevelsUnsampled(float texelsPerPixel, int levelCount) {
  if (texelsPerPixel <= ShrunkBeyond || levelCount < 3) return 0;
  // A little short of the level, so that a rounding in the driver cannot reach below it.
  const int unsampled = static_cast<int>(std::floor(std::log2(texelsPerPixel) - SharpenLevels - 0.01f));
  return std::clamp(unsampled, 0, levelCount - 2);
}

// How far the level that the driver samples a shrunk picture from may stray from the one its texels a pixel name:
// along the screen's axes it counts them as we do, but it may take their logarithm roughly.
constexpr float LevelLeeway = 0.25f;

// The levels of a texture that a quad drawn at so many texels a pixel blends in, the picture itself level 0, from the
// finest to the coarsest. Drawn at up to ShrunkBeyond, or with no mipmaps sampled (none given), it samples the finest
// level that the driver was handed alone; drawn smaller, the level its texels a pixel name, leaned towards the larger
// by SharpenLevels, and the next smaller, each as far as the driver may stray, and none finer than it was handed.
std::pair<int, int> LevelsSampled(float texelsPerPixel, int levelsLeftOut, int levelCount) {
  const int coarsestHanded = std::max(levelCount - 1, levelsLeftOut);
  if (texelsPerPixel <= ShrunkBeyond) return {levelsLeftOut, levelsLeftOut};
  const float level = std::log2(texelsPerPixel) - SharpenLevels;
  const int finest = std::max(static_cast<int>(std::floor(level - LevelLeeway)), levelsLeftOut);
  const int coarsest = std::max(static_cast<int>(std::floor(level + LevelLeeway)) + 1, levelsLeftOut);
  return {std::min(finest, coarsestHanded), std::min(coarsest, coarsestHanded)};
}

// The same for a shape mask, in its most squeezed cell: the mask's slices lie over the screen through its transform.
float TexelsPerPixel(const ShapeMask& mask, float pixelScale) {
  const Vec2 texels(mask.texture->Width(), mask.texture->Height());
  Vec2 perLocal(0);
  for (size_t cell = 0; cell + 1 < mask.slices.positions.size(); ++cell) {
    const Vec2 span = mask.slices.positions[cell + 1] - mask.slices.positions[cell];
    const Vec2 uvSpan = glm::abs(mask.slices.uvs[cell + 1] - mask.slices.uvs[cell]) * texels;
    for (const int axis : {0, 1}) {
      if (span[axis] > 0) perLocal[axis] = std::max(perLocal[axis], uvSpan[axis] / span[axis]);
    }
  }
  float most = 0;
  for (const Vec2& localPerUnit : {mask.screenToLocal[0], mask.screenToLocal[1]}) {
    most = std::max(most, glm::length(perLocal * localPerUnit) / pixelScale);
  }
  return most;
}

// An upright rectangle over the whole screen.
bool CoversScreen(std::span<const DrawList::Vertex> corners) {
  Rect bounds{corners[0].position, corners[0].position};
  for (const DrawList::Vertex& corner : corners) {
    bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
  }
  const auto isCorner = [&](Vec2 point) {
    return (point.x == bounds.min.x || point.x == bounds.max.x) && (point.y == bounds.min.y || point.y == bounds.max.y);
  };
  return std::ranges::all_of(corners, [&](const DrawList::Vertex& corner) { return isCorner(corner.position); }) &&
         corners[0].position.x != corners[2].position.x && corners[0].position.y != corners[2].position.y &&
         bounds.Intersection(Rect::Screen()) == Rect::Screen();
}

struct Program {
  GLuint name = 0;
  GLint texture = -1;
  GLint pixelScale = -1;
  GLint screenToMask = -1;
  GLint maskPositions = -1;
  GLint maskUvs = -1;
  GLint glyphStretch = -1;
  GLint halfScreen = -1;
  // What its uniforms were last set to.
  int unit = -1;
  // Half the screen's height as the vertex shader takes it: negative upside down, larger for a taller viewport.
  float halfHeight = ScreenSize.y / 2;
  float scale = 0;
  float stretch = 0;
  // The last frame that drew with it, and when that frame began; whether any has since it was linked.
  int64_t frameUsed = 0;
  std::chrono::steady_clock::time_point timeUsed;
  bool hasDrawn = false;
};

// A frame draws afresh only a few parts of the screen around what changed, such as the lights that blink around a
// wheel: a part takes in each change that overlaps it or lies this close to it, on the virtual screen, and beyond so
// many parts the two that take the least more room when joined are joined.
constexpr float NearParts = 16;
constexpr size_t MostParts = 16;
// A change below the dimming is drawn into the picture held of what lies there only once a frame would show this many
// such parts of it at once, such as when the town's countdowns tick together; fewer are drawn afresh where they show,
// in the pass that draws the frame: a pass into the picture wakes all of a software driver's threads for a few pixels.
constexpr size_t MostStaleShown = 4;
// The most pixels that a frame composes on the CPU: about 2 ms of the game's thread, an eighth of a frame at 60 a
// second, at the 11 ns a pixel that the slowest 99th percentile of the shop's composed frames took on software GL,
// their reading, blending, upload and copy together (0.67 ms for frames of 61,500 pixels on average, in three runs of
// six).
constexpr int64_t MostComposedPixels = 180'000;
// Runs of opaque pixels shorter than this, over a list's window, are composed with the rest: as many rectangles as
// rows, they would cost more to cut out than they spare.
constexpr int ShortestOpaqueRun = 16;

// The rows of a part composed on the CPU lie a picture's row apart in each picture that it reads, a few pixels of each,
// which the processor does not see coming: most of the blending's time in the shop was spent waiting for them. It is
// asked for them this many rows ahead.
constexpr int FetchedAhead = 4;

// Asks the processor to bring these bytes into its cache.
void FetchAhead(const uint8_t* bytes, size_t count) {
  constexpr size_t CacheLine = 64;
  for (size_t byte = 0; byte < count; byte += CacheLine) __builtin_prefetch(bytes + byte);
  if (count > 0) __builtin_prefetch(bytes + count - 1);
}

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

Rect Joined(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// A part of the screen that changed, and the scissor that all its quads were drawn within, if they were, beyond which
// nothing of theirs can change.
struct ChangedPart {
  Rect bounds;
  std::optional<Rect> scissor;
};

ChangedPart Joined(const ChangedPart& a, const ChangedPart& b) {
  return {Joined(a.bounds, b.bounds),
          a.scissor && b.scissor ? std::optional(Joined(*a.scissor, *b.scissor)) : std::nullopt};
}

bool IsNear(const ChangedPart& one, const ChangedPart& other) {
  const Rect& a = one.bounds;
  const Rect& b = other.bounds;
  return a.min.x <= b.max.x + NearParts && b.min.x <= a.max.x + NearParts && a.min.y <= b.max.y + NearParts &&
         b.min.y <= a.max.y + NearParts;
}

float AreaOf(const ChangedPart& part) { return AreaOf(part.bounds); }

// The stale parts of a held picture, in whole pixels, join those that they overlap or touch.
bool IsNear(const SurfaceArea& a, const SurfaceArea& b) {
  return glm::all(glm::lessThanEqual(a.origin, b.origin + b.size)) &&
         glm::all(glm::lessThanEqual(b.origin, a.origin + a.size));
}

bool Overlap(const SurfaceArea& a, const SurfaceArea& b) {
  return glm::all(glm::lessThan(a.origin, b.origin + b.size)) && glm::all(glm::lessThan(b.origin, a.origin + a.size));
}

SurfaceArea Joined(const SurfaceArea& a, const SurfaceArea& b) {
  const glm::ivec2 low = glm::min(a.origin, b.origin);
  return {low, glm::max(a.origin + a.size, b.origin + b.size) - low};
}

int64_t AreaOf(const SurfaceArea& area) { return int64_t{area.size.x} * area.size.y; }

// Adds what of the area the areas do not cover yet, in as many as four pieces for each that it overlaps.
void AddUncovered(std::vector<SurfaceArea>& areas, const SurfaceArea& area) {
  std::vector<SurfaceArea> pieces{area};
  for (const SurfaceArea& other : areas) {
    // Most of a composed window's hundreds of parts lie clear of one another: each piece lies within the area.
    if (!Overlap(area, other)) continue;
    std::vector<SurfaceArea> left;
    const glm::ivec2 otherHigh = other.origin + other.size;
    for (const SurfaceArea& piece : pieces) {
      const glm::ivec2 high = piece.origin + piece.size;
      const glm::ivec2 low = glm::max(piece.origin, other.origin);
      const glm::ivec2 top = glm::min(high, otherHigh);
      if (top.x <= low.x || top.y <= low.y) {
        left.push_back(piece);
        continue;
      }
      // Below and above the overlap across the piece, then beside it.
      if (low.y > piece.origin.y) left.push_back({piece.origin, {piece.size.x, low.y - piece.origin.y}});
      if (high.y > top.y) left.push_back({{piece.origin.x, top.y}, {piece.size.x, high.y - top.y}});
      if (low.x > piece.origin.x) left.push_back({{piece.origin.x, low.y}, {low.x - piece.origin.x, top.y - low.y}});
      if (high.x > top.x) left.push_back({{top.x, low.y}, {high.x - top.x, top.y - low.y}});
    }
    pieces = std::move(left);
  }
  areas.insert(areas.end(), pieces.begin(), pieces.end());
}

// Each part of a surface composed on the CPU is handed to the driver and copied on its own, which costs it about as
// much as this many pixels more of a part; and so many of the parts joined last are looked at for each next one.
constexpr int64_t JoinedPartPixels = 512;
constexpr size_t JoinedLookBack = 8;

// The parts, each joined with those near it into the box around them, where that box adds no more than
// JoinedPartPixels to what they cover: the fine blocks that a list's shaded edges leave, some hundreds in a window,
// come to a few score boxes. Each box lies within whatever rectangle held all of the parts, and covers them all.
std::vector<SurfaceArea> JoinedNear(std::vector<SurfaceArea> parts) {
  std::ranges::sort(parts, [](const SurfaceArea& a, const SurfaceArea& b) {
    return std::pair(a.origin.y, a.origin.x) < std::pair(b.origin.y, b.origin.x);
  });
  std::vector<SurfaceArea> joined;
  // Twice: boxes that grew may then lie near one another.
  for (int round = 0; round < 2; ++round) {
    joined.clear();
    for (const SurfaceArea& part : parts) {
      const size_t from = joined.size() > JoinedLookBack ? joined.size() - JoinedLookBack : 0;
      const auto near =
          std::find_if(joined.rbegin(), joined.rend() - static_cast<ptrdiff_t>(from), [&](const SurfaceArea& box) {
            return AreaOf(Joined(box, part)) - AreaOf(box) - AreaOf(part) <= JoinedPartPixels;
          });
      if (near == joined.rend() - static_cast<ptrdiff_t>(from)) {
        joined.push_back(part);
      } else {
        *near = Joined(*near, part);
      }
    }
    std::swap(parts, joined);
  }
  return parts;
}

// The pieces of the area that none of the rectangles covers.
std::vector<SurfaceArea> Uncovered(const SurfaceArea& area, std::span<const SurfaceArea> covering) {
  std::vector<SurfaceArea> pieces(covering.begin(), covering.end());
  AddUncovered(pieces, area);
  pieces.erase(pieces.begin(), pieces.begin() + static_cast<ptrdiff_t>(covering.size()));
  return pieces;
}

// Rectangles of a surface made from rows, from the bottom up: rows of the same span of columns make one.
struct RowRuns {
  std::vector<SurfaceArea>& into;
  std::optional<std::pair<int, int>> span;
  int bottom = 0;

  void Add(int row, std::optional<std::pair<int, int>> rowSpan) {
    if (rowSpan == span) return;
    Close(row);
    span = rowSpan;
    bottom = row;
  }
  // Ends the rectangle under way below this row.
  void Close(int top) {
    if (span) into.push_back({{span->first, bottom}, {span->second - span->first, top - bottom}});
    span.reset();
  }
};

// Keeps the parts few: one near another is joined with it, and beyond so many parts the two that take the least more
// room when joined are joined.
template <typename Part>
void AddPart(std::vector<Part>& parts, Part part) {
  const auto isNear = [&part](const Part& other) { return IsNear(part, other); };
  for (auto near = std::ranges::find_if(parts, isNear); near != parts.end();
       near = std::ranges::find_if(parts, isNear)) {
    part = Joined(part, *near);
    parts.erase(near);
  }
  parts.push_back(part);
  if (parts.size() <= MostParts) return;
  using Area = decltype(AreaOf(part));
  std::pair<size_t, size_t> cheapest{0, 1};
  Area least = std::numeric_limits<Area>::max();
  for (size_t a = 0; a < parts.size(); ++a) {
    for (size_t b = a + 1; b < parts.size(); ++b) {
      const Area more = AreaOf(Joined(parts[a], parts[b])) - AreaOf(parts[a]) - AreaOf(parts[b]);
      if (more < least) cheapest = {a, b}, least = more;
    }
  }
  const Part joined = Joined(parts[cheapest.first], parts[cheapest.second]);
  parts.erase(parts.begin() + static_cast<ptrdiff_t>(cheapest.second));
  parts.erase(parts.begin() + static_cast<ptrdiff_t>(cheapest.first));
  AddPart(parts, joined);
}

// A quad whose sides run along the screen's.
bool IsUpright(std::span<const DrawList::Vertex> corners) {
  const auto& at = [&](size_t corner) { return corners[corner].position; };
  return (at(0).x == at(3).x && at(1).x == at(2).x && at(0).y == at(1).y && at(2).y == at(3).y) ||
         (at(0).y == at(3).y && at(1).y == at(2).y && at(0).x == at(1).x && at(2).x == at(3).x);
}

// Splits an area into rectangles that lie each wholly inside the union of the given ones or wholly outside it, the
// inside ones first, and gives how many those are.
size_t SplitByUnion(const SurfaceArea& area, std::span<const SurfaceArea> rects, std::vector<SurfaceArea>& split) {
  const int left = area.origin.x;
  const int right = area.origin.x + area.size.x;
  std::vector<int> rows{area.origin.y, area.origin.y + area.size.y};
  for (const SurfaceArea& rect : rects) {
    for (const int row : {rect.origin.y, rect.origin.y + rect.size.y}) {
      rows.push_back(std::clamp(row, area.origin.y, area.origin.y + area.size.y));
    }
  }
  std::ranges::sort(rows);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // Each band of rows between two edges is cut into spans across it; a band cut as the one below it makes those taller.
  std::vector<std::pair<glm::ivec2, bool>> spans;
  std::vector<std::pair<glm::ivec2, bool>> below;
  std::vector<SurfaceArea> inside;
  std::vector<SurfaceArea> outside;
  std::vector<size_t> growing;
  for (size_t band = 0; band + 1 < rows.size(); ++band) {
    const int bottom = rows[band];
    const int top = rows[band + 1];
    std::vector<glm::ivec2> covered;
    for (const SurfaceArea& rect : rects) {
      if (rect.origin.y <= bottom && rect.origin.y + rect.size.y >= top) {
        const int from = std::max(rect.origin.x, left);
        const int to = std::min(rect.origin.x + rect.size.x, right);
        if (to > from) covered.emplace_back(from, to);
      }
    }
    std::ranges::sort(covered, {}, [](glm::ivec2 span) { return span.x; });
    spans.clear();
    int at = left;
    for (const glm::ivec2 span : covered) {
      if (span.x > at) spans.push_back({{at, span.x}, false});
      if (span.y <= at) continue;
      if (!spans.empty() && spans.back().second && spans.back().first.y >= span.x) {
        spans.back().first.y = span.y;
      } else {
        spans.push_back({{std::max(at, span.x), span.y}, true});
      }
      at = span.y;
    }
    if (at < right) spans.push_back({{at, right}, false});
    if (spans == below) {
      for (const size_t index : growing) {
        SurfaceArea& rect = index & 1 ? outside[index >> 1] : inside[index >> 1];
        rect.size.y = top - rect.origin.y;
      }
      continue;
    }
    below = spans;
    growing.clear();
    for (const auto& [span, isInside] : spans) {
      std::vector<SurfaceArea>& to = isInside ? inside : outside;
      growing.push_back(to.size() << 1 | (isInside ? 0 : 1));
      to.push_back({{span.x, bottom}, {span.y - span.x, top - bottom}});
    }
  }
  split = std::move(inside);
  const size_t insideCount = split.size();
  split.insert(split.end(), outside.begin(), outside.end());
  return insideCount;
}

// Where a pass draws: on the surface, or into a picture whose pixels lie this far from the surface's; in a picture
// stored upside down, of this many rows, the rows run from its top.
struct Target {
  glm::ivec2 shift{0, 0};
  bool isTransparent = false;
  int flippedRows = 0;
  // Into a scrolled layer's picture, whose quads are drawn as far as they are listed, beyond the window and perhaps
  // beyond the surface's edges, rather than only where they show.
  bool isAhead = false;
};
// A pass ahead may draw rows this many times the surface's height, centred on it: a layer's reach beyond its window
// is at most half the window's height at each end.
constexpr int AheadStretch = 3;
// A dragged list's rows beyond its window are drawn ahead in passes of a share of them: a half where frames are shown
// whole, a quarter where they are shown in parts (Renderer::Device::IsDrawnFarEnough).
constexpr int WholeFramesAheadParts = 2;
constexpr int ComposedAheadParts = 4;

// The software driver shades a window in blocks of this many pixels square, from its top left corner, and a pass
// pays for each block that a part touches, however little of it the part covers.
constexpr int BlockPixels = 4;
// Where frames are shown whole, a frame that draws afresh more than this share of the surface draws on it, all over,
// rather than into the picture of the frame on show and then copying that.
constexpr double LargestKeptShare = 0.9;
// The alpha of two pixels of four bytes read into a word, as the machine orders its bytes.
constexpr uint64_t OpaqueAlphas = std::endian::native == std::endian::little ? 0xFF000000FF000000 : 0x000000FF000000FF;
// A gap of a scrolled layer's picture narrower or lower than this many pixels is shaded with what lies beside it
// rather than copied from below.
constexpr int SmallestGap = 8;

// Covers the marked cells of a grid of columns of blocks, given a row at a time from the bottom, with rectangles of
// the surface's pixels: a run of marked cells grows upwards while the rows above it mark the same run.
class RunGrower {
 public:
  // The columns' cells from the surface's block column `firstColumn` on, within the pixels from `low` to `high`.
  RunGrower(std::vector<SurfaceArea>& rects, int firstColumn, int low, int high)
      : _rects(rects), _firstColumn(firstColumn), _low(low), _high(high) {}

  // The cells of the rows of pixels from `bottom` up to the next call's, which lie right above the row before.
  void Row(std::span<const uint64_t> marked, int bottom) {
    size_t next = 0;
    ForEachRun(marked, [&](int from, int to) {
      while (next < _open.size() && _open[next].from < from) Close(_open[next++], bottom);
      if (next < _open.size() && _open[next].from == from && _open[next].to == to) {
        _grown.push_back(_open[next++]);
      } else {
        _grown.push_back({from, to, bottom});
      }
    });
    while (next < _open.size()) Close(_open[next++], bottom);
    std::swap(_open, _grown);
    _grown.clear();
  }

  void End(int top) {
    for (const Run& run : _open) Close(run, top);
    _open.clear();
  }

 private:
  struct Run {
    int from = 0;
    int to = 0;
    int bottom = 0;
  };

  // Each run of set bits, as the columns from its first to past its last.
  template <class F>
  static void ForEachRun(std::span<const uint64_t> marked, F&& run) {
    int from = -1;
    for (size_t word = 0; word < marked.size(); ++word) {
      uint64_t bits = marked[word];
      int column = static_cast<int>(word * 64);
      int left = 64;
      while (left > 0) {
        if (from < 0) {
          if (bits == 0) break;
          const int skip = std::countr_zero(bits);
          from = column + skip;
          bits >>= skip, column += skip, left -= skip;
        }
        // A run that reaches the word's end goes on in the next.
        const int ones = std::countr_one(bits);
        if (ones >= left) break;
        run(from, column + ones);
        from = -1;
        bits >>= ones, column += ones, left -= ones;
      }
    }
    if (from >= 0) run(from, static_cast<int>(marked.size() * 64));
  }

  void Close(const Run& run, int top) {
    const int low = std::max((_firstColumn + run.from) * BlockPixels, _low);
    const int high = std::min((_firstColumn + run.to) * BlockPixels, _high);
    if (high > low && top > run.bottom) _rects.push_back({{low, run.bottom}, {high - low, top - run.bottom}});
  }

  std::vector<SurfaceArea>& _rects;
  int _firstColumn;
  int _low;
  int _high;
  std::vector<Run> _open;
  std::vector<Run> _grown;
};

}  // namespace

class Renderer::Device {
 public:
  Device(std::chrono::milliseconds unlistedTime, std::chrono::milliseconds thinAfter, int mostPictureSide,
         int64_t mostComposedPixels)
      : _unlistedTime(unlistedTime),
        _thinAfter(thinAfter),
        _limits(ReadLimits(_gl, mostPictureSide)),
        _mostComposedPixels(mostComposedPixels > 0 ? mostComposedPixels : MostComposedPixels) {
    // The others are linked as they are first needed.
    ProgramFor(PictureFeature);
    CreateWhite();
    for (GLuint attribute = PositionAttribute; attribute <= EffectAttribute; ++attribute) {
      _gl.EnableVertexAttribArray(attribute);
    }
    CreateBuffers();
    _gl.Enable(GL_BLEND);
    _gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _gl.ClearColor(BarColor.r, BarColor.g, BarColor.b, BarColor.a);
  }

  // Gives the context back all that it made there, which a renderer made after it in the same context would otherwise
  // find taken: its pictures, as large as the window, its programs, its buffers and the copies of the textures that
  // outlive it, which the next renderer uploads again.
  ~Device() {
    if (_uploader) _uploader->Stop();
    if (_aheadDrawn) _fences.remove(_aheadDrawn);
    // The thread has ended: what it linked and no frame took is the renderer's to delete.
    if (_linking && _linking->isDone) {
      for (const GLuint name : _linking->names) _gl.DeleteProgram(name);
    }
    for (PartUpload& part : _parts) CancelOnThread(part);
    _parts.clear();
    for (const std::weak_ptr<UploadedTexture>& weak : _uploads) {
      const std::shared_ptr<UploadedTexture> uploaded = weak.lock();
      if (!uploaded) continue;
      _gl.DeleteTextures(1, &uploaded->name);
      uploaded->released.reset();
      if (uploaded->texture.uploaded == uploaded) uploaded->texture.uploaded.reset();
    }
    _gl.DeleteTextures(static_cast<GLsizei>(_released->size()), _released->data());
    for (const auto& [page, uploaded] : _pages) _gl.DeleteTextures(1, &uploaded.name);
    for (const auto& [page, glyphs] : _glyphsOnThread) {
      if (const GLuint name = _uploader->Withdraw(*glyphs)) _gl.DeleteTextures(1, &name);
    }
    _glyphsOnThread.clear();
    _gl.DeleteTextures(1, &_white);
    ReleaseLayer();
    ReleaseUnderlay();
    ReleaseFrameOnShow();
    _gl.DeleteBuffers(1, &_underlay.corners);
    _gl.DeleteBuffers(1, &_vertexBuffer);
    _gl.DeleteBuffers(1, &_indexBuffer);
    // A program in use would stay until another took its place.
    _gl.UseProgram(0);
    for (const Program& program : _programs) _gl.DeleteProgram(program.name);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void Draw(const DrawList& list, int width, int height) { DrawFrame(list, {width, height}, true); }

  std::vector<SurfaceArea> DrawChanges(const DrawList& list, int width, int height) {
    return DrawFrame(list, {width, height}, false);
  }

  void Forget() { _shown.isKept = false; }

  void Rest() { ReleaseFrameOnShow(); }

  void ShowWholeFrames() { _isWholeShown = true; }

  void HoldFramesForTextures(std::chrono::milliseconds longest) { _longestHold = longest; }
  void WatchPassesAheadWith(std::function<bool()> hasEnded) { _aheadEnded = std::move(hasEnded); }
  void WatchUploadThreadWith(std::function<void(bool)> calling) {
    if (_uploader) _uploader->WatchCallsWith(std::move(calling));
  }
  bool HoldsFrames() const { return _longestHold.has_value() && _uploader; }

  bool IsHoldingFrame() const { return _isHolding; }

  bool MayHoldFrame(glm::ivec2 size) {
    const auto now = std::chrono::steady_clock::now();
    _holdAskedAt = now;
    return HoldsFrames() && _shown.size == size && (!_heldSince || now - *_heldSince < *_longestHold);
  }

  // Draws the rows of the layer's picture that the frame just shown left for later: the pass runs while the game waits
  // for the next frame, which waits for its end, if it has not come, before it draws anything (DrawFrame).
  void DrawAhead(const DrawList& list, int width, int height) {
    _isDrawnAhead = true;
    // The frame's turn at the driver, which its drawing began, ends with this; one begun here waits for no strip begun
    // before it but for one that makes room.
    if (_uploader) _uploader->BeginFrame(/*mayYield=*/false);
    try {
      DrawAheadInTurn(list, width, height);
    } catch (...) {
      EndTurn();
      throw;
    }
    EndTurn();
  }

  void DrawAheadInTurn(const DrawList& list, int width, int height) {
    _rowsDrawnAhead = 0;
    // What is read back here is the frame's, which has been shown: the game's thread waits for it all the same.
    const auto start = std::chrono::steady_clock::now();
    const bool isRingRead = ReadRingAfterShow();
    if (!std::exchange(_isAheadDue, false)) {
      const Letterbox box(Vec2(width, height));
      if ((!IsHandingTextures() && (DrawHeaderDue(list, box) || ReadAtRest(list, box, {}))) || isRingRead) {
        _readBackTime += std::chrono::steady_clock::now() - start;
      }
      return;
    }
    if (isRingRead) _readBackTime += std::chrono::steady_clock::now() - start;
    DrawRingAhead(list, {width, height});
    // What lies over the window, found standing as the list moves, once no rows of it went ahead: a pass at a time.
    const auto drawing = std::chrono::steady_clock::now();
    if (DrawHeaderDue(list, Letterbox(Vec2(width, height)))) {
      _readBackTime += std::chrono::steady_clock::now() - drawing;
    }
  }

  // Draws the picture of what lies over the layer's window that a frame found standing (HoldHeader), in a pass of its
  // own that the driver may go on drawing until the next frame. Gives whether it did.
  bool DrawHeaderDue(const DrawList& list, const Letterbox& box) {
    if (!_header.isDue || !_aheadInFlight.empty()) return false;
    _header.isDue = false;
    const auto layer = std::ranges::find(list.Layers(), _layer.owner, &DrawList::Layer::owner);
    if (!_layer.isHeld || layer == list.Layers().end()) return false;
    HoldHeader(list, box, *layer, {}, /*isLeftToRead=*/true);
    LeaveOriginAtBottom();
    return true;
  }

  // Draws what is left to be drawn of the layer's ring, or no more than so many rows of it, up from those drawn and
  // then down, in a pass that the driver may go on drawing until the next frame.
  void DrawRingAhead(const DrawList& list, glm::ivec2 size, int mostRows = std::numeric_limits<int>::max()) {
    LayerPicture& picture = _layer;
    const DrawList::Layer* layer = LargestLayer(list.Layers());
    if (!picture.isHeld || !layer || layer->owner != picture.owner || _shown.size != size) return;
    const SurfaceArea& reach = picture.reach;
    const int reachHigh = reach.origin.y + reach.size.y;
    const int up = std::min(reachHigh - picture.drawnHigh, mostRows);
    const int down = std::min(picture.drawnLow - reach.origin.y, mostRows - up);
    std::vector<SurfaceArea> ahead{{{reach.origin.x, picture.drawnLow - down}, {reach.size.x, down}},
                                   {{reach.origin.x, picture.drawnHigh}, {reach.size.x, up}}};
    picture.drawnLow -= down;
    picture.drawnHigh += up;
    // What changed within the rows drawn, once all of them are.
    if (picture.drawnLow == reach.origin.y && picture.drawnHigh == reachHigh) {
      std::ranges::move(std::exchange(picture.changedAhead, {}), std::back_inserter(ahead));
    }
    std::erase_if(ahead, [](const SurfaceArea& area) { return area.size.y <= 0; });
    if (ahead.empty()) return;
    for (const SurfaceArea& area : ahead) _rowsDrawnAhead += area.size.y;
    if (!_isAheadCopied) picture.ForgetLooks();
    _gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    DrawIntoRing(list, Letterbox(Vec2(size)), *layer, ahead);
    FenceAhead();
    _gl.Flush();
    BindSurface();
    LeaveOriginAtBottom();
    // A pass left running by the frame just shown ends before this one does.
    _aheadInFlight.insert(_aheadInFlight.end(), ahead.begin(), ahead.end());
  }

  // Marks the end of a pass left running for the next frame, which the driver's fence then tells of without waiting:
  // where frames are held, that frame is held until the pass has ended rather than wait for it (HoldsForTheAhead).
  void FenceAhead() {
    if (!_fences) return;
    if (_aheadDrawn) _fences.remove(_aheadDrawn);
    _aheadDrawn = _fences.fence(CommandsComplete, 0);
  }

  // The window's origin again, as each frame leaves it for whatever draws in the context next.
  void LeaveOriginAtBottom() {
    if (_clipControl && std::exchange(_isOriginAtTop, false)) _clipControl(LowerLeftOrigin, NegativeOneToOne);
  }

  bool TakeTexturesGivenBack() { return std::exchange(_hasGivenBack, false); }

  std::vector<Bitmap> TakeDroppedPixels() { return std::exchange(_dropped, {}); }

  int PicturePasses() const { return _picturePasses; }
  int ProgramsLinked() const { return _programsLinked; }
  int GlyphPageRows() const {
    int rows = 0;
    for (const auto& [page, uploaded] : _pages) rows += uploaded.rows;
    return rows;
  }
  int DriverPathsPrimed() const { return _pathsPrimed; }
  int LayerRowsDrawn() const { return _layerRowsDrawn; }
  int LayerRowsRead() const { return _layerRowsRead; }
  int RowsDrawnAhead() const { return _rowsDrawnAhead; }

  int SurfaceDraws() const { return _surfaceDraws; }
  int CoverLookups() const { return _coverLookups; }
  int FramesCopied() const { return _framesCopied; }

  std::chrono::nanoseconds ComposedTime() const { return _composedTime; }
  int ComposedParts() const { return _composedParts; }
  std::chrono::nanoseconds ReadBackTime() const { return _readBackTime; }
  std::chrono::nanoseconds UploadTime() const { return _uploadTime; }

  int64_t HeldOverListPixels() const { return static_cast<int64_t>(_header.pixels.size() / 4); }

  bool UploadAheadThrough(SharingContext context) {
    if (_uploader) return true;
    auto uploader = std::make_unique<Uploader>(_gl, std::move(context), _releaseCompiler);
    if (uploader->IsRunning()) _uploader = std::move(uploader);
    return _uploader != nullptr;
  }

  // `isFinestNeeded`: whether one handed over without its finest levels gets them back; where frames are held, a
  // screen that draws it larger holds its first frame until they are back, and one that does not needs none.
  bool UploadAhead(const std::shared_ptr<Texture>& texture, int64_t frame, bool isFinestNeeded = true) {
    // One handed over without its finest levels may be drawn larger by the screen that asks, and gets them back; one
    // that has them keeps them while a screen that asks for it is on its way. Either stays in the driver meanwhile,
    // as if a list had drawn it: given back between the ask and the screen's first frame, as a popup's page that the
    // popup before it last drew a second earlier, it was decoded and uploaded again in that frame (about 100 ms).
    if (FindUploaded(*texture)) {
      CancelThinning(*texture);
      auto& uploaded = *static_cast<UploadedTexture*>(texture->uploaded.get());
      uploaded.sparedSince = std::chrono::steady_clock::now();
      uploaded.frameListed = _frame;
      uploaded.timeListed = uploaded.sparedSince;
      if (uploaded.levelsLeftOut == 0 || !isFinestNeeded) return true;
    }
    auto part = std::ranges::find(_parts, texture.get(), &PartUpload::Target);
    if (part == _parts.end()) {
      if (!texture->IsReadyAhead()) return false;
      part = _parts.insert(_parts.end(), BeginUpload(*texture, LevelsOrBlank([&] { return texture->DecodeLevels(); }),
                                                     /*isWhole=*/false));
      part->texture = texture;
      part->frameAsked = _frame;
      part->timeAsked = std::chrono::steady_clock::now();
      if (_uploader) {
        part->onThread = _uploader->Post(std::move(part->levels), texture);
        return false;
      }
    }
    part->frameAsked = _frame;
    part->timeAsked = std::chrono::steady_clock::now();
    if (part->onThread && !TakeFromThread(*part, /*isWaited=*/false)) return false;
    if (std::exchange(_stripFrame, frame) != frame) _stripBytesLeft = StripBytes;
    if (!ContinueUpload(*part, _stripBytesLeft)) return false;
    // One that gets its finest levels back so waits longer before it is thinned again, as in MatchDetail.
    const UploadedTexture* thinned = FindUploaded(*texture);
    const int returns = thinned && thinned->levelsLeftOut > 0 ? thinned->returns + 1 : 0;
    FinishUpload(*texture, *part);
    static_cast<UploadedTexture*>(texture->uploaded.get())->returns = returns;
    Drop(std::move(part->levels.bitmaps));
    _parts.erase(part);
    return true;
  }

  void Upload(const DrawList& list, int width, int height) {
    UploadShownTextures(list, Letterbox(Vec2(width, height)).scale);
    // Another context may draw with them next.
    _gl.Finish();
    // No frame waits for this.
    _dropped.clear();
  }

  Bitmap Read(int width, int height) {
    Bitmap picture = Bitmap::Blank(width, height);
    for (int row = 0; row < height; ++row) {
      _gl.ReadPixels(0, height - 1 - row, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, picture.At(0, row));
    }
    return picture;
  }

  Bitmap Capture(const DrawList& list, int width, int height) {
    const GLuint target = CreateTexture(GL_RGBA, width, height, nullptr);
    _gl.BindTexture(GL_TEXTURE_2D, 0);
    GLuint framebuffer = 0;
    _gl.GenFramebuffers(1, &framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    if (_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      BindSurface();
      _gl.DeleteFramebuffers(1, &framebuffer);
      _gl.DeleteTextures(1, &target);
      // The refused texels leave an error behind, which the next texture's mipmaps would be taken for.
      while (_gl.GetError() != GL_NO_ERROR) continue;
      throw std::runtime_error(fmt::format("The graphics driver cannot draw a picture of {} x {}", width, height));
    }

    const Letterbox box(Vec2(width, height));
    _isListUploaded = false;
    const size_t firstShown = UploadShownTextures(list, box.scale);
    MatchDetail(list, box.scale, firstShown, /*isFrame=*/false);
    Render(list, box, {firstShown, list.Vertices().size() / 4}, std::nullopt);
    Bitmap picture = Read(width, height);
    _gl.DeleteFramebuffers(1, &framebuffer);
    _gl.DeleteTextures(1, &target);
    _dropped.clear();
    return picture;
  }

 private:
  static constexpr std::array<int, 6> QuadIndices{0, 1, 2, 0, 2, 3};

  // How large the driver lets a kept picture and a viewport be.
  struct Limits {
    int pictureSide = 0;
    glm::ivec2 viewport{0, 0};

    bool Holds(glm::ivec2 size) const { return size.x <= pictureSide && size.y <= pictureSide; }
    bool HoldsViewport(Vec2 size) const {
      return std::ceil(size.x) <= static_cast<float>(viewport.x) && std::ceil(size.y) <= static_cast<float>(viewport.y);
    }
  };

  static Limits ReadLimits(const Gl& gl, int mostPictureSide) {
    GLint texture = 0;
    GLint renderbuffer = 0;
    std::array<GLint, 2> viewport{};
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    gl.GetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport.data());
    Limits limits{std::min(texture, renderbuffer), {viewport[0], viewport[1]}};
    if (mostPictureSide > 0) {
      limits.pictureSide = std::min(limits.pictureSide, mostPictureSide);
      limits.viewport = glm::min(limits.viewport, glm::ivec2(mostPictureSide));
    }
    return limits;
  }

  // What the window last showed.
  struct Shown {
    std::vector<DrawList::Vertex> vertices;
    std::vector<DrawList::Batch> batches;
    std::vector<DrawList::Layer> layers;
    glm::ivec2 size{0, 0};
    // The first quad that was drawn.
    size_t firstQuad = 0;
    // Whether the surface still holds it.
    bool isKept = false;
  };

  // Where frames are shown whole, the frame on show, kept in a picture of the surface's size while frames draw only
  // parts of it.
  struct FrameOnShow {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glm::ivec2 size{0, 0};
    // Whether it holds the frame on show, drawn all over.
    bool isKept = false;
    // The last frame that drew into it, and when that was.
    int64_t frameDrawn = 0;
    std::chrono::steady_clock::time_point drawn;
  };

  // What is drawn up to and with the last quad that covers all of the screen, such as the scene dimmed below a popup,
  // and on up to a scrolled list that lies above it, such as a screen's background, header and tabs around its list:
  // while none of it changes, it is kept as one picture, and a frame draws one opaque quad in its place.
  struct Underlay {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    // The four corners of the quad that shows it.
    GLuint corners = 0;
    glm::ivec2 size{0, 0};
    // The quads that it holds, from the first to the last.
    size_t first = 0;
    size_t last = 0;
    bool isHeld = false;
    // Where its quads changed since they were drawn into it: a frame draws what lies there afresh, from the first quad
    // on, wherever it draws over the picture.
    std::vector<SurfaceArea> stale;
  };

  // Where a list looks other than what is on show.
  struct Changes {
    std::vector<ChangedPart> parts;
    // How many quads from the first shown on are as they were.
    size_t sameFirst = 0;
    // Where the quads that the underlay holds differ from those drawn into it, place by place.
    std::vector<ChangedPart> underlaid;
    // Where quads outside every scrolled layer changed in their places, those of `parts` aside, and the last of them:
    // opaque quads above it may hide them.
    std::vector<ChangedPart> beneath;
    size_t beneathTop = 0;
  };

  // What a quad shows: its corners, what it samples and how it is clipped.
  struct QuadLook {
    const DrawList::Vertex* corners = nullptr;
    const void* source = nullptr;
    const Clipping* clipping = nullptr;
    bool isFresh = false;

    // Which of its batch's slots a quad samples its picture through shows nothing: a picture that comes into a
    // batch before it, as a badge's arrow does, moves it to another slot and leaves it looking as it did.
    bool operator==(const QuadLook& other) const {
      const auto isAlike = [](const DrawList::Vertex& a, const DrawList::Vertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color && a.effect == b.effect;
      };
      return !isFresh && !other.isFresh && source == other.source && *clipping == *other.clipping &&
             std::equal(corners, corners + 4, other.corners, isAlike);
    }
    // All of the screen that it may draw on.
    Rect Bounds() const {
      const Rect reach = Reach();
      return clipping->shown ? reach.Intersection(*clipping->shown) : reach;
    }
    // The rectangle that the screen is scissored to as it is drawn there, if any.
    const std::optional<Rect>& Scissor() const { return clipping->shown ? clipping->shown : clipping->scissor; }
    // The same as far as it is listed, which for a scrolled layer's quad reaches beyond the window.
    Rect Reach() const {
      Rect bounds{corners[0].position, corners[0].position};
      for (int corner = 1; corner < 4; ++corner) {
        bounds = {glm::min(bounds.min, corners[corner].position), glm::max(bounds.max, corners[corner].position)};
      }
      return clipping->scissor ? bounds.Intersection(*clipping->scissor) : bounds;
    }
  };

  // What a scrolled layer draws, kept as one picture of its window and of its reach beyond it (see DrawList::Layer).
  // The picture is a ring of rows: a move by whole pixels only turns which of its rows lies at the bottom of the
  // reach. Rows are drawn into it only once the window would show one that is not drawn, and then all of the reach
  // that is not, so that most frames of a scroll only turn it; and wherever the layer's quads changed, together with
  // those that the move brought in.
  struct LayerPicture {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    // The corners of the two quads that show it, split where the ring turns.
    GLuint corners = 0;
    glm::ivec2 size{0, 0};
    const void* owner = nullptr;
    SurfaceArea window;
    // The rows of the surface that the ring holds, from below the window to above it, as wide as the window.
    SurfaceArea reach;
    // The rows of the surface, within the reach, that hold what the layer now draws there.
    int drawnLow = 0;
    int drawnHigh = 0;
    Vec2 offset{0, 0};
    // The row of the ring that lies at the bottom of the reach.
    int phase = 0;
    bool isHeld = false;
    // Whether nothing has been drawn into it since it was made.
    bool isUntouched = false;
    // The layer and window that the frame before drew, so that a picture is made only of one that stands still.
    const void* lastOwner = nullptr;
    SurfaceArea lastWindow;
    // What each row of the ring holds, read back as it is drawn: for each of the surface's block columns from
    // `firstColumn` on, a bit in `clearCells` where all its pixels of the row are clear, and one in `shadedCells` where
    // one of them is neither clear nor opaque, or where it holds both. Elsewhere the picture hides what lies below.
    std::vector<uint64_t> clearCells;
    std::vector<uint64_t> shadedCells;
    int firstColumn = 0;
    // The words of a row, and whether every row has been read since the picture was made; until then, how many of the
    // ring's rows from its first are read, a strip at a time while the list stands (ReadAtRest). Rows drawn again once
    // read are read again as they are drawn.
    size_t rowWords = 0;
    bool isRead = false;
    int rowsRead = 0;

    void ForgetLooks() {
      isRead = false;
      rowsRead = 0;
    }
    // Whether these rows of the surface, drawn into the ring, are read as they are drawn, so that what was read stays
    // as it is drawn: not those that the strips read later, beyond the rows read from the first while the ring's
    // first row lies at the reach's bottom.
    bool IsReadAsDrawn(const SurfaceArea& area) const {
      if (isRead) return true;
      return rowsRead > 0 && (phase != 0 || area.origin.y - reach.origin.y < rowsRead);
    }
    // Rows beyond the window, within those drawn, where the layer changed in the frame drawn last, left for DrawAhead.
    std::vector<SurfaceArea> changedAhead;
  };

  // How the layer's picture splits over the rows of its reach, as the layer lay at an offset: the parts where it is
  // opaque first, then those where its quads may draw, and, where it is copied over the underlay, the gaps where they
  // draw nothing. Kept while the picture only turns with the layer's moves.
  struct LayerSplit {
    std::vector<SurfaceArea> parts;
    size_t opaqueParts = 0;
    std::vector<SurfaceArea> gaps;
    // Where the picture, copied whole, is laid over the gaps copied from below, by what its rows hold: the parts that
    // hold every pixel where it is neither clear nor opaque, in whole blocks of the window, one set for each row of
    // the split, modulo a block, that the window's rows of blocks may begin at once the layer has moved.
    std::array<std::vector<SurfaceArea>, BlockPixels> shadedByRow;
    bool isByLooks = false;
    Vec2 offset{0, 0};
    bool isCopied = false;
    bool isKept = false;
  };

  // What the quads over a scrolled layer's window draw there, such as a header's edge and title over a list's top
  // rows, read back once they have stood still for a frame: while they stand still, a frame that moves the layer lays
  // them over it on the CPU, as it does the layer's picture over the underlay where that is neither clear nor opaque,
  // and the frame then shades nothing. A software driver wakes all its threads for a pass however little it shades,
  // which costs as much as all of a frame's copies.
  struct Header {
    // The pixels over the window in the rows that its quads reach, as a picture of those rows stored upside down holds
    // them, the rectangles of the surface where they are not clear, and those among them where they are opaque, such as
    // a footer's panel over a list's bottom rows: what moves below never shows there. The window's other rows are
    // clear.
    std::vector<uint8_t> pixels;
    std::vector<SurfaceArea> parts;
    std::vector<SurfaceArea> opaque;
    SurfaceArea window;
    SurfaceArea rows;
    // A clear row as wide as the window.
    std::vector<uint8_t> clearRow;
    // The quads over the layer in the list that it was drawn from, and their batches, counted from the first of them.
    std::vector<DrawList::Vertex> vertices;
    std::vector<DrawList::Batch> batches;
    bool isHeld = false;
    // Found standing by a frame that drew: the picture of its rows is drawn once that frame is on show (DrawAhead).
    bool isDue = false;
    // The picture of those rows, drawn by a frame at rest and read back by the next (ReadHeaderDrawn).
    GLuint texture = 0;
    GLuint framebuffer = 0;
  };

  // Quads of a list to draw, from the first to the end, perhaps over the underlay in place of those before, and
  // perhaps with the layer's picture in place of its quads.
  struct Quads {
    size_t first = 0;
    size_t end = 0;
    bool isOverUnderlay = false;
    const DrawList::Layer* fromPicture = nullptr;

    // Whether the layer drawn from its picture is the first of these quads, laid straight over the underlay.
    bool IsLayerOverUnderlay() const { return isOverUnderlay && fromPicture && fromPicture->firstQuad == first; }
  };

  // Whole pixels that hold every one whose centre the changed quads cover, and a pixel more on each side, as far as
  // their scissor lets them draw: a scrolled list changes nothing around its window.
  static std::optional<SurfaceArea> PixelsAround(const ChangedPart& part, const Letterbox& box) {
    Vec2 lowest = box.origin;
    Vec2 highest = box.origin + box.size;
    if (part.scissor) {
      const SurfaceArea scissor = PixelsOf(*part.scissor, box);
      lowest = glm::max(lowest, Vec2(scissor.origin));
      highest = glm::min(highest, Vec2(scissor.origin + scissor.size));
    }
    const Vec2 low = glm::max(glm::floor(box.ToSurface(part.bounds.min)) - 1.0f, lowest);
    const Vec2 high = glm::min(glm::ceil(box.ToSurface(part.bounds.max)) + 1.0f, highest);
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return SurfaceArea{glm::ivec2(low), glm::ivec2(high - low)};
  }

  std::vector<SurfaceArea> DrawFrame(const DrawList& list, glm::ivec2 size, bool isWhole) {
    _picturePasses = 0;
    _programsLinked = 0;
    _layerRowsDrawn = 0;
    _layerRowsRead = 0;
    _rowsDrawnAhead = 0;
    _isLayerMoving = false;
    _isLayerDrawnFromList = false;
    _surfaceDraws = 0;
    _coverLookups = 0;
    _framesCopied = 0;
    _composedTime = {};
    _composedParts = 0;
    _readBackTime = {};
    _uploadTime = {};
    _passTime = {};
    // The first picture pays only for what it shows; the paths that later frames are sure to take are built in the
    // frame after it, while the first screen is being made behind it.
    if (_pathsPrimed == 0 && std::exchange(_hasDrawnPicture, _hasDrawnPicture || !list.Vertices().empty())) {
      PrimeDriver();
    }
    // Where frames are held, one that would wait for the pass drawn ahead is held instead, the game's thread going on
    // with its next step: at load the pass took 8-30 ms of the frame's wall clock, little of it the thread's own.
    _holdJudgedAt = std::exchange(_holdAskedAt, std::nullopt).value_or(std::chrono::steady_clock::now());
    if (HoldsForTheAhead(isWhole || _shown.size != size)) return {};
    // So is one that would wait for the upload thread's making room for a level, which holds the driver's lock over
    // the textures for all of its call: as the town came back after the season's road, its first frames waited
    // 3-10 ms for it, on almost none of their own work.
    if (!BeginTurn(isWhole || _shown.size != size)) return {};
    try {
      std::vector<SurfaceArea> shown = DrawInTurn(list, size, isWhole);
      // Where a frame is shown and then drawn ahead, its turn lasts until it has been (DrawAhead).
      if (shown.empty() || !_isDrawnAhead) EndTurn();
      return shown;
    } catch (...) {
      EndTurn();
      throw;
    }
  }

  std::vector<SurfaceArea> DrawInTurn(const DrawList& list, glm::ivec2 size, bool isWhole) {
    // The pass drawn ahead into the layer's picture ends before the frame draws anything. The driver keeps what a pass
    // sampled and drew into until it lays out another in the same slot of its work, and lays one out in a slot of its
    // own while the pass before is still drawn: a frame drawn beside a pass ahead leaves a slot that the frames after
    // it, one pass at a time, never take again, holding a closed screen's atlases and pictures.
    FinishAhead();
    // So does the pass of what lies over a standing list's window, drawn by the frame before, read back now that the
    // driver has drawn it.
    _readBackTime += ReadHeaderDrawn();
    _isAheadDue = false;
    DeleteUnlisted(list);
    // The picture of the frame on show goes once frames have stopped drawing into it for a while, over at least two
    // frames: twice as long as a closed popup's pictures stay, so that a countdown's next tick where nothing else
    // moves, which comes a second or a little more after the last, past the frames that a still screen shows between,
    // draws into it again. Given back at a second, it went at every other tick, and the tick after drew all of the
    // surface into a new one, which the allocator placed among the pages that closed screens had left free.
    if (_frameOnShow.texture != 0 && _frame - _frameOnShow.frameDrawn >= 2 &&
        _frameTime - _frameOnShow.drawn > 2 * _unlistedTime) {
      ReleaseFrameOnShow();
    }
    _isListUploaded = false;
    const SurfaceArea whole{{0, 0}, size};
    isWhole = isWhole || _shown.size != size;
    // A texture that took the place of a freed one at the same address is not uploaded yet, and shows something new;
    // so do those that were not while frames were held for them, which the hold handed over meanwhile.
    std::vector<Texture*> fresh;
    AddDrawnFrom(fresh, list, 0);
    if (const auto asking = std::chrono::steady_clock::now(); HoldsForTextures(list, size, isWhole, fresh)) {
      for (Texture* texture : fresh) {
        if (std::ranges::find(_freshWhileHeld, texture) == _freshWhileHeld.end()) _freshWhileHeld.push_back(texture);
      }
      // The glyphs drawn while frames are held for them go in a few at a time, not all in the frame that shows them.
      for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.glyphs) BringUpToDate(*batch.glyphs);
      }
      _uploadTime = std::chrono::steady_clock::now() - asking;
      return {};
    }
    for (Texture* texture : std::exchange(_freshWhileHeld, {})) {
      if (std::ranges::find(fresh, texture) == fresh.end()) fresh.push_back(texture);
    }
    const Letterbox box{Vec2(size)};
    const auto uploading = std::chrono::steady_clock::now();
    const size_t firstShown = UploadShownTextures(list, box.scale);
    MatchDetail(list, box.scale, firstShown, /*isFrame=*/true);
    UploadComing(list);
    _uploadTime = std::chrono::steady_clock::now() - uploading;
    const std::optional<size_t> over = LastOverScreen(list, firstShown);
    const std::optional<size_t> belowLayer = LastBelowLayer(list, over);
    // Quads below what the underlay holds are matched one by one with those drawn into it, while its top, the last
    // quad over the screen or below the layer, is the same quad of the list as in the frame on show.
    const bool isUnderlaid = _underlay.isHeld && _underlay.first == firstShown && firstShown == _shown.firstQuad &&
                             (belowLayer ? belowLayer : over) == _underlay.last;
    const size_t underlaid = isUnderlaid ? _underlay.last + 1 - firstShown : 0;
    const Changes changes = Compare(list, firstShown, fresh, underlaid);

    std::vector<SurfaceArea> areas;
    if (isWhole) {
      areas.push_back(whole);
    } else {
      areas = ChangedAreas(list, box, isUnderlaid, changes);
    }
    if (!areas.empty()) {
      const bool isFrameKept = KeepsFrameOnShow(areas, whole);
      const bool isOverUnderlay = HoldUnderlay(list, box, size, firstShown, over, belowLayer, changes);
      Quads quads{isOverUnderlay ? _underlay.last + 1 : firstShown, list.Vertices().size() / 4, isOverUnderlay};
      quads.fromPicture = HoldLayer(list, box, quads.first, isOverUnderlay, fresh);
      // A frame that draws the layer from its quads while its picture is held keeps what lies over the window for
      // the frames that draw from the picture again.
      if (quads.IsLayerOverUnderlay() && !_isWholeShown) {
        _readBackTime += HoldHeader(list, box, *quads.fromPicture, fresh);
      } else if (!_isLayerDrawnFromList) {
        ReleaseHeader();
      }
      // The parts that changed within the picture's window are drawn as one: each part would lay the picture's shaded
      // parts again, where the rows between them, copied from the picture and the underlay, cost next to nothing.
      if (quads.fromPicture && areas.front() != whole) JoinWithin(areas, _layer.window);
      // A surface that lost the frame on show is drawn all over, though only the parts changed on the screen.
      const bool isAllOver = areas.front() == whole || !(isFrameKept ? _frameOnShow.isKept : _shown.isKept);
      // The parts composed on the CPU read the underlay as it is now; the others draw what is stale of it afresh.
      std::vector<SurfaceArea> hidden;
      if (!isAllOver && quads.IsLayerOverUnderlay()) {
        std::vector<SurfaceArea> composed;
        std::ranges::copy_if(areas, std::back_inserter(composed),
                             [&](const SurfaceArea& area) { return IsComposed(list, *quads.fromPicture, box, area); });
        hidden = UpdateStaleComposed(list, box, firstShown, areas, composed);
      }
      const std::vector<SurfaceArea> stale =
          isOverUnderlay
              ? StaleShown(list, box, firstShown, isAllOver ? std::span(&whole, 1) : std::span(areas), hidden)
              : std::vector<SurfaceArea>();
      if (isAllOver) {
        Render(list, box, quads, std::nullopt);
      } else {
        for (const SurfaceArea& area : areas) Render(list, box, quads, area);
      }
      // After all the copies of the pass, which would otherwise wait for these to be drawn.
      for (const SurfaceArea& part : stale) Render(list, box, {firstShown, quads.end}, part);
      if (isFrameKept) CopyFrameOnShow();
      _shown.isKept = true;
    } else {
      if (isUnderlaid) MarkUnderlayStale(changes, box);
      ForgetChangedAhead(list, box, fresh);
      const auto start = std::chrono::steady_clock::now();
      if (!IsHandingTextures() &&
          (MakePictureAtRest(list, box, size, isUnderlaid, fresh) || ReadAtRest(list, box, fresh))) {
        _readBackTime += std::chrono::steady_clock::now() - start;
      }
    }
    Show(list, firstShown, size);
    // The waits for the passes into the pictures, and the rows of the layer's ring read back, count towards the frame
    // that composes with them, if this one does.
    (_composedTime.count() > 0 ? _composedTime : _readBackTime) += _passTime;
    return areas;
  }

  // Whether the underlay holds what the list draws below it, up to the last quad over the screen and perhaps on below
  // the layer (LastOverScreen, LastBelowLayer): it is drawn afresh once those quads have stood still for a frame, and
  // kept while they stand still.
  bool HoldUnderlay(const DrawList& list, const Letterbox& box, glm::ivec2 size, size_t firstShown,
                    std::optional<size_t> over, std::optional<size_t> belowLayer, const Changes& changes) {
    // What lies below the layer is held once all of it stands still, and until then what lies below the last quad
    // over the screen, as while a popup around a list opens.
    const std::optional<size_t> last = belowLayer && changes.sameFirst > *belowLayer - firstShown ? belowLayer : over;
    // With nothing over the screen, as once the last popup has closed, its picture is made again when one opens; nor
    // is one made larger than the driver's pictures may be.
    if (!over || (*over == firstShown && !belowLayer) || !_limits.Holds(size)) ReleaseUnderlay();
    if (!_limits.Holds(size)) return false;
    // Quads that changed in their places below the rest that it holds, which stood still, such as a town's countdowns
    // and sparkles below a dimmed screen, leave it stale where they changed, and it is kept: a frame draws them afresh
    // where it shows them (StaleShown).
    const std::optional<size_t> whenStill = belowLayer ? belowLayer : over;
    if (_underlay.isHeld && _underlay.size == size && _underlay.first == firstShown && firstShown == _shown.firstQuad &&
        whenStill == _underlay.last && changes.sameFirst <= _underlay.last - firstShown) {
      MarkUnderlayStale(changes, box);
      return true;
    }
    const bool isStill = last && firstShown == _shown.firstQuad && changes.sameFirst > *last - firstShown;
    const bool isKept =
        _underlay.isHeld && _underlay.size == size && _underlay.first == firstShown && last == _underlay.last;
    _underlay.isHeld = isStill && (isKept || *last > firstShown);
    if (!_underlay.isHeld || isKept) return _underlay.isHeld;

    if (_underlay.size != size) MakeUnderlay(box, size);
    _underlay.first = firstShown;
    _underlay.last = *last;
    _underlay.stale.clear();
    DropPixels(_underlayPixels);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _underlay.framebuffer);
    Render(list, box, {firstShown, *last + 1}, std::nullopt, {.flippedRows = size.y});
    EndPicture();
    return true;
  }

  // Where the quads that the underlay holds changed in their places: it is kept, stale there.
  void MarkUnderlayStale(const Changes& changes, const Letterbox& box) {
    for (const ChangedPart& part : changes.underlaid) {
      if (const std::optional<SurfaceArea> area = PixelsAround(part, box)) AddPart(_underlay.stale, *area);
    }
  }

  // The pixels around the parts that changed, but of the quads that changed in their places outside every scrolled
  // layer only as far as no opaque quad above them all hides them, such as the town's sparkles below the shop's list:
  // the surface shows what hides them already. Once that goes or changes, the frame draws there from the list, or from
  // the picture held below the dimming, which they leave stale meanwhile. Where that picture is held but not drawn
  // over, so that it would be kept as it is, they are drawn whole.
  std::vector<SurfaceArea> ChangedAreas(const DrawList& list, const Letterbox& box, bool isUnderlaid,
                                        const Changes& changes) const {
    std::vector<ChangedPart> parts = changes.parts;
    std::vector<SurfaceArea> unhidden;
    if (!changes.beneath.empty()) {
      std::vector<std::pair<ChangedPart, SurfaceArea>> beneath;
      for (const ChangedPart& part : changes.beneath) {
        if (const std::optional<SurfaceArea> area = PixelsAround(part, box)) beneath.emplace_back(part, *area);
      }
      // Only the quads over what changed are looked at, each part on its own, such as the shop's awning over the town's
      // sparkle: the awning is opaque there, though not all over.
      const bool isLooked = !_underlay.isHeld || isUnderlaid;
      for (const auto& [part, area] : beneath) {
        const std::vector<SurfaceArea> opaque =
            isLooked ? OpaqueAmong(list, box, changes.beneathTop + 1, list.Vertices().size() / 4, area, Cover::OverArea)
                     : std::vector<SurfaceArea>();
        const std::vector<SurfaceArea> pieces = Uncovered(area, opaque);
        if (pieces.size() == 1 && pieces.front() == area) {
          AddPart(parts, part);
        } else {
          for (const SurfaceArea& piece : pieces) AddPart(unhidden, piece);
        }
      }
    }
    std::vector<SurfaceArea> areas;
    for (const ChangedPart& part : parts) {
      if (const std::optional<SurfaceArea> area = PixelsAround(part, box)) areas.push_back(*area);
    }
    areas.insert(areas.end(), unhidden.begin(), unhidden.end());
    return areas;
  }

  // The parts of the areas that the frame draws over the underlay where what its quads drew into it is stale, to be
  // drawn afresh from the first quad on; or none, once it has been brought up to date, where that would be more than
  // a few parts. The underlay keeps a stale part that the frame does not show until one does.
  // Of a stale part that the window's pixels hide (UpdateStaleComposed), only what lies beyond the window shows.
  std::vector<SurfaceArea> StaleShown(const DrawList& list, const Letterbox& box, size_t firstShown,
                                      std::span<const SurfaceArea> areas, std::span<const SurfaceArea> hidden = {}) {
    std::vector<SurfaceArea> shown;
    for (const SurfaceArea& stale : _underlay.stale) {
      const bool isHidden = std::ranges::find(hidden, stale) != hidden.end();
      for (const SurfaceArea& area : areas) {
        const glm::ivec2 low = glm::max(stale.origin, area.origin);
        const glm::ivec2 high = glm::min(stale.origin + stale.size, area.origin + area.size);
        if (high.x <= low.x || high.y <= low.y) continue;
        if (!isHidden) {
          shown.push_back({low, high - low});
          continue;
        }
        for (const SurfaceArea& piece : Uncovered({low, high - low}, std::span(&_layer.window, 1))) {
          shown.push_back(piece);
        }
      }
    }
    if (shown.size() <= MostStaleShown) return shown;
    DrawIntoUnderlay(list, box, firstShown, _underlay.stale);
    const auto start = std::chrono::steady_clock::now();
    EndPicture();
    _passTime += std::chrono::steady_clock::now() - start;
    _underlay.stale.clear();
    DropPixels(_underlayPixels);
    return {};
  }

  // Draws the parts afresh into the underlay, from the first quad shown up to its top, leaving it bound for the pass to
  // end.
  void DrawIntoUnderlay(const DrawList& list, const Letterbox& box, size_t firstShown,
                        std::span<const SurfaceArea> parts) {
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _underlay.framebuffer);
    for (const SurfaceArea& part : parts) {
      Render(list, box, {firstShown, _underlay.last + 1}, part, {.flippedRows = _underlay.size.y});
    }
  }

  // Brings the underlay up to date where it is stale within parts that the frame composes, and what was read back of
  // it there, in one pass: drawn afresh over the composed part instead, the stale part would be a draw on the window,
  // which wakes all of a software driver's threads, in every frame that scrolls the list over it for as long as it
  // stayed stale, as a countdown that ticks once a second below a scrolled shop would.
  // A stale part that the window's pixels hide all over, as the race icon's shake below the shop's awning where the
  // list's cards lie under the awning's scallops, is left stale, and given back: where the frame composes all that it
  // draws of the window, it shows no pixel of it there (StaleShown).
  std::vector<SurfaceArea> UpdateStaleComposed(const DrawList& list, const Letterbox& box, size_t firstShown,
                                               std::span<const SurfaceArea> areas,
                                               std::span<const SurfaceArea> composed) {
    std::vector<SurfaceArea> updated;
    std::vector<SurfaceArea> hidden;
    std::erase_if(_underlay.stale, [&](const SurfaceArea& stale) {
      const auto overlaps = [&](const SurfaceArea& area) { return Overlap(stale, area); };
      if (!std::ranges::any_of(composed, overlaps)) return false;
      // Only where every part that the frame draws over it is composed, from the pixels read back.
      const bool isAllComposed = std::ranges::all_of(areas, [&](const SurfaceArea& area) {
        return !Overlap(area, _layer.window) || !overlaps(area) || std::ranges::find(composed, area) != composed.end();
      });
      if (isAllComposed && !ShowsBelowWindow(stale)) {
        hidden.push_back(stale);
        return false;
      }
      updated.push_back(stale);
      return true;
    });
    if (updated.empty()) return hidden;
    // Part of the composed frame's cost on the game's thread: the pass, the read and the wait for them.
    const auto start = std::chrono::steady_clock::now();
    DrawIntoUnderlay(list, box, firstShown, updated);
    // The rows of the window that it changed, read again across the window, as the pixels read back are kept.
    const SurfaceArea& window = _layer.window;
    if (!_underlayPixels.empty() && _underlayRead == window) {
      for (const SurfaceArea& stale : updated) {
        const int low = std::max(stale.origin.y, window.origin.y);
        const int high = std::min(stale.origin.y + stale.size.y, window.origin.y + window.size.y);
        if (high > low) ReadUnderlayRows(low, high);
      }
    }
    EndPicture();
    _composedTime += std::chrono::steady_clock::now() - start;
    return hidden;
  }

  // Whether what lies below the layer's window shows through anywhere in this area of it, as the frame composes the
  // window from the pixels read back: only where neither the layer's picture nor what lies over the window is opaque.
  // Where those are not both read back, it may.
  bool ShowsBelowWindow(const SurfaceArea& area) const {
    const LayerPicture& picture = _layer;
    const SurfaceArea& window = _header.window;
    if (!_header.isHeld || window != picture.window || !picture.isRead) return true;
    const SurfaceArea& ring = picture.reach;
    const size_t ringBytes = static_cast<size_t>(ring.size.x) * 4;
    const size_t windowBytes = static_cast<size_t>(window.size.x) * 4;
    if (_readBack.size() < ringBytes * static_cast<size_t>(ring.size.y)) return true;
    const int turnRow = ring.origin.y + ring.size.y - picture.phase;
    const SurfaceArea& headerRows = _header.rows;
    const glm::ivec2 low = glm::max(area.origin, window.origin);
    const glm::ivec2 high = glm::min(area.origin + area.size, window.origin + window.size);
    for (int y = low.y; y < high.y; ++y) {
      const int ringRow = y - ring.origin.y + (y < turnRow ? picture.phase : picture.phase - ring.size.y);
      const uint8_t* layer = &_readBack[static_cast<size_t>(ring.size.y - 1 - ringRow) * ringBytes];
      const bool isHeaderRow = y >= headerRows.origin.y && y < headerRows.origin.y + headerRows.size.y;
      const uint8_t* header =
          isHeaderRow
              ? &_header.pixels[static_cast<size_t>(headerRows.origin.y + headerRows.size.y - 1 - y) * windowBytes]
              : nullptr;
      for (int x = low.x; x < high.x; ++x) {
        // Alpha is the last of each pixel's four bytes in either order that the driver reads back.
        const bool isLayerOpaque = layer[static_cast<size_t>(x - ring.origin.x) * 4 + 3] == 255;
        const bool isHeaderOpaque = header && header[static_cast<size_t>(x - window.origin.x) * 4 + 3] == 255;
        if (!isLayerOpaque && !isHeaderOpaque) return true;
      }
    }
    return false;
  }

  // Where the largest scrolled layer lies above the last quad over the screen, with quads between, such as a screen's
  // header and tabs around its list, the last quad below the layer: the underlay may hold those too, so that the
  // layer is laid straight over all of what lies below it.
  static std::optional<size_t> LastBelowLayer(const DrawList& list, std::optional<size_t> over) {
    const DrawList::Layer* layer = LargestLayer(list.Layers());
    if (!over || !layer || layer->firstQuad <= *over + 1) return std::nullopt;
    return layer->firstQuad - 1;
  }

  // The last quad from the first shown on that covers all of the screen, unclipped, whether or not it is opaque.
  static std::optional<size_t> LastOverScreen(const DrawList& list, size_t firstShown) {
    std::optional<size_t> last;
    for (const DrawList::Batch& batch : list.Batches()) {
      if (batch.clipping.shape ||
          (batch.clipping.scissor && batch.clipping.scissor->Intersection(Rect::Screen()) != Rect::Screen())) {
        continue;
      }
      for (size_t quad = std::max(batch.firstQuad, firstShown); quad < batch.firstQuad + batch.quadCount; ++quad) {
        if (CoversScreen(list.Vertices().subspan(quad * 4, 4))) last = quad;
      }
    }
    return last;
  }

  // The layer whose quads this frame draws from its picture, if any: the largest in the list, once its window has
  // stood still for a frame and while it lies above what the frame draws from the first quad given, perhaps over the
  // underlay.
  const DrawList::Layer* HoldLayer(const DrawList& list, const Letterbox& box, size_t firstDrawn, bool isOverUnderlay,
                                   std::span<Texture* const> fresh) {
    const DrawList::Layer* layer = LargestLayer(list.Layers());
    LayerPicture& picture = _layer;
    if (!layer) {
      ReleaseLayer();
      return nullptr;
    }
    const SurfaceArea window = PixelsOf(layer->window, box);
    const bool isSteady = std::exchange(picture.lastOwner, layer->owner) == layer->owner &&
                          std::exchange(picture.lastWindow, window) == window;
    if (!isSteady || layer->firstQuad < firstDrawn || window.size.x <= 0 || window.size.y <= 0) {
      // A picture of a layer that another has taken the place of, as one screen's list once another's shows instead,
      // goes with what was read back of it: the other is drawn afresh, into a picture of its own, once it stands.
      if (picture.texture != 0 && picture.owner != layer->owner) ReleaseLayer();
      picture.isHeld = false;
      return nullptr;
    }

    // A layer that moved otherwise than up or down by whole pixels, such as a list scrolled sideways, is drawn as it
    // is: a picture of it would have to be drawn afresh in each frame that it moves.
    const std::optional<int> moved = PixelsMoved(*layer, box);
    if (!moved) {
      picture.isHeld = false;
      return nullptr;
    }
    // What moved is turned in the ring; once the window would show rows that are not drawn, all of the reach that is
    // not is drawn, and whatever changed.
    const auto shown = std::ranges::find(_shown.layers, layer->owner, &DrawList::Layer::owner);
    const SurfaceArea reach = ReachPixels(*layer, window, box);
    // Nor is a layer whose ring, or the viewport that draws its rows beyond the surface's edges, the driver could not
    // hold: it is drawn whole each frame.
    const bool isBeyondSurface =
        reach.origin.y < box.origin.y || reach.origin.y + reach.size.y > box.origin.y + box.size.y;
    if (!_limits.Holds(reach.size) ||
        (isBeyondSurface && !_limits.HoldsViewport({box.size.x, box.size.y * AheadStretch}))) {
      ReleaseLayer();
      return nullptr;
    }
    // A picture of another size is made afresh, before what it will hold is written down: making it forgets that.
    if (picture.size != reach.size) MakeLayerPicture(reach.size);
    bool isKept = picture.isHeld && picture.owner == layer->owner && picture.window == window &&
                  picture.reach == reach && shown->offset == picture.offset;
    // Whether the picture is drawn afresh, all of its reach, once the frame is on show.
    bool isAfresh = !isKept && _isDrawnAhead;
    // Whether the frame draws the layer from its quads, the picture held but behind it.
    bool isDrawnFromList = false;
    std::vector<SurfaceArea> drawn;
    const int reachHigh = reach.origin.y + reach.size.y;
    // A picture drawn afresh draws the rows of the window now, and the rest of the reach once the frame is on show.
    const auto drawWindow = [&] {
      picture.drawnLow = std::max(window.origin.y, reach.origin.y);
      picture.drawnHigh = std::min(window.origin.y + window.size.y, reachHigh);
      _isAheadDue = true;
      return std::vector<SurfaceArea>{
          {{reach.origin.x, picture.drawnLow}, {reach.size.x, picture.drawnHigh - picture.drawnLow}}};
    };
    if (isKept) {
      // What is drawn moved with the layer, and holds nothing beyond the reach, where nothing is listed.
      picture.drawnLow = std::max(picture.drawnLow + *moved, reach.origin.y);
      picture.drawnHigh = std::min(picture.drawnHigh + *moved, reachHigh);
      if (picture.drawnHigh <= picture.drawnLow) picture.drawnLow = picture.drawnHigh = reach.origin.y;
      const SurfaceArea kept{{reach.origin.x, picture.drawnLow}, {reach.size.x, picture.drawnHigh - picture.drawnLow}};
      drawn = ChangedInLayer(list, *layer, box, kept, fresh);
      if (IsChangingMost(drawn, window)) {
        LetPictureGo();
        return nullptr;
      }
      // Changes left for a DrawAhead that did not come, moved with the layer, are still to be drawn.
      for (const SurfaceArea& ahead : std::exchange(picture.changedAhead, {})) {
        const int low = std::max(ahead.origin.y + *moved, picture.drawnLow);
        const int high = std::min(ahead.origin.y + ahead.size.y + *moved, picture.drawnHigh);
        if (high > low) drawn.push_back({{ahead.origin.x, low}, {ahead.size.x, high - low}});
      }
      // What changed beyond the window, as in the next items made ahead of a drag, is drawn once the frame is on show:
      // the frame need not wait for a pass that its window does not show.
      drawn = ChangedInWindow(drawn, window);
      if (window.origin.y < picture.drawnLow || window.origin.y + window.size.y > picture.drawnHigh) {
        if (kept.size.y == 0 && _isDrawnAhead) {
          // A move past all that was drawn, as one that the frames held for their pictures let pile up, draws the
          // picture afresh as one made anew: the frame does not wait for a pass of all the window's rows.
          isAfresh = true;
          isKept = false;
        } else if (kept.size.y == 0) {
          drawn = drawWindow();
        } else if (*moved == 0 && _isDrawnAhead) {
          // A standing list whose picture is still being drawn a strip at a time (ReadAtRest) shows a frame that
          // changes something drawn from its quads, and the picture goes on being drawn in strips: drawing the rest of
          // the window's rows into it at once, the frame waited for the driver's pass, 7.7 ms at load as a pack's
          // button was pressed in the shop just opened. What changed within the rows drawn is drawn into it later.
          std::ranges::move(std::exchange(drawn, {}), std::back_inserter(picture.changedAhead));
          isDrawnFromList = true;
        } else {
          // Only the rows that the window has come to are drawn now, and the rest of the reach once the frame is on
          // show (DrawAhead): a pass of a few rows may keep the frame waiting as long as one of the whole reach.
          const int low = std::min(window.origin.y, picture.drawnLow);
          const int high = std::max(window.origin.y + window.size.y, picture.drawnHigh);
          drawn.push_back({{reach.origin.x, low}, {reach.size.x, picture.drawnLow - low}});
          drawn.push_back({{reach.origin.x, picture.drawnHigh}, {reach.size.x, high - picture.drawnHigh}});
          picture.drawnLow = low;
          picture.drawnHigh = high;
          _isAheadDue = true;
        }
      } else if (*moved == 0 && !drawn.empty() && _isDrawnAhead) {
        // A list that stands while rows of it change in their places, as the season's road where a reward shines,
        // shows those rows drawn from its quads, and its picture has them drawn once the frame is on show, as the
        // changes beyond its window: drawn into the picture first, the frame waited for the driver's pass into it,
        // 3-12 ms at load as the road and its popups opened and closed.
        std::ranges::move(std::exchange(drawn, {}), std::back_inserter(picture.changedAhead));
        _isAheadDue = true;
        isDrawnFromList = true;
      } else if (const std::optional<SurfaceArea> slice = SliceAhead(*moved, !drawn.empty())) {
        drawn.push_back(*slice);
      } else if (*moved != 0 && !IsDrawnFarEnough(window, reach)) {
        // What the move left undrawn beyond the window is drawn once the frame is on show.
        _isAheadDue = true;
      }
    } else if (_isDrawnAhead && IsChangingMost(ChangedInLayer(list, *layer, box, reach, fresh), window)) {
      LetPictureGo();
      return nullptr;
    } else if (!_isDrawnAhead) {
      drawn = drawWindow();
      picture.ForgetLooks();
      picture.changedAhead.clear();
    }
    if (isAfresh) {
      drawn.clear();
      // A picture made afresh is drawn, all of its reach, once the frame is on show: the frame draws the list on the
      // surface, as where there is no picture, rather than wait for the driver's pass into it.
      picture.drawnLow = picture.drawnHigh = reach.origin.y;
      picture.ForgetLooks();
      picture.changedAhead.clear();
      _isAheadDue = true;
      // The next frame lays it over the picture below with a program that a screen's first drag may not have linked
      // yet, which would take that frame some milliseconds of a software driver's: it is linked on the upload thread
      // meanwhile.
      if (isOverUnderlay) LinkAheadOnce(PictureFeature | UnderlaidFeature);
    }
    std::erase_if(drawn, [](const SurfaceArea& area) { return area.size.y <= 0 || area.size.x <= 0; });
    for (const SurfaceArea& area : drawn) _layerRowsDrawn += area.size.y;
    picture.phase = isKept ? ((picture.phase - *moved) % reach.size.y + reach.size.y) % reach.size.y : 0;
    picture.owner = layer->owner;
    picture.window = window;
    picture.reach = reach;
    picture.offset = layer->offset;
    picture.isHeld = true;
    // Only a picture copied straight over the underlay splits by what it holds, which is read back as its rows are
    // drawn; one drawn while it was not is read all at once when it is, and so is one that has not moved since it was
    // drawn, once it moves: reading pays only where the window keeps moving over the ring, and a list that merely
    // stands, as one under a popup or in a level, splits by its quads.
    const bool isCopied = isOverUnderlay && _blit && layer->firstQuad == firstDrawn;
    _isAheadCopied = isCopied;
    if (isAfresh) {
      _split.isKept = false;
      _isRingReadDue = false;
      return nullptr;
    }
    const bool isMoving = isKept && *moved != 0;
    _isLayerMoving = isMoving;
    _isLayerDrawnFromList = isDrawnFromList;
    if (isDrawnFromList) return nullptr;
    // A frame whose move stays within what is drawn draws into the window alone, and the picture splits as it did.
    if (drawn.empty()) {
      if (isCopied && isMoving && !picture.isRead && _isDrawnAhead) {
        _isRingReadDue = true;
        return layer;
      }
      if (isCopied && isMoving && !picture.isRead) {
        const auto start = std::chrono::steady_clock::now();
        _gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        ReadLooks(reach);
        _passTime += std::chrono::steady_clock::now() - start;
        BindSurface();
        _split.isKept = false;
      }
      return layer;
    }
    _split.isKept = false;

    _gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    DrawIntoRing(list, box, *layer, drawn);
    // What the game's thread waits for the pass to end blocks the frame as much as the read does, whether the rows are
    // read or not: the pass ends before the frame goes on (EndPicture).
    const auto start = std::chrono::steady_clock::now();
    if (!isCopied) {
      picture.ForgetLooks();
    } else {
      _gl.Finish();
      for (const SurfaceArea& area : drawn) {
        if (picture.IsReadAsDrawn(area)) ReadLooks(area);
      }
      if (!picture.isRead) {
        if (isMoving && _isDrawnAhead) {
          _isRingReadDue = true;
        } else if (isMoving) {
          ReadLooks(reach);
        }
      }
    }
    EndPicture();
    _passTime += std::chrono::steady_clock::now() - start;
    return layer;
  }

  // A pass drawn ahead is one that the next frame waits for, and a software driver wakes all its threads for it however
  // few rows it draws. Where frames are shown whole it comes beside each frame's own pass over all of the surface, and
  // at load may take longer than a frame to end; where a frame composes the list's window on the CPU it is the frame's
  // only pass, and its waking, waiting and reading back took about a sixth of the game's thread as the shop was dragged
  // over the ticking town. So the rows that moves leave undrawn beyond the window are drawn ahead only once fewer than
  // a share of the rows beyond it on either side are drawn, a few frames of a drag in one pass, where each frame drew
  // its own; the window never shows rows that are not drawn. Where frames compose, the frame after the pass reads its
  // rows back too: drawn ahead once half were left, that frame of the shop's first drag took 2.7 ms of the game's
  // thread, against 0.8 drawn each frame.
  bool IsDrawnFarEnough(const SurfaceArea& window, const SurfaceArea& reach) const {
    const LayerPicture& picture = _layer;
    const int windowHigh = window.origin.y + window.size.y;
    // Drawn ahead once fewer than (parts - 1) / parts of the rows beyond are drawn.
    const int parts = _isWholeShown ? WholeFramesAheadParts : ComposedAheadParts;
    const bool isBelowDrawn =
        parts * (window.origin.y - picture.drawnLow) >= (parts - 1) * (window.origin.y - reach.origin.y);
    const bool isAboveDrawn =
        parts * (picture.drawnHigh - windowHigh) >= (parts - 1) * (reach.origin.y + reach.size.y - windowHigh);
    return isBelowDrawn && isAboveDrawn;
  }

  // The rows of the changed areas that the window shows; those beyond it are left to DrawAhead.
  std::vector<SurfaceArea> ChangedInWindow(std::span<const SurfaceArea> changed, const SurfaceArea& window) {
    std::vector<SurfaceArea> shown;
    LayerPicture& picture = _layer;
    const int windowHigh = window.origin.y + window.size.y;
    for (const SurfaceArea& area : changed) {
      const int low = area.origin.y;
      const int high = area.origin.y + area.size.y;
      const auto part = [&](int from, int to) { return SurfaceArea{{area.origin.x, from}, {area.size.x, to - from}}; };
      if (low < window.origin.y) picture.changedAhead.push_back(part(low, std::min(high, window.origin.y)));
      if (high > windowHigh) picture.changedAhead.push_back(part(std::max(low, windowHigh), high));
      if (high > window.origin.y && low < windowHigh) {
        shown.push_back(part(std::max(low, window.origin.y), std::min(high, windowHigh)));
      }
    }
    if (!picture.changedAhead.empty()) _isAheadDue = true;
    return shown;
  }

  // Draws the areas of the layer's reach into its picture, which must be bound.
  void DrawIntoRing(const DrawList& list, const Letterbox& box, const DrawList::Layer& layer,
                    std::span<const SurfaceArea> areas) {
    LayerPicture& picture = _layer;
    picture.isUntouched = false;
    const SurfaceArea& reach = picture.reach;
    const int reachHigh = reach.origin.y + reach.size.y;
    const Quads quads{layer.firstQuad, layer.endQuad};
    for (const SurfaceArea& area : areas) {
      // Split where the ring turns: rows below that lie `phase` rows up the ring, those above one turn less.
      const int turn = reachHigh - picture.phase;
      const int top = area.origin.y + area.size.y;
      const glm::ivec2 shift(-reach.origin.x, picture.phase - reach.origin.y);
      if (area.origin.y < turn) {
        Render(list, box, quads, SurfaceArea{area.origin, {area.size.x, std::min(top, turn) - area.origin.y}},
               {shift, true, reach.size.y, true});
      }
      if (top > turn) {
        const int bottom = std::max(area.origin.y, turn);
        Render(list, box, quads, SurfaceArea{{area.origin.x, bottom}, {area.size.x, top - bottom}},
               {shift - glm::ivec2(0, reach.size.y), true, reach.size.y, true});
      }
    }
  }

  // Ends the pass that DrawAhead left running, and reads back what it drew where the picture is read as it is drawn,
  // before the frame draws anything: the wait, if any, is the frame's.
  void FinishAhead() {
    if (_aheadInFlight.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    LayerPicture& picture = _layer;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    _gl.Finish();
    if (_isAheadCopied && picture.texture != 0) {
      for (const SurfaceArea& area : _aheadInFlight) {
        if (picture.IsReadAsDrawn(area)) ReadLooks(area);
      }
    }
    BindSurface();
    _split.isKept = false;
    _aheadInFlight.clear();
    if (_aheadDrawn) _fences.remove(std::exchange(_aheadDrawn, nullptr));
    _passTime += std::chrono::steady_clock::now() - start;
  }

  // Whether the pass that DrawAhead left running is still being drawn, as far as the driver tells without waiting.
  bool IsAheadRunning() const {
    if (_aheadInFlight.empty()) return false;
    if (_aheadEnded) return !_aheadEnded();
    if (!_aheadDrawn) return false;
    const GLenum state = _fences.wait(_aheadDrawn, 0, 0);
    return state != AlreadySignaled && state != ConditionSatisfied;
  }

  // Whether the quads of a list changed over half as many rows as its window has or more, as while the list fades in
  // or out with its screen: where frames are followed by DrawAhead, such a frame draws the list on the surface, and its
  // picture is made afresh once they stand, rather than drawn again and waited for in every frame. So does one that
  // moves as it fades, as the shop's list settling after a drag as the shop closes, where the frame drew all of the
  // window into the picture and the passes after it all of the reach. A list that changes in a few rows as it moves,
  // as one dragged, draws its changes into its picture as it goes.
  bool IsChangingMost(std::span<const SurfaceArea> changed, const SurfaceArea& window) const {
    if (!_isDrawnAhead) return false;
    // The rows that the changed parts cover together, which may overlap.
    std::vector<std::pair<int, int>> spans;
    for (const SurfaceArea& area : changed) spans.emplace_back(area.origin.y, area.origin.y + area.size.y);
    std::ranges::sort(spans);
    int rows = 0;
    int reached = std::numeric_limits<int>::min();
    for (const auto& [low, high] : spans) {
      rows += std::max(high - std::max(low, reached), 0);
      reached = std::max(reached, high);
    }
    return rows * 2 >= window.size.y;
  }

  // The layer's picture is no longer held as drawn, and the frame draws the list on the surface.
  void LetPictureGo() {
    _layer.isHeld = false;
    _layer.changedAhead.clear();
    _isRingReadDue = false;
    _split.isKept = false;
  }

  // Reads back what is left unread of the layer's ring once the frame that moved it is on show, the frame after it
  // composing with it: most of it has been read while the list stood (ReadAtRest).
  bool ReadRingAfterShow() {
    if (!std::exchange(_isRingReadDue, false) || !_layer.isHeld || _layer.texture == 0) return false;
    FinishAhead();
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _layer.framebuffer);
    ReadRowsLeft(_layer.reach.size.y);
    BindSurface();
    _split.isKept = false;
    if (!_isWholeShown) ReadComposedWith();
    return true;
  }

  // What a frame that composes the layer's window reads besides the layer's picture: the picture below within the
  // window, and the stage, with room for the window's pixels.
  void ReadComposedWith() {
    if (!_underlay.isHeld) return;
    ReadUnderlayWindow();
    MakeStage();
    const size_t windowBytes = static_cast<size_t>(AreaOf(_layer.window)) * 4;
    _composed.resize(std::max(_composed.size(), windowBytes));
  }

  // While a list copied over the picture below stands, as a screen around it that has opened waits for a drag, its
  // ring is read back a strip a frame, in frames that show nothing or after one that did not move it, and then what
  // composing it reads besides: the drag's first frames compose at once, where reading all of the ring in one of them
  // took it up to 13 ms at load.
  // Last, what lies over the window, drawn apart and scanned (HoldHeader). Gives whether it read anything.
  bool ReadAtRest(const DrawList& list, const Letterbox& box, std::span<Texture* const> fresh) {
    LayerPicture& picture = _layer;
    if (!_isDrawnAhead || _isLayerMoving || _isRingReadDue || !_isAheadCopied || !picture.isHeld ||
        picture.texture == 0 || !_aheadInFlight.empty() || !_underlay.isHeld) {
      return false;
    }
    const SurfaceArea& reach = picture.reach;
    const int reachHigh = reach.origin.y + reach.size.y;
    const int rows = RowsAtRest(reach.size.x);
    const bool isDrawn =
        picture.drawnLow == reach.origin.y && picture.drawnHigh == reachHigh && picture.changedAhead.empty();
    // The rows drawn by the passes before, from the ring's first on, as a picture made afresh draws them, are read
    // while the pass drawing the next rows runs.
    bool isReading = false;
    if (!picture.isRead) {
      const bool isFromFirst = picture.phase == 0 && picture.drawnLow == reach.origin.y;
      const int drawnRows = isDrawn ? reach.size.y : isFromFirst ? picture.drawnHigh - reach.origin.y : 0;
      if (drawnRows > picture.rowsRead) {
        _gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        ReadRowsLeft(std::min(rows, drawnRows - picture.rowsRead));
        BindSurface();
        isReading = true;
      }
    }
    // A frame that has read a strip leaves the next one to the frame after it: drawing a strip takes the game's thread
    // about as long as reading one back (2.2-2.5 ms each of a software driver's for a list 518 pixels wide), and the
    // two in one frame came near its budget at rest, and over it at load (10.5 ms, 6.7 of it the driver's drawing), as
    // a list in a popup that had opened stood. The strips take twice as many frames, which wait for no more passes than
    // before.
    if (isReading) return true;
    if (!isDrawn) {
      if (!ReadiesFreshPicture(false)) DrawRingAhead(list, _shown.size, rows);
      return true;
    }
    if (isReading || !picture.isRead) return isReading;
    // Frames shown whole are drawn all over and never composed: what composing reads besides the ring is left unread.
    if (_isWholeShown) return false;
    if (ReadUnderlayAtRest()) return true;
    if (_stageSize != _underlay.size) {
      ReadComposedWith();
      return true;
    }
    if (_header.isHeld && _header.window == picture.window) return false;
    const auto layer = std::ranges::find(list.Layers(), picture.owner, &DrawList::Layer::owner);
    if (layer == list.Layers().end()) return false;
    HoldHeader(list, box, *layer, fresh, /*isLeftToRead=*/true);
    LeaveOriginAtBottom();
    return true;
  }

  // The rows of a strip that a frame draws or reads back of a standing list's pictures, of this many pixels a row: no
  // more pixels than a frame composes, which take about as long to read back and scan.
  int RowsAtRest(int width) const {
    return static_cast<int>(std::max<int64_t>(_mostComposedPixels / std::max(width, 1), 1));
  }

  // In a frame that shows nothing, a list over the picture below that stands and has no picture, as one whose screen
  // has just faded in, has its picture made and drawn, in a pass that the next frame waits for: its rows are then
  // read while it stands (ReadAtRest), where the drag's first frame made the picture, drawing the list on the surface,
  // and its second read it all back. Gives whether it made one.
  bool MakePictureAtRest(const DrawList& list, const Letterbox& box, glm::ivec2 size, bool isUnderlaid,
                         std::span<Texture* const> fresh) {
    if (!_isDrawnAhead || _layer.isHeld || !isUnderlaid || !_blit || !_aheadInFlight.empty()) return false;
    const DrawList::Layer* layer = LargestLayer(list.Layers());
    if (!layer || layer->firstQuad != _underlay.last + 1) return false;
    const GLuint was = _layer.texture;
    if (!HoldLayer(list, box, _underlay.last + 1, true, fresh) && !_layer.isHeld) return false;
    if (!std::exchange(_isAheadDue, false)) return false;
    if (!ReadiesFreshPicture(_layer.texture != was)) DrawRingAhead(list, size, RowsAtRest(_layer.reach.size.x));
    return true;
  }

  // A standing list's picture made afresh is readied in frames of its own before its first strip is drawn
  // (ReadAtRest): one frame makes it, and the next clears a row of it, the driver's first drawing into a part of a
  // picture, which builds what it clears such parts with (4.6 ms of the thread's CPU in the shop); the frame that made
  // the picture and drew its first strip at once came over its budget at load (13.4 ms as the shop opened, 3.2 of it
  // waiting for the driver to take the strip's draw). Gives whether this frame readied it so, having made it or not.
  bool ReadiesFreshPicture(bool isMade) {
    if (isMade) return true;
    LayerPicture& picture = _layer;
    if (!std::exchange(picture.isUntouched, false)) return false;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    _gl.Enable(GL_SCISSOR_TEST);
    _gl.Scissor(0, 0, picture.size.x, 1);
    _gl.ClearColor(0, 0, 0, 0);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    _gl.ClearColor(BarColor.r, BarColor.g, BarColor.b, BarColor.a);
    FenceAhead();
    _gl.Flush();
    BindSurface();
    // The next frame waits for the pass to end, as for one drawn ahead, before it draws anything; it holds no rows.
    _aheadInFlight.push_back({picture.reach.origin, {picture.reach.size.x, 0}});
    return true;
  }

  // Rows that a move leaves undrawn ahead of the window, on the side that it brings them in from, next to those drawn,
  // in a frame that draws into the picture anyway, as where a row changed: the driver's pass, which the frame waits
  // for, costs it more than the rows do, and a machine under load may keep a pass of a few rows waiting for
  // milliseconds. A list that changes as it is dragged, as the season's road does, is so kept drawn ahead, and the
  // window does not come to rows that are not drawn, where all of them up to the reach's edge would be drawn in one
  // frame. Those drawn are taken as drawn.
  std::optional<SurfaceArea> SliceAhead(int moved, bool isDrawing) {
    LayerPicture& picture = _layer;
    const SurfaceArea& reach = picture.reach;
    const int reachHigh = reach.origin.y + reach.size.y;
    // A move up brings rows in from below.
    const int undrawn = moved > 0 ? picture.drawnLow - reach.origin.y : moved < 0 ? reachHigh - picture.drawnHigh : 0;
    if (undrawn <= 0 || !isDrawing) return std::nullopt;
    const int rows = undrawn;
    if (moved > 0) {
      picture.drawnLow -= rows;
      return SurfaceArea{{reach.origin.x, picture.drawnLow}, {reach.size.x, rows}};
    }
    picture.drawnHigh += rows;
    return SurfaceArea{{reach.origin.x, picture.drawnHigh - rows}, {reach.size.x, rows}};
  }

  // The quads over the layer that draw within its window, as the list lists them from the given quad on.
  static std::vector<QuadLook> LooksOver(std::span<const DrawList::Vertex> vertices,
                                         std::span<const DrawList::Batch> batches, size_t first, const Rect& window,
                                         std::span<Texture* const> fresh) {
    std::vector<QuadLook> looks = Looks(vertices, batches, first, fresh);
    std::erase_if(looks, [&](const QuadLook& look) { return look.Bounds().Intersection(window).IsEmpty(); });
    return looks;
  }

  // Keeps what the quads over the layer draw within its window once they have stood still for a frame, while they
  // stand still. Gives how long drawing, reading back and scanning it took, if it did: a frame that reads the list
  // back while it stands times that along with the rest that it reads (ReadAtRest). A frame at rest only draws it,
  // `isLeftToRead`, and the next frame reads it back once the driver has drawn it: read back at once, the frame waited
  // for the driver's pass, 6.7-7.1 ms of it at load, as a list in a popup that had opened stood.
  std::chrono::nanoseconds HoldHeader(const DrawList& list, const Letterbox& box, const DrawList::Layer& layer,
                                      std::span<Texture* const> fresh, bool isLeftToRead = false) {
    Header& header = _header;
    const SurfaceArea& window = _layer.window;
    if (!_layer.isHeld || !_blit || !_limits.Holds(window.size)) {
      ReleaseHeader();
      return {};
    }
    const std::vector<QuadLook> now = LooksOver(list.Vertices(), list.Batches(), layer.endQuad, layer.window, fresh);
    const bool isSame = header.window == window &&
                        std::ranges::equal(now, LooksOver(header.vertices, header.batches, 0, layer.window, {}));
    if (header.isHeld && isSame) return {};
    if (header.texture != 0 && isSame) return ReadHeaderDrawn();
    ReleaseHeader();
    const auto shown = std::ranges::find(_shown.layers, layer.owner, &DrawList::Layer::owner);
    if (shown == _shown.layers.end() ||
        !std::ranges::equal(now, LooksOver(_shown.vertices, _shown.batches, shown->endQuad, layer.window, {}))) {
      return {};
    }

    // The parts composed on the CPU go to the surface in the order of texels that the pictures are read back in; a
    // driver that reads them back in another is asked once.
    if (_isReadAsDrawn == false) return {};
    // A frame that draws leaves the picture of those rows to be drawn once it is on show, and read back by a frame
    // after it once the driver has drawn it: drawn and read back at once, the frame that found them standing waited
    // for the driver's pass into it, 2.7 ms at load as the gold pass closed over the season's road.
    if (!isLeftToRead && _isDrawnAhead) {
      header.isDue = true;
      return {};
    }
    // What drawing, reading back and scanning it takes of the game's thread, once for as long as it stands.
    const auto start = std::chrono::steady_clock::now();
    // Only the rows that the quads reach are drawn, read back and scanned: a header over a tall window reaches a
    // strip of it, where the whole window took milliseconds of the frame that first composes.
    const SurfaceArea rows = RowsReached(now, box, window);
    header.rows = rows;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    // A row at least, for the driver to be asked how it reads back.
    MakeDrawnPicture({rows.size.x, std::max(rows.size.y, 1)}, texture, framebuffer, _pictureFormat);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _isReadAsDrawn = ReadFormat() == _pictureFormat;
    if (!*_isReadAsDrawn) {
      BindSurface();
      _gl.DeleteFramebuffers(1, &framebuffer);
      _gl.DeleteTextures(1, &texture);
      return {};
    }
    if (rows.size.y > 0) {
      Render(list, box, {layer.endQuad, list.Vertices().size() / 4}, rows,
             {.shift = -rows.origin, .isTransparent = true, .flippedRows = rows.size.y});
    }
    header.window = window;
    header.vertices.assign(list.Vertices().begin() + static_cast<ptrdiff_t>(layer.endQuad * 4), list.Vertices().end());
    for (const DrawList::Batch& batch : list.Batches()) {
      const size_t end = batch.firstQuad + batch.quadCount;
      if (end <= layer.endQuad) continue;
      DrawList::Batch& kept = header.batches.emplace_back(batch);
      kept.firstQuad = std::max(batch.firstQuad, layer.endQuad) - layer.endQuad;
      kept.quadCount = end - layer.endQuad - kept.firstQuad;
    }
    header.texture = texture;
    header.framebuffer = framebuffer;
    ++_picturePasses;
    if (isLeftToRead && rows.size.y > 0) {
      // The next frame reads it back once the driver's fence says that it has been drawn, and is held until then
      // where frames are held, as for a pass drawn ahead into the list's picture.
      FenceAhead();
      _gl.Flush();
      BindSurface();
      _aheadInFlight.push_back({_layer.reach.origin, {_layer.reach.size.x, 0}});
      return std::chrono::steady_clock::now() - start;
    }
    return std::chrono::steady_clock::now() - start + ReadHeaderDrawn();
  }

  // Reads back the picture of what lies over the window that HoldHeader drew, and finds where it is clear and opaque:
  // from then on it is held. Gives how long that took. The driver's pass into it ends here (EndPicture).
  std::chrono::nanoseconds ReadHeaderDrawn() {
    Header& header = _header;
    if (header.texture == 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const SurfaceArea& window = header.window;
    const SurfaceArea& rows = header.rows;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, header.framebuffer);
    if (rows.size.y > 0) {
      header.pixels.resize(static_cast<size_t>(AreaOf(rows)) * 4);
      _gl.ReadPixels(0, 0, rows.size.x, rows.size.y, ReadFormat(), GL_UNSIGNED_BYTE, header.pixels.data());
    }
    _gl.Finish();
    BindSurface();
    _gl.DeleteFramebuffers(1, &header.framebuffer);
    _gl.DeleteTextures(1, &header.texture);
    header.framebuffer = 0;
    header.texture = 0;
    header.clearRow.assign(static_cast<size_t>(window.size.x) * 4, 0);

    // Row by row from the bottom, the span of pixels that are not clear, and the longest run of opaque ones within it;
    // rows of the same span, or run, make one rectangle.
    const size_t rowBytes = static_cast<size_t>(window.size.x) * 4;
    RowRuns spans{.into = header.parts, .span = std::nullopt};
    RowRuns runs{.into = header.opaque, .span = std::nullopt};
    for (int row = 0; row < rows.size.y; ++row) {
      const uint8_t* pixels = &header.pixels[static_cast<size_t>(rows.size.y - 1 - row) * rowBytes];
      int low = window.size.x;
      int high = 0;
      std::pair<int, int> longest{0, 0};
      int runStart = 0;
      for (int x = 0; x < window.size.x; ++x) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, pixels + static_cast<ptrdiff_t>(x) * 4, 4);
        if (pixel != 0) low = std::min(low, x), high = x + 1;
        // Either order of texels that is read back has alpha last.
        if (pixels[static_cast<ptrdiff_t>(x) * 4 + 3] != 255) {
          runStart = x + 1;
        } else if (x + 1 - runStart > longest.second - longest.first) {
          longest = {runStart, x + 1};
        }
      }
      const int y = rows.origin.y + row;
      const auto onSurface = [&](std::pair<int, int> columns) {
        return std::optional(std::pair(window.origin.x + columns.first, window.origin.x + columns.second));
      };
      spans.Add(y, high > low ? onSurface({low, high}) : std::nullopt);
      runs.Add(y, longest.second - longest.first >= ShortestOpaqueRun ? onSurface(longest) : std::nullopt);
    }
    spans.Close(rows.origin.y + rows.size.y);
    runs.Close(rows.origin.y + rows.size.y);
    header.isHeld = true;
    return std::chrono::steady_clock::now() - start;
  }

  // The window's rows that the quads may draw on, every pixel whose centre they cover and a pixel more on each side.
  static SurfaceArea RowsReached(std::span<const QuadLook> looks, const Letterbox& box, const SurfaceArea& window) {
    int low = window.origin.y + window.size.y;
    int high = window.origin.y;
    for (const QuadLook& look : looks) {
      if (const std::optional<SurfaceArea> area = PixelsAround({look.Bounds(), look.Scissor()}, box)) {
        low = std::min(low, area->origin.y);
        high = std::max(high, area->origin.y + area->size.y);
      }
    }
    low = std::max(low, window.origin.y);
    high = std::min(high, window.origin.y + window.size.y);
    return {{window.origin.x, low}, {window.size.x, std::max(high - low, 0)}};
  }

  void ReleaseHeader() {
    if (_header.texture != 0) {
      _gl.DeleteFramebuffers(1, &_header.framebuffer);
      _gl.DeleteTextures(1, &_header.texture);
    }
    // Emptied as `= {}` would, they would keep their storage.
    _header = Header();
  }

  // Whether a part of the frame, drawn over the underlay, composes the layer's window on the CPU: a part within the
  // window of a picture split by what it holds, with what lies over the window held.
  bool IsComposed(const DrawList& list, const DrawList::Layer& layer, const Letterbox& box, const SurfaceArea& part) {
    if (!_header.isHeld || _header.window != _layer.window || !_layer.isRead) return false;
    const SurfaceArea& window = _layer.window;
    if (glm::any(glm::lessThan(part.origin, window.origin)) ||
        glm::any(glm::greaterThan(part.origin + part.size, window.origin + window.size))) {
      return false;
    }
    const LayerSplit& split = SplitLayer(list, layer, box, true);
    if (!split.isByLooks) return false;
    // A frame whose composing would take more of the game's thread than a few milliseconds draws as before.
    int64_t pixels = 0;
    // Where what lies over the window is opaque, nothing is composed.
    for (const SurfaceArea& area : _header.parts) pixels += AreaOf(area);
    for (const SurfaceArea& area : _header.opaque) pixels -= AreaOf(area);
    // Of the blocks to shade, only those that the window shows now are composed (DrawLayerPicture): those of the rows
    // drawn ahead beyond it, which hold the next items of a list, are not.
    int moved = 0;
    const size_t blockRow = BlockRowNow(layer, split, box, &moved);
    for (const SurfaceArea& area : split.shadedByRow[blockRow]) {
      const glm::ivec2 low = glm::max(area.origin + glm::ivec2(0, moved), window.origin);
      const glm::ivec2 high = glm::min(area.origin + area.size + glm::ivec2(0, moved), window.origin + window.size);
      if (high.x > low.x && high.y > low.y) pixels += AreaOf(SurfaceArea{low, high - low});
    }
    return pixels <= _mostComposedPixels;
  }

  // The row of the blocks of the split that the window's bottom row cuts now, the layer having moved since the split
  // was worked out by the rows returned.
  size_t BlockRowNow(const DrawList::Layer& layer, const LayerSplit& split, const Letterbox& box,
                     int* moved = nullptr) {
    const int rows = static_cast<int>(std::round((layer.offset - split.offset).y * box.size.y / ScreenSize.y));
    if (moved) *moved = rows;
    return static_cast<size_t>(((_underlay.size.y - rows) % BlockPixels + BlockPixels) % BlockPixels);
  }

  // Reads back the underlay within the layer's window, once for as long as it is held as drawn: where a later change
  // leaves it stale, the frame draws afresh from the first quad what it shows there.
  void ReadUnderlayWindow() {
    const SurfaceArea& window = _layer.window;
    if (!_underlayPixels.empty() && _underlayRead == window) return;
    _underlayPixels.resize(static_cast<size_t>(window.size.x) * static_cast<size_t>(window.size.y) * 4);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _underlay.framebuffer);
    ReadUnderlayRows(window.origin.y, window.origin.y + window.size.y);
    BindSurface();
    _underlayRead = window;
  }

  // Reads back a strip of the underlay within the layer's window, from its bottom row up, while the list stands, until
  // all of it is read as ReadUnderlayWindow reads it; gives whether it read any. The underlay drawn afresh meanwhile
  // lets its pixels go, and they are read from the first row again.
  bool ReadUnderlayAtRest() {
    const SurfaceArea& window = _layer.window;
    if (!_underlayPixels.empty() && _underlayRead == window) return false;
    const size_t bytes = static_cast<size_t>(window.size.x) * static_cast<size_t>(window.size.y) * 4;
    if (_underlayPixels.size() != bytes || _underlayStripWindow != window) {
      _underlayPixels.resize(bytes);
      _underlayStripWindow = window;
      _underlayRowsRead = 0;
      _underlayRead = {};
    }
    const int low = window.origin.y + _underlayRowsRead;
    const int high = std::min(low + RowsAtRest(window.size.x), window.origin.y + window.size.y);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _underlay.framebuffer);
    ReadUnderlayRows(low, high);
    BindSurface();
    _underlayRowsRead = high - window.origin.y;
    if (high == window.origin.y + window.size.y) _underlayRead = window;
    return true;
  }

  // Reads the rows of the surface from `low` up to `high`, across the layer's window, from the underlay bound to be
  // read into what is kept of it there, which holds them upside down as the underlay does.
  void ReadUnderlayRows(int low, int high) {
    const SurfaceArea& window = _layer.window;
    const size_t windowBytes = static_cast<size_t>(window.size.x) * 4;
    _gl.ReadPixels(window.origin.x, _underlay.size.y - high, window.size.x, high - low, ReadFormat(), GL_UNSIGNED_BYTE,
                   &_underlayPixels[static_cast<size_t>(window.origin.y + window.size.y - high) * windowBytes]);
  }

  // Lays the layer's picture over the underlay, and what lies over the window over both, in these parts of the
  // surface, on the CPU, and copies them to it. Each picture is stored upside down; the layer's rows of the window lie
  // in its ring `phase` rows up, those from the ring's turn on one turn less.
  void Compose(std::span<const SurfaceArea> areas) {
    const LayerPicture& picture = _layer;
    const SurfaceArea& ring = picture.reach;
    const SurfaceArea& window = _header.window;
    const glm::ivec2 size = _underlay.size;
    MakeStage();
    const int turnRow = ring.origin.y + ring.size.y - picture.phase;
    const size_t ringBytes = static_cast<size_t>(ring.size.x) * 4;
    // The underlay's pixels and those over the window are both as wide as the window.
    const size_t windowBytes = static_cast<size_t>(window.size.x) * 4;
    ReadUnderlayWindow();
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _stage);
    _gl.BindFramebuffer(ReadFramebuffer, _stageFramebuffer);
    // Where the pixels of a row of the surface and a column of the window lie in each picture, which holds them
    // upside down.
    const auto layerAt = [&](int y, int x) {
      const int ringRow = y - ring.origin.y + (y < turnRow ? picture.phase : picture.phase - ring.size.y);
      return &_readBack[static_cast<size_t>(ring.size.y - 1 - ringRow) * ringBytes +
                        static_cast<size_t>(x - ring.origin.x) * 4];
    };
    const auto windowAt = [&](const std::vector<uint8_t>& pixels, int y, int x) {
      return &pixels[static_cast<size_t>(window.origin.y + window.size.y - 1 - y) * windowBytes +
                     static_cast<size_t>(x - window.origin.x) * 4];
    };
    const SurfaceArea& headerRows = _header.rows;
    const auto headerAt = [&](int y, int x) {
      const size_t column = static_cast<size_t>(x - window.origin.x) * 4;
      if (y < headerRows.origin.y || y >= headerRows.origin.y + headerRows.size.y) return &_header.clearRow[column];
      return &_header
                  .pixels[static_cast<size_t>(headerRows.origin.y + headerRows.size.y - 1 - y) * windowBytes + column];
    };
    // Composing a few pixels more costs less than another part.
    const std::vector<SurfaceArea> parts = JoinedNear({areas.begin(), areas.end()});
    _composedParts += static_cast<int>(parts.size());
    for (const SurfaceArea& area : parts) {
      // What lies over the window is clear wherever it leaves no part: laid over all of the area, it keeps what is
      // below there.
      const bool isUnderHeader =
          std::ranges::any_of(_header.parts, [&](const SurfaceArea& part) { return Overlap(part, area); });
      // Row by row, from the top down as the stage's rows run: the underlay's row, and the layer's and what lies over
      // the window laid straight onto it where they are held, each pixel gone over once while it is at hand.
      const size_t bytes = static_cast<size_t>(area.size.x) * 4;
      _composed.resize(bytes * static_cast<size_t>(area.size.y));
      const int top = area.origin.y + area.size.y;
      for (int y = top - 1; y >= area.origin.y; --y) {
        if (y - FetchedAhead >= area.origin.y) {
          FetchAhead(windowAt(_underlayPixels, y - FetchedAhead, area.origin.x), bytes);
          FetchAhead(layerAt(y - FetchedAhead, area.origin.x), bytes);
        }
        const std::span row(&_composed[static_cast<size_t>(top - 1 - y) * bytes], bytes);
        std::memcpy(row.data(), windowAt(_underlayPixels, y, area.origin.x), bytes);
        LayOver({layerAt(y, area.origin.x), bytes}, row);
        if (isUnderHeader) LayOver({headerAt(y, area.origin.x), bytes}, row);
      }
      const int bottom = size.y - area.origin.y - area.size.y;
      _gl.TexSubImage2D(GL_TEXTURE_2D, 0, area.origin.x, bottom, area.size.x, area.size.y, _pictureFormat,
                        GL_UNSIGNED_BYTE, _composed.data());
      const glm::ivec2 high = area.origin + area.size;
      _blit(area.origin.x, size.y - area.origin.y, high.x, size.y - high.y, area.origin.x, area.origin.y, high.x,
            high.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
  }

  // The picture that composed parts are laid on before they are copied to the surface, as large as the picture below.
  void MakeStage() {
    if (_stageSize == _underlay.size) return;
    ReleaseStage();
    MakeDrawnPicture(_underlay.size, _stage, _stageFramebuffer, _pictureFormat);
    _stageSize = _underlay.size;
  }

  void ReleaseStage() {
    if (_stage == 0) return;
    _gl.DeleteFramebuffers(1, &_stageFramebuffer);
    _gl.DeleteTextures(1, &_stage);
    _stage = 0;
    _stageFramebuffer = 0;
    _stageSize = {0, 0};
    _composed = std::vector<uint8_t>();
  }

  // The order of texels that the driver reads back as it holds them; either has alpha last.
  GLenum ReadFormat() const {
    GLint readFormat = GL_RGBA;
    GLint readType = GL_UNSIGNED_BYTE;
    _gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    _gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    if (readType != GL_UNSIGNED_BYTE || (readFormat != GL_RGBA && readFormat != BgraFormat)) return GL_RGBA;
    return static_cast<GLenum>(readFormat);
  }

  // Reads back what the layer's picture holds over these rows of the surface, which were just drawn into its ring.
  void ReadLooks(const SurfaceArea& area) {
    LayerPicture& picture = _layer;
    const SurfaceArea& reach = picture.reach;
    const int turn = reach.origin.y + reach.size.y - picture.phase;
    const int top = area.origin.y + area.size.y;
    const int below = std::min(top, turn);
    ReadRingRows(area.origin.y - reach.origin.y + picture.phase, below - reach.origin.y + picture.phase);
    const int above = std::max(area.origin.y, turn);
    ReadRingRows(above - reach.origin.y + picture.phase - reach.size.y,
                 top - reach.origin.y + picture.phase - reach.size.y);
    if (area.origin.y <= reach.origin.y && top >= reach.origin.y + reach.size.y) {
      picture.isRead = true;
      picture.rowsRead = reach.size.y;
    }
  }

  // Reads back the ring's rows that are not read yet, up to this many of them, and gives how many it read.
  int ReadRowsLeft(int most) {
    LayerPicture& picture = _layer;
    if (picture.isRead) return 0;
    const int from = picture.rowsRead;
    const int to = std::min(from + most, picture.reach.size.y);
    ReadRingRows(from, to);
    // Reading may have found the looks made for another picture, and begun them afresh.
    if (picture.rowsRead != from) return 0;
    picture.rowsRead = to;
    if (to == picture.reach.size.y) {
      picture.isRead = true;
      _split.isKept = false;
    }
    return to - from;
  }

  // Reads back these rows of the ring itself, which its phase turns against the reach's, block column by block
  // column.
  void ReadRingRows(int from, int to) {
    if (to <= from) return;
    LayerPicture& picture = _layer;
    const SurfaceArea& reach = picture.reach;
    const int firstColumn = reach.origin.x / BlockPixels;
    const int columns = (reach.origin.x + reach.size.x - 1) / BlockPixels - firstColumn + 1;
    const size_t words = (static_cast<size_t>(columns) + 63) / 64;
    const size_t cells = words * static_cast<size_t>(reach.size.y);
    if (picture.rowWords != words || picture.firstColumn != firstColumn || picture.clearCells.size() != cells) {
      picture.rowWords = words;
      picture.firstColumn = firstColumn;
      picture.clearCells.assign(cells, 0);
      picture.shadedCells.assign(cells, 0);
      picture.ForgetLooks();
    }
    const GLenum readFormat = ReadFormat();
    const size_t rowBytes = static_cast<size_t>(reach.size.x) * 4;
    _readBack.resize(rowBytes * static_cast<size_t>(reach.size.y));
    const int rows = to - from;
    _layerRowsRead += rows;
    // Stored upside down: the ring's first row is the picture's top. The rows are kept as the picture holds them.
    uint8_t* read = &_readBack[static_cast<size_t>(reach.size.y - to) * rowBytes];
    _gl.ReadPixels(0, reach.size.y - to, reach.size.x, rows, readFormat, GL_UNSIGNED_BYTE, read);
    for (int row = 0; row < rows; ++row) {
      const size_t at = static_cast<size_t>(to - 1 - row) * words;
      std::fill_n(&picture.clearCells[at], words, 0);
      std::fill_n(&picture.shadedCells[at], words, 0);
      const uint8_t* pixels = read + static_cast<size_t>(row) * rowBytes;
      for (int column = 0; column < columns; ++column) {
        const int low = std::max((firstColumn + column) * BlockPixels - reach.origin.x, 0);
        const int high = std::min((firstColumn + column + 1) * BlockPixels - reach.origin.x, reach.size.x);
        const uint64_t bit = uint64_t{1} << (column % 64);
        // Most blocks' rows are all clear or all opaque.
        if (high - low == BlockPixels) {
          uint64_t first = 0;
          uint64_t second = 0;
          std::memcpy(&first, pixels + static_cast<ptrdiff_t>(low) * 4, 8);
          std::memcpy(&second, pixels + static_cast<ptrdiff_t>(low) * 4 + 8, 8);
          if ((first | second) == 0) {
            picture.clearCells[at + column / 64] |= bit;
            continue;
          }
          if ((first & second & OpaqueAlphas) == OpaqueAlphas) continue;
        }
        bool isClear = false;
        bool isOpaque = false;
        bool isBetween = false;
        for (int x = low; x < high; ++x) {
          uint32_t pixel = 0;
          std::memcpy(&pixel, pixels + static_cast<ptrdiff_t>(x) * 4, 4);
          const bool isClearPixel = pixel == 0;
          const bool isOpaquePixel = pixels[static_cast<ptrdiff_t>(x) * 4 + 3] == 255;
          isClear |= isClearPixel;
          isOpaque |= isOpaquePixel;
          isBetween |= !isClearPixel && !isOpaquePixel;
        }
        if (isClear && !isOpaque && !isBetween) picture.clearCells[at + column / 64] |= bit;
        if (isBetween || (isClear && isOpaque)) picture.shadedCells[at + column / 64] |= bit;
      }
    }
  }

  // In a frame that draws nothing, the held layer's quads may still have changed beyond its window, where nothing
  // shows them yet: its picture no longer holds the rows that they lie over.
  void ForgetChangedAhead(const DrawList& list, const Letterbox& box, std::span<Texture* const> fresh) {
    LayerPicture& picture = _layer;
    if (!picture.isHeld) return;
    const auto layer = std::ranges::find(list.Layers(), picture.owner, &DrawList::Layer::owner);
    const auto before = std::ranges::find(_shown.layers, picture.owner, &DrawList::Layer::owner);
    if (layer == list.Layers().end() || before == _shown.layers.end() || layer->offset != picture.offset ||
        before->offset != picture.offset) {
      picture.isHeld = false;
      return;
    }
    const SurfaceArea kept{{picture.reach.origin.x, picture.drawnLow},
                           {picture.reach.size.x, picture.drawnHigh - picture.drawnLow}};
    std::vector<SurfaceArea> changed = ChangedInLayer(list, *layer, box, kept, fresh);
    // And those that the frame before left to a DrawAhead that did not come.
    std::ranges::move(std::exchange(picture.changedAhead, {}), std::back_inserter(changed));
    if (changed.empty()) return;
    _split.isKept = false;
    const SurfaceArea& window = picture.window;
    for (const SurfaceArea& part : changed) {
      if (part.origin.y >= window.origin.y + window.size.y) {
        picture.drawnHigh = std::min(picture.drawnHigh, part.origin.y);
      } else if (part.origin.y + part.size.y <= window.origin.y) {
        picture.drawnLow = std::max(picture.drawnLow, part.origin.y + part.size.y);
      } else {
        picture.isHeld = false;
      }
    }
  }

  // The areas that lie within the window, as one that holds them all, in place of the first of them.
  static void JoinWithin(std::vector<SurfaceArea>& areas, const SurfaceArea& window) {
    const auto isWithin = [&window](const SurfaceArea& area) {
      return glm::all(glm::greaterThanEqual(area.origin, window.origin)) &&
             glm::all(glm::lessThanEqual(area.origin + area.size, window.origin + window.size));
    };
    const auto first = std::ranges::find_if(areas, isWithin);
    if (first == areas.end()) return;
    glm::ivec2 low = first->origin;
    glm::ivec2 high = first->origin + first->size;
    for (const SurfaceArea& area : areas) {
      if (isWithin(area)) low = glm::min(low, area.origin), high = glm::max(high, area.origin + area.size);
    }
    *first = {low, high - low};
    areas.erase(std::remove_if(std::next(first), areas.end(), isWithin), areas.end());
  }

  // The one that holds the most quads, of an owner that has no other layer in the list.
  static const DrawList::Layer* LargestLayer(std::span<const DrawList::Layer> layers) {
    const DrawList::Layer* largest = nullptr;
    for (const DrawList::Layer& layer : layers) {
      const bool isAlone = std::ranges::count(layers, layer.owner, &DrawList::Layer::owner) == 1;
      const size_t quads = layer.endQuad - layer.firstQuad;
      if (isAlone && quads > 0 && (!largest || quads > largest->endQuad - largest->firstQuad)) largest = &layer;
    }
    return largest;
  }

  // Where a kept picture, stored upside down, holds what lies here.
  static Vec2 FlippedUv(Vec2 uv) { return {uv.x, 1 - uv.y}; }

  // As a scissor takes the rectangle.
  static SurfaceArea PixelsOf(const Rect& rect, const Letterbox& box) {
    const Vec2 low = glm::clamp(glm::round(box.ToSurface(rect.min)), box.origin, box.origin + box.size);
    const Vec2 high = glm::clamp(glm::round(box.ToSurface(rect.max)), low, box.origin + box.size);
    return {glm::ivec2(low), glm::ivec2(high - low)};
  }

  // How many whole pixels up the layer moved since the frame on show, if it moved only up or down by those.
  std::optional<int> PixelsMoved(const DrawList::Layer& layer, const Letterbox& box) const {
    const auto before = std::ranges::find(_shown.layers, layer.owner, &DrawList::Layer::owner);
    if (before == _shown.layers.end()) return std::nullopt;
    const Vec2 pixels = (layer.offset - before->offset) * box.size / ScreenSize;
    const float whole = std::round(pixels.y);
    if (std::abs(pixels.x) > PixelTolerance || std::abs(pixels.y - whole) > PixelTolerance) return std::nullopt;
    return static_cast<int>(whole);
  }

  // The rows of the surface that the layer's quads are listed over, as wide as its window, which they hold: beyond the
  // surface's edges too, at most half the window's height at each end.
  static SurfaceArea ReachPixels(const DrawList::Layer& layer, const SurfaceArea& window, const Letterbox& box) {
    if (layer.reach.IsEmpty()) return window;
    const int most = window.size.y / 2;
    const int low = static_cast<int>(std::round(box.ToSurface(layer.reach.min).y));
    const int high = static_cast<int>(std::round(box.ToSurface(layer.reach.max).y));
    const int bottom = std::clamp(low, window.origin.y - most, window.origin.y);
    const int top = std::clamp(high, window.origin.y + window.size.y, window.origin.y + window.size.y + most);
    return {{window.origin.x, bottom}, {window.size.x, top - bottom}};
  }

  // Where the layer's quads, moved as the layer moved, look other than those that its picture was drawn from, within
  // the rows of the picture that are kept, which the frame before listed. A quad that lies outside them now, or did,
  // as one that the move took out of them or brought in, is passed over: whatever it draws is drawn afresh.
  std::vector<SurfaceArea> ChangedInLayer(const DrawList& list, const DrawList::Layer& layer, const Letterbox& box,
                                          const SurfaceArea& kept, std::span<Texture* const> fresh) const {
    if (kept.size.x <= 0 || kept.size.y <= 0) return {};
    const auto before = std::ranges::find(_shown.layers, layer.owner, &DrawList::Layer::owner);
    if (before == _shown.layers.end()) return {kept};
    const std::vector<QuadLook> now = Looks(list.Vertices(), list.Batches(), layer.firstQuad, fresh, layer.endQuad);
    const std::vector<QuadLook> was = Looks(_shown.vertices, _shown.batches, before->firstQuad, {}, before->endQuad);
    const Vec2 moved = layer.offset - before->offset;
    const Rect bounds{box.ToScreen(Vec2(kept.origin)), box.ToScreen(Vec2(kept.origin + kept.size))};
    std::vector<Rect> changed;
    const auto add = [&](const Rect& rect) {
      const Rect part = rect.Intersection(bounds);
      if (!part.IsEmpty()) changed.push_back(part);
    };
    const auto movedBounds = [&](const QuadLook& look) {
      const Rect rect = look.Reach();
      return Rect{rect.min + moved, rect.max + moved};
    };
    // Quads that came into the listing, or left it, between others are found by looking a little ahead, as far as
    // so many looks in all: beyond that, as where everything changed, they are taken as changed one by one.
    size_t looksLeft = LooksAhead;
    const auto isMoved = [&](size_t i, size_t j) { return IsMovedLook(now[i], was[j], moved, bounds); };
    const auto matchAhead = [&](size_t i, size_t j) {
      return MatchAhead(i, now.size(), j, was.size(), looksLeft, isMoved);
    };
    size_t i = 0;
    size_t j = 0;
    while (i < now.size() && j < was.size()) {
      if (IsMovedLook(now[i], was[j], moved, bounds)) {
        ++i;
        ++j;
      } else if (movedBounds(was[j]).Intersection(bounds).IsEmpty()) {
        ++j;
      } else if (now[i].Reach().Intersection(bounds).IsEmpty()) {
        ++i;
      } else if (const auto [quadsIn, quadsOut] = matchAhead(i, j); quadsIn + quadsOut > 0) {
        for (const size_t end = i + quadsIn; i < end; ++i) add(now[i].Reach());
        for (const size_t end = j + quadsOut; j < end; ++j) add(movedBounds(was[j]));
      } else {
        add(now[i++].Reach());
        add(movedBounds(was[j++]));
      }
    }
    for (; i < now.size(); ++i) add(now[i].Reach());
    for (; j < was.size(); ++j) add(movedBounds(was[j]));
    // Whole pixels that hold every one whose centre the changed quads cover, and a pixel more on each side, in bands
    // of rows: changes far apart, such as two rewards that shine at either end of a road, are drawn each where it is,
    // where the rows between them, drawn and read back with them, would cost a scrolling list's frame milliseconds.
    std::vector<SurfaceArea> parts;
    for (const Rect& rect : changed) {
      const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(box.ToSurface(rect.min))) - 1, kept.origin);
      const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil(box.ToSurface(rect.max))) + 1, kept.origin + kept.size);
      if (high.x > low.x && high.y > low.y) parts.push_back({low, high - low});
    }
    std::ranges::sort(parts, {}, [](const SurfaceArea& part) { return part.origin.y; });
    std::vector<SurfaceArea> bands;
    for (const SurfaceArea& part : parts) {
      if (!bands.empty() && part.origin.y <= bands.back().origin.y + bands.back().size.y + ChangedBandGap) {
        bands.back() = Joined(bands.back(), part);
      } else {
        bands.push_back(part);
      }
    }
    // Changes all over, as where every reward shines, are drawn in few passes: the bands nearest together join first.
    while (bands.size() > MostChangedBands) {
      const auto gap = [](const SurfaceArea& low, const SurfaceArea& high) {
        return high.origin.y - low.origin.y - low.size.y;
      };
      size_t nearest = 0;
      for (size_t band = 1; band + 1 < bands.size(); ++band) {
        if (gap(bands[band], bands[band + 1]) < gap(bands[nearest], bands[nearest + 1])) nearest = band;
      }
      bands[nearest] = Joined(bands[nearest], bands[nearest + 1]);
      bands.erase(bands.begin() + static_cast<ptrdiff_t>(nearest) + 1);
    }
    return bands;
  }

  // Whether the quad looks as the one before does, moved by so much, within the part of the screen that is kept. A
  // glyph's field is worked out from its corners, so it may differ in its last bits as they move.
  static bool IsMovedLook(const QuadLook& now, const QuadLook& before, Vec2 moved, const Rect& kept) {
    if (now.isFresh || before.isFresh || now.source != before.source) return false;
    const auto isNear = [](Vec2 at, Vec2 was) { return glm::all(glm::lessThan(glm::abs(at - was), Vec2(Near))); };
    const auto isAlike = [](float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::abs(a)); };
    for (int corner = 0; corner < 4; ++corner) {
      const DrawList::Vertex& a = now.corners[corner];
      const DrawList::Vertex& b = before.corners[corner];
      if (a.uv != b.uv || a.color != b.color || !isNear(a.position, b.position + moved) ||
          !std::ranges::equal(a.effect, b.effect, isAlike)) {
        return false;
      }
    }
    const Clipping& clipping = *now.clipping;
    const Clipping& was = *before.clipping;
    // A shape's place on the screen is in its transform; it is held the same only where nothing moved.
    if (clipping.shape != was.shape || (clipping.shape && moved != Vec2(0, 0))) return false;
    if (clipping.scissor.has_value() != was.scissor.has_value()) return false;
    // The window's own scissor stays; one inside the layer moves with it.
    const auto isScissoredAs = [&](Vec2 shift) {
      return isNear(clipping.scissor->min, was.scissor->min + shift) &&
             isNear(clipping.scissor->max, was.scissor->max + shift);
    };
    if (!clipping.scissor || isScissoredAs({0, 0}) || isScissoredAs(moved)) return true;
    // One inside the layer that the listing's own scissor cuts, at an end of the reach, moves with it where the
    // picture is kept.
    const Rect cut = clipping.scissor->Intersection(kept);
    const Rect wasCut = Rect{was.scissor->min + moved, was.scissor->max + moved}.Intersection(kept);
    return (cut.IsEmpty() && wasCut.IsEmpty()) || (isNear(cut.min, wasCut.min) && isNear(cut.max, wasCut.max));
  }

  void MakeLayerPicture(glm::ivec2 size) {
    ReleaseLayer();
    _layer.size = size;
    _layer.isUntouched = true;
    MakeDrawnPicture(size, _layer.texture, _layer.framebuffer, _pictureFormat);
    _gl.GenBuffers(1, &_layer.corners);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  }

  // The picture's memory goes as soon as no layer is drawn.
  void ReleaseLayer() {
    if (_layer.texture != 0) {
      _gl.DeleteFramebuffers(1, &_layer.framebuffer);
      _gl.DeleteTextures(1, &_layer.texture);
      _gl.DeleteBuffers(1, &_layer.corners);
    }
    _layer = {.lastOwner = _layer.lastOwner, .lastWindow = _layer.lastWindow};
    // Emptied as `= {}` would, they would keep their storage.
    _split = LayerSplit();
    DropPixels(_readBack);
    DropPixels(_underlayPixels);
    ReleaseHeader();
    ReleaseStage();
  }

  // The picture over its window, in parts that do not cross where the ring turns. Where the layer's opaque quads lie,
  // it hides what is below and is copied as it is, without blending. Elsewhere, over the underlay, it is laid over that
  // in one pass with it, and otherwise blended over what was drawn. Over the underlay, where nothing else lies below it
  // in the frame, the driver's copy between framebuffers does without shading where it has one: it copies the opaque
  // parts from the picture, and the underlay where none of the layer's quads lie, the gaps between its cards. Where it
  // has read the picture back, it copies all of the window from it, then the underlay where it is clear, and lays over
  // both, in whole blocks of the window, only where it is neither clear nor opaque. A frame composed on the CPU lays
  // those blocks, and where a held header's edge is not clear, on the game's thread instead (Compose), and draws
  // nothing over the window. Both pictures are stored upside down, as the copy needs them to copy rows as they are.
  void DrawLayerPicture(const DrawList& list, const DrawList::Layer& layer, const Letterbox& box, bool isOverUnderlay,
                        bool isComposed = false) {
    const LayerPicture& picture = _layer;
    const SurfaceArea& window = picture.window;
    // The rows that the ring holds, the window's among them.
    const SurfaceArea& ring = picture.reach;
    const int turn = ring.size.y - picture.phase;
    const bool isCopied = isOverUnderlay && _blit;
    const LayerSplit& split = SplitLayer(list, layer, box, isCopied);
    // The split moved with the layer since it was worked out.
    int moved = 0;
    const size_t blockRow = BlockRowNow(layer, split, box, &moved);
    std::vector<SurfaceArea> parts;
    std::vector<SurfaceArea> gaps;
    const auto place = [&](std::span<const SurfaceArea> from, std::vector<SurfaceArea>& to) {
      for (const SurfaceArea& area : from) {
        const glm::ivec2 low = glm::max(area.origin + glm::ivec2(0, moved), window.origin);
        const glm::ivec2 high = glm::min(area.origin + area.size + glm::ivec2(0, moved), window.origin + window.size);
        if (high.x > low.x && high.y > low.y) to.push_back({low, high - low});
      }
    };
    size_t opaqueParts = 0;
    if (split.isByLooks) {
      // All of the window is copied, and the parts laid over it hold the blocks that the window's rows of them cut
      // out now; the surface is the underlay's size.
      parts.push_back(window);
      opaqueParts = 1;
      place(split.shadedByRow[blockRow], parts);
    } else {
      place(std::span(split.parts).first(split.opaqueParts), parts);
      opaqueParts = parts.size();
      place(std::span(split.parts).subspan(split.opaqueParts), parts);
    }
    place(split.gaps, gaps);
    // What the frame draws of the window.
    glm::ivec2 clipLow = window.origin;
    glm::ivec2 clipHigh = window.origin + window.size;
    if (_area) {
      clipLow = glm::max(clipLow, _area->origin);
      clipHigh = glm::min(clipHigh, _area->origin + _area->size);
    }

    std::vector<DrawList::Vertex> corners;
    size_t opaqueQuads = 0;
    const Vec2 texels(ring.size);
    // Where what lies over the window is opaque, the surface shows it already, whatever moves below: a frame that
    // composes neither copies nor composes there.
    std::vector<SurfaceArea> covered;
    if (isComposed) {
      for (const SurfaceArea& area : _header.opaque) {
        const glm::ivec2 low = glm::max(area.origin, clipLow);
        const glm::ivec2 high = glm::min(area.origin + area.size, clipHigh);
        if (high.x > low.x && high.y > low.y) covered.push_back({low, high - low});
      }
    }
    // Where the frame composes the window on the CPU, each pixel once: a shaded block under a header's edge is
    // composed with the edge. It begins with what is covered, which is left out.
    std::vector<SurfaceArea> composed = covered;
    const auto compose = [&](glm::ivec2 low, glm::ivec2 high) {
      low = glm::max(low, clipLow);
      high = glm::min(high, clipHigh);
      if (high.x > low.x && high.y > low.y) AddUncovered(composed, {low, high - low});
    };
    if (isComposed) {
      for (const SurfaceArea& area : _header.parts) compose(area.origin, area.origin + area.size);
    }
    if (isCopied) _gl.Disable(GL_SCISSOR_TEST), _gl.BindFramebuffer(ReadFramebuffer, picture.framebuffer);
    for (size_t index = 0; index < parts.size(); ++index) {
      const SurfaceArea& part = parts[index];
      // Rows of the window, from its bottom, that lie in the ring this many rows up.
      const auto addRows = [&](int fromRow, int toRow, int ringShift) {
        if (toRow <= fromRow) return;
        const glm::ivec2 lowPixel(part.origin.x, fromRow);
        const glm::ivec2 highPixel(part.origin.x + part.size.x, toRow);
        if (index >= opaqueParts && isComposed) {
          compose(lowPixel, highPixel);
          return;
        }
        if (index < opaqueParts && isCopied) {
          const glm::ivec2 clippedLow = glm::max(lowPixel, clipLow);
          const glm::ivec2 clippedHigh = glm::min(highPixel, clipHigh);
          if (clippedHigh.x <= clippedLow.x || clippedHigh.y <= clippedLow.y) return;
          for (const SurfaceArea& piece : Uncovered({clippedLow, clippedHigh - clippedLow}, covered)) {
            const glm::ivec2 low = piece.origin;
            const glm::ivec2 high = piece.origin + piece.size;
            // The ring's rows, counted from the picture's top.
            const int fromTop = ring.size.y - (low.y - ring.origin.y + ringShift);
            const int toTop = ring.size.y - (high.y - ring.origin.y + ringShift);
            _blit(low.x - ring.origin.x, fromTop, high.x - ring.origin.x, toTop, low.x + _shift.x, TargetRow(low.y),
                  high.x + _shift.x, TargetRow(high.y), GL_COLOR_BUFFER_BIT, GL_NEAREST);
          }
          return;
        }
        const Vec2 low = box.ToScreen(Vec2(lowPixel));
        const Vec2 high = box.ToScreen(Vec2(highPixel));
        const Vec2 lowUv = Vec2(lowPixel - ring.origin + glm::ivec2(0, ringShift)) / texels;
        const Vec2 highUv = Vec2(highPixel - ring.origin + glm::ivec2(0, ringShift)) / texels;
        for (const auto& [position, uv] : {std::pair(low, lowUv),
                                           {Vec2(high.x, low.y), Vec2(highUv.x, lowUv.y)},
                                           {high, highUv},
                                           {Vec2(low.x, high.y), Vec2(lowUv.x, highUv.y)}}) {
          const Vec2 below = isOverUnderlay ? FlippedUv(box.ToSurface(position) / Vec2(_underlay.size)) : Vec2(0, 0);
          corners.push_back({.position = position,
                             .uv = FlippedUv(uv),
                             .color = {255, 255, 255, 255},
                             .source = 0,
                             .effect = {below.x, below.y, 0}});
        }
        if (index < opaqueParts) ++opaqueQuads;
      };
      const int turnRow = ring.origin.y + turn;
      const int top = part.origin.y + part.size.y;
      addRows(part.origin.y, std::min(top, turnRow), picture.phase);
      addRows(std::max(part.origin.y, turnRow), top, picture.phase - ring.size.y);
    }
    if (isCopied) {
      _gl.BindFramebuffer(ReadFramebuffer, _underlay.framebuffer);
      for (const SurfaceArea& gap : gaps) {
        const glm::ivec2 clippedLow = glm::max(gap.origin, clipLow);
        const glm::ivec2 clippedHigh = glm::min(gap.origin + gap.size, clipHigh);
        if (clippedHigh.x <= clippedLow.x || clippedHigh.y <= clippedLow.y) continue;
        for (const SurfaceArea& piece : Uncovered({clippedLow, clippedHigh - clippedLow}, covered)) {
          const glm::ivec2 low = piece.origin;
          const glm::ivec2 high = piece.origin + piece.size;
          _blit(low.x, _underlay.size.y - low.y, high.x, _underlay.size.y - high.y, low.x + _shift.x, TargetRow(low.y),
                high.x + _shift.x, TargetRow(high.y), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
      }
      if (isComposed) {
        composed.erase(composed.begin(), composed.begin() + static_cast<ptrdiff_t>(covered.size()));
        const auto start = std::chrono::steady_clock::now();
        Compose(composed);
        _composedTime += std::chrono::steady_clock::now() - start;
      }
      _gl.Enable(GL_SCISSOR_TEST);
      _gl.BindFramebuffer(ReadFramebuffer, _surfaceFramebuffer);
    }
    if (corners.empty()) return;

    if (isOverUnderlay) {
      _gl.ActiveTexture(GL_TEXTURE0 + UnderlayUnit);
      _gl.BindTexture(GL_TEXTURE_2D, _underlay.texture);
    }
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, picture.texture);
    SetScissor(layer.window, box);
    _gl.BindBuffer(GL_ARRAY_BUFFER, picture.corners);
    _gl.BufferData(GL_ARRAY_BUFFER, std::span(corners).size_bytes(), corners.data(), GL_STREAM_DRAW);
    const auto draw = [&](size_t firstQuad, size_t endQuad, unsigned features, bool isBlended) {
      if (endQuad <= firstQuad) return;
      if (std::exchange(_isBlending, isBlended) != isBlended) isBlended ? _gl.Enable(GL_BLEND) : _gl.Disable(GL_BLEND);
      Program& program = Select(features);
      if (std::exchange(program.unit, 0) != 0) _gl.Uniform1i(program.texture, 0);
      PointAtVertices(firstQuad);
      CountSurfaceDraw();
      _gl.DrawElements(GL_TRIANGLES, (endQuad - firstQuad) * QuadIndices.size(), GL_UNSIGNED_SHORT, nullptr);
    };
    // Its texels as they are: white leaves them so.
    draw(0, opaqueQuads, PictureFeature, false);
    draw(opaqueQuads, corners.size() / 4, PictureFeature | (isOverUnderlay ? UnderlaidFeature : 0), !isOverUnderlay);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  }

  // Where the layer's picture is opaque, where its quads may draw and where they draw nothing, over all the rows of the
  // reach: worked out as its picture is drawn, and moved with the layer while only the ring turns.
  const LayerSplit& SplitLayer(const DrawList& list, const DrawList::Layer& layer, const Letterbox& box,
                               bool isCopied) {
    LayerSplit& split = _split;
    if (split.isKept && split.isCopied == isCopied) return split;
    const SurfaceArea& reach = _layer.reach;
    split = {.offset = layer.offset, .isCopied = isCopied, .isKept = true};
    if (isCopied && _layer.isRead && SplitByLooks(split)) return split;
    std::vector<SurfaceArea>& parts = split.parts;
    split.opaqueParts = SplitByUnion(reach, OpaqueAmong(list, box, layer.firstQuad, layer.endQuad, reach), parts);
    if (parts.size() * 2 > DrawList::QuadsPerBatch) parts = {reach}, split.opaqueParts = 0;
    if (!isCopied) return split;
    const std::vector<SurfaceArea> covered = CoveredInLayer(list, layer, box, reach);
    std::vector<SurfaceArea> shaded(parts.begin(), parts.begin() + static_cast<ptrdiff_t>(split.opaqueParts));
    std::vector<SurfaceArea> pieces;
    std::vector<SurfaceArea> nearby;
    for (const SurfaceArea& part : std::span(parts).subspan(split.opaqueParts)) {
      nearby.clear();
      std::ranges::copy_if(covered, std::back_inserter(nearby), [&](const SurfaceArea& rect) {
        return glm::all(glm::lessThan(rect.origin, part.origin + part.size)) &&
               glm::all(glm::lessThan(part.origin, rect.origin + rect.size));
      });
      const size_t coveredPieces = SplitByUnion(part, nearby, pieces);
      shaded.insert(shaded.end(), pieces.begin(), pieces.begin() + static_cast<ptrdiff_t>(coveredPieces));
      split.gaps.insert(split.gaps.end(), pieces.begin() + static_cast<ptrdiff_t>(coveredPieces), pieces.end());
    }
    // The opaque parts are copied, and draw no quads.
    if ((shaded.size() - split.opaqueParts) * 2 <= DrawList::QuadsPerBatch) {
      parts = std::move(shaded);
    } else {
      split.gaps.clear();
    }
    return split;
  }

  // Where the picture, read back as its rows were drawn, is clear and where it is neither clear nor opaque, in
  // rectangles of whole block columns: false if it would take more parts than a pass draws.
  bool SplitByLooks(LayerSplit& split) const {
    const LayerPicture& picture = _layer;
    const SurfaceArea& reach = picture.reach;
    const int bottom = reach.origin.y;
    const int top = reach.origin.y + reach.size.y;
    const int left = reach.origin.x;
    const int right = reach.origin.x + reach.size.x;
    const size_t words = picture.rowWords;
    const auto cellsOf = [&](const std::vector<uint64_t>& cells, int row) {
      const size_t ringRow = static_cast<size_t>((row - bottom + picture.phase) % reach.size.y);
      return std::span(cells).subspan(ringRow * words, words);
    };
    // The rows' cells from the reach's bottom up, where the shaded parts must lie.
    std::vector<uint64_t> toShade(words * static_cast<size_t>(reach.size.y));
    for (int row = bottom; row < top; ++row) {
      std::ranges::copy(cellsOf(picture.shadedCells, row),
                        toShade.begin() + static_cast<ptrdiff_t>((row - bottom) * words));
    }
    // A small gap, such as the clear beyond a card's rounded corner, costs a copy of its own and saves little of the
    // shading beside it, which takes it in.
    std::vector<SurfaceArea> clear;
    RunGrower gaps(clear, picture.firstColumn, left, right);
    for (int row = bottom; row < top; ++row) gaps.Row(cellsOf(picture.clearCells, row), row);
    gaps.End(top);
    for (const SurfaceArea& gap : clear) {
      if (gap.size.y >= SmallestGap && gap.size.x >= SmallestGap) {
        split.gaps.push_back(gap);
        continue;
      }
      const int from = gap.origin.x / BlockPixels - picture.firstColumn;
      const int to = (gap.origin.x + gap.size.x - 1) / BlockPixels - picture.firstColumn + 1;
      for (int row = gap.origin.y; row < gap.origin.y + gap.size.y; ++row) {
        for (int column = from; column < to; ++column) {
          toShade[static_cast<size_t>(row - bottom) * words + static_cast<size_t>(column / 64)] |= uint64_t{1}
                                                                                                   << (column % 64);
        }
      }
    }
    // Each row of blocks shades once, over all the columns where one of its rows needs it.
    std::vector<uint64_t> needed(words);
    for (int blockRow = 0; blockRow < BlockPixels; ++blockRow) {
      std::vector<SurfaceArea>& shaded = split.shadedByRow[static_cast<size_t>(blockRow)];
      RunGrower grower(shaded, picture.firstColumn, left, right);
      for (int row = bottom; row < top;) {
        const int end = std::min(top, row + 1 + ((blockRow - row - 1) % BlockPixels + BlockPixels) % BlockPixels);
        std::ranges::fill(needed, 0);
        for (int inBlock = row; inBlock < end; ++inBlock) {
          const auto cells = toShade.begin() + static_cast<ptrdiff_t>((inBlock - bottom) * words);
          for (size_t word = 0; word < words; ++word) needed[word] |= cells[static_cast<ptrdiff_t>(word)];
        }
        grower.Row(needed, row);
        row = end;
      }
      grower.End(top);
      if (shaded.size() * 2 > DrawList::QuadsPerBatch) {
        split.gaps.clear();
        return false;
      }
    }
    split.isByLooks = true;
    return true;
  }

  // What OpaqueAmong counts of a quad.
  enum class Cover {
    // Its largest part that is opaque, and of a scrolled layer's quads as much as is listed, such as the layer's own,
    // whose picture is opaque there.
    Largest,
    // Its part over the area too, where that is opaque all over, and of a scrolled layer's quads as much as its window
    // shows: what hides a change below it, such as a striped awning, opaque but for the seams between its stripes.
    OverArea,
  };

  // The pixels of the area that the quads from the first to the end cover whole where they are opaque, each quad's on
  // its own: what lies below them never shows there, whatever is drawn over them.
  std::vector<SurfaceArea> OpaqueAmong(const DrawList& list, const Letterbox& box, size_t first, size_t last,
                                       const SurfaceArea& window, Cover cover = Cover::Largest) const {
    std::vector<SurfaceArea> opaque;
    // The whole pixels of the area within the quad's part as it is clipped.
    const auto pixelsWithin = [&](const Rect& part, const Clipping& clipping) -> std::optional<SurfaceArea> {
      Rect bounds = part;
      if (clipping.scissor) bounds = bounds.Intersection(*clipping.scissor);
      if (cover == Cover::OverArea && clipping.shown) bounds = bounds.Intersection(*clipping.shown);
      if (bounds.IsEmpty()) return std::nullopt;
      const glm::ivec2 low = glm::max(glm::ivec2(glm::ceil(box.ToSurface(bounds.min))), window.origin);
      const glm::ivec2 high = glm::min(glm::ivec2(glm::floor(box.ToSurface(bounds.max))), window.origin + window.size);
      if (high.x <= low.x || high.y <= low.y) return std::nullopt;
      return SurfaceArea{low, high - low};
    };
    for (const DrawList::Batch& batch : list.Batches()) {
      const size_t end = std::min(batch.firstQuad + batch.quadCount, last);
      if (batch.clipping.shape) continue;
      for (size_t quad = std::max(batch.firstQuad, first); quad < end; ++quad) {
        const auto corners = list.Vertices().subspan(quad * 4, 4);
        if (!IsUpright(corners)) continue;
        const Rect whole{glm::min(corners[0].position, corners[2].position),
                         glm::max(corners[0].position, corners[2].position)};
        // Where the quad is opaque is looked up only where it reaches the area.
        const std::optional<SurfaceArea> reached = pixelsWithin(whole, batch.clipping);
        if (!reached) continue;
        if (RunAt(list, batch, quad, box.scale).isOpaque) {
          opaque.push_back(*reached);
          continue;
        }
        if (cover == Cover::OverArea) {
          const std::optional<SampledOpacity> sampled = SampledOpacityOf(batch, corners, box.scale);
          const Rect over{box.ToScreen(Vec2(reached->origin)), box.ToScreen(Vec2(reached->origin + reached->size))};
          if (sampled && sampled->IsOpaque(sampled->SharesOf(over.min), sampled->SharesOf(over.max))) {
            opaque.push_back(*reached);
            continue;
          }
        }
        const std::optional<Rect> part = OpaquePartOf(batch, corners, box.scale);
        if (!part) continue;
        if (const std::optional<SurfaceArea> pixels = pixelsWithin(*part, batch.clipping)) opaque.push_back(*pixels);
      }
    }
    return opaque;
  }

  // Where a quad that samples a picture along the screen's axes, with no alpha of its own, is opaque.
  struct SampledOpacity {
    const UploadedTexture* uploaded = nullptr;
    std::span<const DrawList::Vertex> corners;
    // The picture's texels across and up the quad, and the levels of it that its pixels blend in.
    Vec2 texels{0, 0};
    std::pair<int, int> levels{0, 0};
    // Half a pixel of the surface, in shares of the quad.
    Vec2 halfPixel{0, 0};

    // Whether the whole pixels between these shares of the quad, across and up from its first corner, are opaque:
    // each is sampled at its centre.
    bool IsOpaque(Vec2 low, Vec2 high) const {
      const Vec2 middle = (low + high) / 2.0f;
      const Vec2 a = glm::mix(corners[0].uv, corners[2].uv, glm::min(low + halfPixel, middle));
      const Vec2 b = glm::mix(corners[0].uv, corners[2].uv, glm::max(high - halfPixel, middle));
      return uploaded->opaqueBlocks.IsOpaque(glm::min(a, b), glm::max(a, b), levels.first, levels.second);
    }
    // The shares of the quad at a point of the screen, within it.
    Vec2 SharesOf(Vec2 point) const {
      return glm::clamp((point - corners[0].position) / (corners[2].position - corners[0].position), Vec2(0), Vec2(1));
    }
  };

  std::optional<SampledOpacity> SampledOpacityOf(const DrawList::Batch& batch,
                                                 std::span<const DrawList::Vertex> corners, float pixelScale) const {
    const float source = corners[0].source;
    if (source < 0 || source >= GlyphUnit || batch.clipping.shape || corners[0].position.y != corners[1].position.y ||
        corners[0].position.x == corners[2].position.x || corners[0].position.y == corners[2].position.y ||
        corners[0].uv.y != corners[1].uv.y || corners[0].uv.x != corners[3].uv.x ||
        !std::ranges::all_of(corners, [](const DrawList::Vertex& corner) { return corner.color[3] == 255; })) {
      return std::nullopt;
    }
    const Texture& texture = *batch.textures[static_cast<size_t>(source)];
    const UploadedTexture* uploaded = FindUploaded(texture);
    if (!uploaded) return std::nullopt;
    const float texelsPerPixel = uploaded->hasMipmaps ? TexelsPerPixel(corners, texture, pixelScale) : 0;
    return SampledOpacity{.uploaded = uploaded,
                          .corners = corners,
                          .texels = glm::abs(corners[2].uv - corners[0].uv) * Vec2(texture.Width(), texture.Height()),
                          .levels = LevelsSampled(texelsPerPixel, uploaded->levelsLeftOut, uploaded->levelCount),
                          .halfPixel = 0.5f / (glm::abs(corners[2].position - corners[0].position) * pixelScale)};
  }

  // Of a quad that is not opaque all over, but samples a picture along the screen's axes, the largest part that is,
  // with one side or the two of a corner cut off: a card's edge without its rim, or its corner without the rounding.
  // None if that leaves nothing opaque.
  std::optional<Rect> OpaquePartOf(const DrawList::Batch& batch, std::span<const DrawList::Vertex> corners,
                                   float pixelScale) const {
    const std::optional<SampledOpacity> sampled = SampledOpacityOf(batch, corners, pixelScale);
    if (!sampled) return std::nullopt;
    const auto isOpaque = [&sampled](Vec2 from, Vec2 to) { return sampled->IsOpaque(from, to); };
    const Vec2& texels = sampled->texels;
    std::optional<std::pair<Vec2, Vec2>> best;
    float bestArea = 0;
    // Each side on its own, and each corner's two sides together, such as a rounded corner's.
    for (const auto [across, up] : std::initializer_list<std::pair<int, int>>{
             {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
      const glm::ivec2 sides(across, up);
      // So many whole texels cut off each of those sides: the fewer cut, the more are in.
      const auto cut = [&](int count) {
        std::pair<Vec2, Vec2> shares{Vec2(0), Vec2(1)};
        for (int axis = 0; axis < 2; ++axis) {
          if (sides[axis] < 0) shares.first[axis] = static_cast<float>(count) / texels[axis];
          if (sides[axis] > 0) shares.second[axis] = 1 - static_cast<float>(count) / texels[axis];
        }
        return shares;
      };
      int steps = std::numeric_limits<int>::max();
      for (int axis = 0; axis < 2; ++axis) {
        if (sides[axis] != 0) steps = std::min(steps, static_cast<int>(texels[axis]));
      }
      if (steps < 2 || !isOpaque(cut(steps - 1).first, cut(steps - 1).second)) continue;
      int low = 0;
      int high = steps - 1;
      while (high - low > 1) {
        const int middle = (low + high) / 2;
        const auto [from, to] = cut(middle);
        (isOpaque(from, to) ? high : low) = middle;
      }
      const auto shares = cut(high);
      const float area = (shares.second - shares.first).x * (shares.second - shares.first).y;
      if (area > bestArea) best = shares, bestArea = area;
    }
    if (!best) return std::nullopt;
    const Vec2 a = glm::mix(corners[0].position, corners[2].position, best->first);
    const Vec2 b = glm::mix(corners[0].position, corners[2].position, best->second);
    return Rect{glm::min(a, b), glm::max(a, b)};
  }

  // The pixels of the area that the layer's quads may draw on, as far as they are listed, with a pixel more on each
  // side: elsewhere its picture is clear.
  std::vector<SurfaceArea> CoveredInLayer(const DrawList& list, const DrawList::Layer& layer, const Letterbox& box,
                                          const SurfaceArea& window) const {
    std::vector<SurfaceArea> covered;
    for (const DrawList::Batch& batch : list.Batches()) {
      const size_t end = std::min(batch.firstQuad + batch.quadCount, layer.endQuad);
      for (size_t quad = std::max(batch.firstQuad, layer.firstQuad); quad < end; ++quad) {
        const Rect bounds = QuadLook{.corners = &list.Vertices()[quad * 4], .clipping = &batch.clipping}.Reach();
        if (bounds.IsEmpty()) continue;
        const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(box.ToSurface(bounds.min))) - 1, window.origin);
        const glm::ivec2 high =
            glm::min(glm::ivec2(glm::ceil(box.ToSurface(bounds.max))) + 1, window.origin + window.size);
        if (high.x > low.x && high.y > low.y) covered.push_back({low, high - low});
      }
    }
    return covered;
  }

  // Whether the upload thread is handing a texture to the driver, or has one to hand. Each of its calls holds the lock
  // over the textures of every context, and a call here that needs it waits for it: as the collection opened, with its
  // pictures being handed over, the first strip of its shelf drawn at rest took 29 ms of the game's thread, as long as
  // the hand-over beside it, on 3 ms of its CPU. A list at rest leaves its strips to a frame that finds the thread
  // idle.
  bool IsHandingTextures() const { return _uploader && _uploader->IsHanding(); }

  // Has the driver build, in the frame after the first picture, what it builds on the first use of each of its paths
  // that the frames are sure to take and that cost a frame's budget then, once in each context: a clear of a part of a
  // picture (some 5-25 ms of a software driver's, against 0.2 after) and a read-back (0.6-7 ms, against 0.01). It does
  // so on a small picture of its own, let go after, and waits for it, so that no frame of a screen pays it later. Built
  // as the renderer was made, they took 35 ms before the window's first frame where the driver had none of its code
  // kept from an earlier run, and the first picture needs neither.
  void PrimeDriver() {
    // The driver keeps what it builds for them for the context's life.
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    constexpr glm::ivec2 Size{4, 4};
    GLuint texture = 0;
    GLuint framebuffer = 0;
    MakeDrawnPicture(Size, texture, framebuffer, _pictureFormat);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _gl.Enable(GL_SCISSOR_TEST);
    _gl.Scissor(0, 0, Size.x, 1);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    _gl.Disable(GL_SCISSOR_TEST);
    std::array<uint8_t, 4> texel{};
    _gl.ReadPixels(0, 0, 1, 1, ReadFormat(), GL_UNSIGNED_BYTE, texel.data());
    BindSurface();
    _gl.DeleteFramebuffers(1, &framebuffer);
    _gl.DeleteTextures(1, &texture);
    _pathsPrimed += 2;
  }

  // A picture to draw into, shown later texel for pixel of the surface. A driver that cannot draw into texels of the
  // format given gets ordinary ones, from then on.
  void MakeDrawnPicture(glm::ivec2 size, GLuint& texture, GLuint& framebuffer, GLenum format = GL_RGBA) {
    _gl.ActiveTexture(GL_TEXTURE0);
    texture = CreateTexture(format, size.x, size.y, nullptr);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _gl.GenFramebuffers(1, &framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool isComplete = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    BindSurface();
    if (isComplete || format == GL_RGBA) return;
    _gl.DeleteFramebuffers(1, &framebuffer);
    _gl.DeleteTextures(1, &texture);
    _pictureFormat = GL_RGBA;
    // The refused texels leave an error behind, which the next texture's mipmaps would be taken for.
    while (_gl.GetError() != GL_NO_ERROR) continue;
    MakeDrawnPicture(size, texture, framebuffer);
  }

  void ReleaseUnderlay() {
    if (_underlay.texture == 0) return;
    _gl.DeleteFramebuffers(1, &_underlay.framebuffer);
    _gl.DeleteTextures(1, &_underlay.texture);
    _underlay.texture = 0;
    _underlay.framebuffer = 0;
    _underlay.size = {0, 0};
    _underlay.isHeld = false;
    _underlay.stale.clear();
    DropPixels(_underlayPixels);
  }

  void MakeUnderlay(const Letterbox& box, glm::ivec2 size) {
    ReleaseUnderlay();
    if (_underlay.corners == 0) _gl.GenBuffers(1, &_underlay.corners);
    _underlay.size = size;
    MakeDrawnPicture(size, _underlay.texture, _underlay.framebuffer, _pictureFormat);

    const Rect screen = Rect::Screen();
    std::array<DrawList::Vertex, 4> corners{};
    for (int corner = 0; corner < 4; ++corner) {
      const Vec2 position(corner == 1 || corner == 2 ? screen.max.x : screen.min.x,
                          corner >= 2 ? screen.max.y : screen.min.y);
      corners[corner] = {.position = position,
                         .uv = FlippedUv(box.ToSurface(position) / Vec2(size)),
                         .color = {255, 255, 255, 255},
                         .source = 0,
                         .effect = {}};
    }
    _gl.BindBuffer(GL_ARRAY_BUFFER, _underlay.corners);
    _gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  }

  // All of it, or all around a hole that the layer's picture will fill. It lies texel for pixel over the surface, so
  // where the driver has the copy between framebuffers it is copied, which a software driver does as memory: shaded, a
  // picture of the window's size cost a software driver as much as two cleared and swapped frames.
  void DrawUnderlay(const Letterbox& box, const std::optional<SurfaceArea>& hole) {
    if (_blit && _isOnSurface) {
      CopyUnderlay(box, hole);
      return;
    }
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _underlay.texture);
    if (std::exchange(_isBlending, false)) _gl.Disable(GL_BLEND);
    Program& program = Select(PictureFeature);
    if (std::exchange(program.unit, 0) != 0) _gl.Uniform1i(program.texture, 0);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _underlay.corners);
    PointAtVertices(0);
    const auto draw = [&](Vec2 low, Vec2 high) {
      if (!SetScissor(low, high)) return;
      CountSurfaceDraw();
      _gl.DrawElements(GL_TRIANGLES, QuadIndices.size(), GL_UNSIGNED_SHORT, nullptr);
    };
    const Vec2 low = box.origin;
    const Vec2 high = box.origin + box.size;
    if (!hole) {
      draw(low, high);
    } else {
      const Vec2 holeLow(hole->origin);
      const Vec2 holeHigh(hole->origin + hole->size);
      draw(low, {high.x, holeLow.y});
      draw({low.x, holeHigh.y}, high);
      draw({low.x, holeLow.y}, {holeLow.x, holeHigh.y});
      draw({holeHigh.x, holeLow.y}, {high.x, holeHigh.y});
    }
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  }

  // The same as copies between framebuffers, within the area drawn afresh.
  void CopyUnderlay(const Letterbox& box, const std::optional<SurfaceArea>& hole) {
    glm::ivec2 low(box.origin);
    glm::ivec2 high(box.origin + box.size);
    if (_area) {
      low = glm::max(low, _area->origin);
      high = glm::min(high, _area->origin + _area->size);
    }
    std::vector<SurfaceArea> pieces;
    const auto add = [&](glm::ivec2 from, glm::ivec2 to) {
      from = glm::max(from, low);
      to = glm::min(to, high);
      if (to.x > from.x && to.y > from.y) pieces.push_back({from, to - from});
    };
    if (!hole) {
      add(low, high);
    } else {
      const glm::ivec2 holeLow = hole->origin;
      const glm::ivec2 holeHigh = hole->origin + hole->size;
      add(low, {high.x, holeLow.y});
      add({low.x, holeHigh.y}, high);
      add({low.x, holeLow.y}, {holeLow.x, holeHigh.y});
      add({holeHigh.x, holeLow.y}, {high.x, holeHigh.y});
    }
    if (pieces.empty()) return;
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.BindFramebuffer(ReadFramebuffer, _underlay.framebuffer);
    // Stored upside down, as the copy needs it to copy rows as they are.
    for (const SurfaceArea& piece : pieces) {
      const glm::ivec2 from = piece.origin;
      const glm::ivec2 to = piece.origin + piece.size;
      _blit(from.x, _underlay.size.y - from.y, to.x, _underlay.size.y - to.y, from.x + _shift.x, TargetRow(from.y),
            to.x + _shift.x, TargetRow(to.y), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    _gl.BindFramebuffer(ReadFramebuffer, _surfaceFramebuffer);
    _gl.Enable(GL_SCISSOR_TEST);
  }

  // Goes back to drawing the surface: the window's, or the picture of the frame on show while a frame draws into it.
  void BindSurface() { _gl.BindFramebuffer(GL_FRAMEBUFFER, _surfaceFramebuffer); }

  // Where frames are shown whole and the driver copies between framebuffers as memory: whether this frame, which draws
  // these parts afresh, draws them into the picture of the frame on show, which it holds from now on and copies whole
  // to the surface. A frame that draws about all of the surface anyway, such as one where a screen opens, or one of
  // another size, draws on the surface and lets the picture go.
  bool KeepsFrameOnShow(std::span<const SurfaceArea> areas, const SurfaceArea& whole) {
    const glm::ivec2 size = whole.size;
    if (!_isWholeShown || !_blit || _pictureFormat != BgraFormat || !_limits.Holds(size) || areas.front() == whole ||
        static_cast<double>(PixelsCovered(areas)) > LargestKeptShare * static_cast<double>(AreaOf(whole))) {
      ReleaseFrameOnShow();
      return false;
    }
    if (_frameOnShow.size != size) {
      ReleaseFrameOnShow();
      MakeDrawnPicture(size, _frameOnShow.texture, _frameOnShow.framebuffer, _pictureFormat);
      // A driver that refuses such a picture has none.
      if (_pictureFormat != BgraFormat) {
        _gl.DeleteFramebuffers(1, &_frameOnShow.framebuffer);
        _gl.DeleteTextures(1, &_frameOnShow.texture);
        _frameOnShow = {};
        return false;
      }
      _frameOnShow.size = size;
    }
    _frameOnShow.frameDrawn = _frame;
    _frameOnShow.drawn = _frameTime;
    _surfaceFramebuffer = _frameOnShow.framebuffer;
    _surfaceRows = size.y;
    BindSurface();
    return true;
  }

  // Copies the frame on show, drawn into its picture, to the surface, and goes back to drawing there. Stored upside
  // down, as the window's rows run, it is copied as memory.
  void CopyFrameOnShow() {
    const glm::ivec2 size = _frameOnShow.size;
    _frameOnShow.isKept = true;
    _surfaceFramebuffer = 0;
    _surfaceRows = 0;
    _gl.Disable(GL_SCISSOR_TEST);
    BindSurface();
    _gl.BindFramebuffer(ReadFramebuffer, _frameOnShow.framebuffer);
    _blit(0, size.y, size.x, 0, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    _gl.BindFramebuffer(ReadFramebuffer, 0);
    LeaveOriginAtBottom();
    ++_framesCopied;
  }

  void ReleaseFrameOnShow() {
    if (_frameOnShow.texture == 0) return;
    _gl.DeleteFramebuffers(1, &_frameOnShow.framebuffer);
    _gl.DeleteTextures(1, &_frameOnShow.texture);
    _frameOnShow = {};
  }

  // A draw or a clear on the surface, not into a kept picture.
  void CountSurfaceDraw() {
    if (_isOnSurface) ++_surfaceDraws;
  }

  // Goes back to drawing into the window once a kept picture is drawn, when the driver has drawn it. The software
  // driver's threads keep hold of every texture that a part of a frame sampled until they lay out another part in the
  // same slot, and each part takes the first slot that is free: with a part for each picture in flight at once, the
  // slots beyond the first would keep what they last sampled, deleted or not, once frames draw into the window alone.
  // With each picture drawn before the next part is sent, and the window's part before the next frame by the swap,
  // every part takes the first slot, and a deleted texture goes as the next part is laid out.
  void EndPicture() {
    ++_picturePasses;
    _gl.Finish();
    BindSurface();
  }

  // Draws quads of the list, over all of the surface or only the area given, whose pixels are drawn afresh.
  void Render(const DrawList& list, const Letterbox& box, const Quads& quads, const std::optional<SurfaceArea>& area,
              const Target& target = {}) {
    // The driver keeps some of what it builds as it first draws with a program or a state.
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    _gl.DeleteTextures(static_cast<GLsizei>(_released->size()), _released->data());
    _released->clear();

    _area = area;
    _shift = target.shift;
    // Where the frame on show is kept, the surface is drawn in its picture, upside down.
    _isOnSurface = target.flippedRows == 0;
    _flippedRows = _isOnSurface ? _surfaceRows : target.flippedRows;
    _isAhead = target.isAhead;
    // Rows beyond the surface's edges lie outside its viewport, which one as much taller, around it, takes in.
    const bool isBeyondSurface =
        area && (area->origin.y < box.origin.y || area->origin.y + area->size.y > box.origin.y + box.size.y);
    _viewportStretch = _isAhead && isBeyondSurface ? AheadStretch : 1;
    if (area) {
      _gl.Enable(GL_SCISSOR_TEST);
      ScissorPixels(area->origin, area->size);
    } else {
      _gl.Disable(GL_SCISSOR_TEST);
    }
    // The underlay, which is opaque, hides the clear wherever it lies over all that is drawn afresh.
    if (!quads.isOverUnderlay || !IsWithinScreen(area.value_or(SurfaceArea{{0, 0}, _underlay.size}), box)) {
      if (target.isTransparent) _gl.ClearColor(0, 0, 0, 0);
      CountSurfaceDraw();
      _gl.Clear(GL_COLOR_BUFFER_BIT);
      if (target.isTransparent) _gl.ClearColor(BarColor.r, BarColor.g, BarColor.b, BarColor.a);
    }
    _gl.Enable(GL_SCISSOR_TEST);
    // Upside down, a row y of the surface is drawn at row flippedRows - shift - y of the picture.
    const float height = box.size.y * static_cast<float>(_viewportStretch);
    const float bottom = box.origin.y - (height - box.size.y) / 2;
    const float viewportBottom = _flippedRows != 0 ? static_cast<float>(_flippedRows - _shift.y) - bottom - height
                                                   : bottom + static_cast<float>(_shift.y);
    _gl.Viewport(box.origin.x + _shift.x, viewportBottom, box.size.x, height);
    // Where the driver turns its origin to the top, it keeps which side of an edge through the centres of a row of
    // pixels takes the row, as the shader's turning the picture over would not.
    if (_clipControl && std::exchange(_isOriginAtTop, _flippedRows != 0) != (_flippedRows != 0)) {
      _clipControl(_flippedRows != 0 ? UpperLeftOrigin : LowerLeftOrigin, NegativeOneToOne);
    }
    // The parts of a frame draw from the same vertices.
    if (!std::exchange(_isListUploaded, true)) {
      _gl.BufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
    }
    // A quad that lies wholly outside the area drawn afresh draws nothing in it, and is passed over.
    const std::optional<Rect> within =
        area ? std::optional(Rect{box.ToScreen(Vec2(area->origin)) - Vec2(1),
                                  box.ToScreen(Vec2(area->origin + area->size)) + Vec2(1)})
             : std::nullopt;
    const auto isDrawn = [&](size_t quad) {
      if (!within) return true;
      const auto corners = list.Vertices().subspan(quad * 4, 4);
      Rect bounds{corners[0].position, corners[0].position};
      for (const DrawList::Vertex& corner : corners.subspan(1))
        bounds = Joined(bounds, {corner.position, corner.position});
      return !bounds.Intersection(*within).IsEmpty();
    };
    // A layer drawn straight over the underlay is drawn with it, in one pass over the layer's window.
    const bool isLayerOverUnderlay = quads.IsLayerOverUnderlay();
    // Within the window, what lies over it may be laid over the layer on the CPU, as its picture over the underlay.
    const bool isComposed = isLayerOverUnderlay && _area && _isOnSurface && _surfaceRows == 0 &&
                            IsComposed(list, *quads.fromPicture, box, *_area);
    // The layer's picture first, whose copies would otherwise wait for the underlay around it to be drawn.
    if (isLayerOverUnderlay) DrawLayerPicture(list, *quads.fromPicture, box, true, isComposed);
    if (quads.isOverUnderlay) {
      DrawUnderlay(box, isLayerOverUnderlay ? std::optional(_layer.window) : std::nullopt);
    }

    for (const DrawList::Batch& batch : list.Batches()) {
      const size_t end = std::min(batch.firstQuad + batch.quadCount, quads.end);
      if (end <= quads.first) continue;
      // A layer starts and ends a batch: its batches are drawn as its picture.
      if (const DrawList::Layer* layer = quads.fromPicture;
          layer && batch.firstQuad >= layer->firstQuad && batch.firstQuad < layer->endQuad) {
        if (batch.firstQuad == layer->firstQuad && !isLayerOverUnderlay) DrawLayerPicture(list, *layer, box, false);
        continue;
      }
      if (isComposed && batch.firstQuad >= quads.fromPicture->endQuad) break;
      for (int unit = 0; unit < GlyphUnit && batch.textures[unit]; ++unit) Bind(unit, *batch.textures[unit]);
      if (batch.glyphs) Bind(*batch.glyphs);
      if (batch.clipping.shape) {
        Bind(MaskUnit, *batch.clipping.shape->texture);
        SampleAsShrunk(MaskUnit, *batch.clipping.shape->texture, IsShrunk(*batch.clipping.shape, box.scale));
      }
      // Beyond a scrolled layer's window its quads are drawn only ahead, into its picture.
      const std::optional<Rect>& shown = batch.clipping.shown;
      SetScissor(shown && !_isAhead ? shown : batch.clipping.scissor, box);
      PointAtVertices(batch.firstQuad);
      // A shader that chose among all its textures for each pixel would pay for every one of them: a software driver
      // samples them all, and a graphics chip runs the branches of a pixel's neighbours too.
      for (size_t first = std::max(batch.firstQuad, quads.first); first < end;) {
        if (!isDrawn(first)) {
          ++first;
          continue;
        }
        const Run run = RunAt(list, batch, first, box.scale);
        size_t last = first + 1;
        while (last < end && isDrawn(last) && RunAt(list, batch, last, box.scale) == run) ++last;
        Use(run, batch, box.scale);
        const size_t firstIndex = (first - batch.firstQuad) * QuadIndices.size();
        CountSurfaceDraw();
        _gl.DrawElements(GL_TRIANGLES, (last - first) * QuadIndices.size(), GL_UNSIGNED_SHORT,
                         reinterpret_cast<const void*>(firstIndex * sizeof(uint16_t)));
        first = last;
      }
    }
  }

  void Show(const DrawList& list, size_t firstShown, glm::ivec2 size) {
    _shown.firstQuad = firstShown;
    _shown.vertices.assign(list.Vertices().begin(), list.Vertices().end());
    _shown.batches.assign(list.Batches().begin(), list.Batches().end());
    _shown.layers.assign(list.Layers().begin(), list.Layers().end());
    _shown.size = size;
  }

  // Of the quads from the first given up to the end given, or to the last.
  static std::vector<QuadLook> Looks(std::span<const DrawList::Vertex> vertices,
                                     std::span<const DrawList::Batch> batches, size_t firstShown,
                                     std::span<Texture* const> fresh, size_t end = SIZE_MAX) {
    std::vector<QuadLook> looks;
    for (const DrawList::Batch& batch : batches) {
      const bool isMaskFresh =
          batch.clipping.shape && std::ranges::find(fresh, batch.clipping.shape->texture) != fresh.end();
      const size_t batchEnd = std::min(batch.firstQuad + batch.quadCount, end);
      for (size_t quad = std::max(batch.firstQuad, firstShown); quad < batchEnd; ++quad) {
        QuadLook look{.corners = &vertices[quad * 4], .clipping = &batch.clipping, .isFresh = isMaskFresh};
        const float source = look.corners->source;
        if (source == DrawList::GlyphSource) {
          look.source = batch.glyphs;
        } else if (source >= 0) {
          Texture* texture = batch.textures[static_cast<size_t>(source)];
          look.source = texture;
          look.isFresh = look.isFresh || std::ranges::find(fresh, texture) != fresh.end();
        }
        looks.push_back(look);
      }
    }
    return looks;
  }

  // The part of the screen where the list, from its first quad shown, looks other than what is on show: where its
  // quads and those on show differ. Quads that both have at the start and at the end, in the same order, are passed
  // over; between them, those that differ one by one, or all if one has more than the other. The first `underlaid`
  // quads, as many in both, are compared apart from those above them: where rows of a scrolled list came or went in the
  // frame that a countdown below the dimming ticked, what lies between the two, the dimming too, has not changed.
  Changes Compare(const DrawList& list, size_t firstShown, std::span<Texture* const> fresh, size_t underlaid) const {
    const std::vector<QuadLook> now = Looks(list.Vertices(), list.Batches(), firstShown, fresh);
    const std::vector<QuadLook> before = Looks(_shown.vertices, _shown.batches, _shown.firstQuad, {});
    underlaid = std::min({underlaid, now.size(), before.size()});

    std::vector<ChangedPart> parts;
    std::vector<ChangedPart> beneath;
    size_t beneathTop = 0;
    const auto addTo = [](std::vector<ChangedPart>& into, const QuadLook& look) {
      const Rect bounds = look.Bounds().Intersection(Rect::Screen());
      if (!bounds.IsEmpty()) AddPart(into, {bounds, look.Scissor()});
    };
    const auto add = [&](const QuadLook& look) { addTo(parts, look); };
    const auto isInLayer = [&](size_t quad) {
      const auto holds = [](size_t at) {
        return [at](const DrawList::Layer& layer) { return at >= layer.firstQuad && at < layer.endQuad; };
      };
      return std::ranges::any_of(list.Layers(), holds(firstShown + quad)) ||
             std::ranges::any_of(_shown.layers, holds(_shown.firstQuad + quad));
    };
    // Those from the first given up to the ends given; gives the first that differs, or where the shorter run ends.
    const auto compare = [&](size_t first, size_t nowEnd, size_t beforeEnd) {
      const size_t shared = std::min(nowEnd, beforeEnd);
      size_t start = first;
      while (start < shared && now[start] == before[start]) ++start;
      size_t end = 0;
      while (start + end < shared && now[nowEnd - 1 - end] == before[beforeEnd - 1 - end]) ++end;
      if (nowEnd == beforeEnd) {
        for (size_t quad = start; quad < nowEnd - end; ++quad) {
          if (now[quad] == before[quad]) continue;
          const bool isBeneath = !isInLayer(quad);
          if (isBeneath) beneathTop = std::max(beneathTop, firstShown + quad);
          addTo(isBeneath ? beneath : parts, now[quad]);
          addTo(isBeneath ? beneath : parts, before[quad]);
        }
      } else {
        // A quad that came in or left between others, as a badge's arrow that shows while a countdown elsewhere
        // ticks, leaves those after it one place on, as they were: looking a little ahead finds them, and only what
        // came in or left is drawn afresh. Beyond so many looks, as where everything changed, the rest is taken as
        // changed quad by quad.
        size_t looksLeft = LooksAhead;
        const auto isAlike = [&](size_t i, size_t j) { return now[i] == before[j]; };
        size_t i = start;
        size_t j = start;
        while (i < nowEnd - end && j < beforeEnd - end) {
          if (now[i] == before[j]) {
            ++i;
            ++j;
          } else if (const auto [quadsIn, quadsOut] =
                         MatchAhead(i, nowEnd - end, j, beforeEnd - end, looksLeft, isAlike);
                     quadsIn + quadsOut > 0) {
            for (const size_t last = i + quadsIn; i < last; ++i) add(now[i]);
            for (const size_t last = j + quadsOut; j < last; ++j) add(before[j]);
          } else {
            add(now[i++]);
            add(before[j++]);
          }
        }
        for (; i < nowEnd - end; ++i) add(now[i]);
        for (; j < beforeEnd - end; ++j) add(before[j]);
      }
      return start;
    };
    const size_t startBelow = compare(0, underlaid, underlaid);
    const size_t startAbove = compare(underlaid, now.size(), before.size());
    const size_t start = startBelow < underlaid ? startBelow : startAbove;
    std::vector<ChangedPart> below;
    for (size_t quad = start; quad < underlaid; ++quad) {
      if (now[quad] == before[quad]) continue;
      for (const QuadLook* look : {&now[quad], &before[quad]}) {
        const Rect bounds = look->Bounds().Intersection(Rect::Screen());
        if (!bounds.IsEmpty()) AddPart(below, {bounds, look->Scissor()});
      }
    }
    return {std::move(parts), start, std::move(below), std::move(beneath), beneathTop};
  }

  Run RunAt(const DrawList& list, const DrawList::Batch& batch, size_t quad, float pixelScale) const {
    const auto corners = list.Vertices().subspan(quad * 4, 4);
    const DrawList::Vertex& vertex = corners[0];
    if (vertex.source == DrawList::GlyphSource) return {GlyphFeature, GlyphUnit};
    const unsigned effects = HasEffects(vertex) ? EffectsFeature : 0;
    // Light that is only added has no alpha.
    const bool isSolid = !batch.clipping.shape && std::ranges::all_of(corners, [](const DrawList::Vertex& corner) {
      return corner.color[3] == 255;
    });
    if (vertex.source == DrawList::PlainSource) {
      if (_white == 0) return {.features = effects, .isOpaque = isSolid};
      return {.features = PictureFeature | effects, .unit = WhiteUnit, .isOpaque = isSolid};
    }

    const int unit = static_cast<int>(vertex.source);
    const Texture& texture = *batch.textures[unit];
    const UploadedTexture* uploaded = FindUploaded(texture);
    const float texelsPerPixel = uploaded && uploaded->hasMipmaps ? TexelsPerPixel(corners, texture, pixelScale) : 0;
    const bool isShrunk = texelsPerPixel > ShrunkBeyond;
    return {.features = PictureFeature | effects,
            .unit = unit,
            .isOpaque = isSolid && uploaded && IsOpaqueWhereDrawn(*uploaded, corners, isShrunk ? texelsPerPixel : 0),
            .isShrunk = isShrunk};
  }

  // Greyscale or a shine band, on a quad that is not a glyph's.
  static bool HasEffects(const DrawList::Vertex& vertex) { return vertex.effect[0] != 0 || vertex.effect[2] != 0; }

  // Whether every texel that the quad samples, such as those of one sprite of an atlas, is opaque, at the levels that
  // it samples drawn at so many texels a pixel, given as none where it is not shrunk. Only an upright quad's texels are
  // looked up. A pixel whose centre lies on its edge is drawn, and sampled there.
  static bool IsOpaqueWhereDrawn(const UploadedTexture& uploaded, std::span<const DrawList::Vertex> corners,
                                 float texelsPerPixel) {
    if (uploaded.isOpaque) return true;
    if (!IsUpright(corners)) return false;
    const auto [finest, coarsest] = LevelsSampled(texelsPerPixel, uploaded.levelsLeftOut, uploaded.levelCount);
    Vec2 low = corners[0].uv;
    Vec2 high = corners[0].uv;
    for (const DrawList::Vertex& corner : corners.subspan(1)) {
      low = glm::min(low, corner.uv);
      high = glm::max(high, corner.uv);
    }
    return uploaded.opaqueBlocks.IsOpaque(low, high, finest, coarsest);
  }

  // The last quad that hides everything drawn before it, or the first quad.
  size_t FirstUncovered(const DrawList& list, float pixelScale) const {
    size_t first = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
      const Clipping& clipping = batch.clipping;
      if (clipping.shape || (clipping.scissor && clipping.scissor->Intersection(Rect::Screen()) != Rect::Screen())) {
        continue;
      }
      for (size_t quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
        // The shape first: looking up whether a picture is opaque where it is drawn costs far more, and a screen of
        // many quads has only a few that cover it.
        if (!CoversScreen(list.Vertices().subspan(quad * 4, 4))) continue;
        ++_coverLookups;
        if (RunAt(list, batch, quad, pixelScale).isOpaque) first = quad;
      }
    }
    return first;
  }

  Program& ProgramFor(unsigned features) {
    Program& program = _programs.at(features);
    if (program.name != 0) return program;
    if (_linking && std::ranges::find(_linking->features, features) != _linking->features.end()) {
      _uploader->Wait(*_linking);
      TakeLinked();
      if (program.name != 0) return program;
    }
    std::string refusal;
    const GLuint name = LinkProgram(_gl, features, &refusal);
    if (name == 0) throw std::runtime_error(fmt::format("The graphics driver refused the game's shader: {}", refusal));
    _hasLinked = true;
    ++_programsLinked;
    std::erase(_linkAhead, features);
    std::erase(_linkWhenDrawn, features);
    Adopt(program, name);
    return program;
  }

  // Looks up the uniforms of a program that has just been linked, and sets those that stay.
  void Adopt(Program& program, GLuint name) {
    program.name = name;
    const auto uniform = [&](const char* name) { return _gl.GetUniformLocation(program.name, name); };
    program.texture = uniform("uTexture");
    program.pixelScale = uniform("uPixelScale");
    program.screenToMask = uniform("uScreenToMask");
    program.maskPositions = uniform("uMaskPositions");
    program.maskUvs = uniform("uMaskUvs");
    program.glyphStretch = uniform("uGlyphStretch");
    _gl.UseProgram(program.name);
    _current = &program;
    _gl.Uniform1i(uniform("uMask"), MaskUnit);
    _gl.Uniform1i(uniform("uUnderlay"), UnderlayUnit);
    program.halfScreen = uniform("uHalfScreen");
    _gl.Uniform2f(program.halfScreen, ScreenSize.x / 2, ScreenSize.y / 2);
  }

  // The programs that went with a screen are linked again on the upload thread, without the code that their draws
  // made, which was most of their memory: a link on the game's thread after the driver's compiler has been let go takes
  // 5-10 ms of the frame that draws with it, and a screen may draw with them before it asks for any picture ahead, as a
  // popup's shine that starts once it is open. Where frames are not held, they are linked at once.
  void LinkAhead() {
    if (_uploader && !_linking && !_linkAhead.empty()) _linking = _uploader->Post(std::exchange(_linkAhead, {}));
  }

  // Has the program linked on the upload thread, where there is one, unless it is linked or on its way.
  void LinkAheadOnce(unsigned features) {
    if (!_uploader || _programs.at(features).name != 0) return;
    std::erase(_linkWhenDrawn, features);
    if (_linking && std::ranges::find(_linking->features, features) != _linking->features.end()) return;
    if (std::ranges::find(_linkAhead, features) == _linkAhead.end()) _linkAhead.push_back(features);
    LinkAhead();
  }

  // Takes the programs that the upload thread has linked. Each stays until a screen has drawn with it and gone.
  void TakeLinked() {
    // The driver builds what a context needs of a program that another context linked as it first takes it.
    [[maybe_unused]] const IgnoreDriverLeaks inDriver;
    const std::shared_ptr<ThreadLink> link = std::exchange(_linking, nullptr);
    for (size_t at = 0; at < link->features.size(); ++at) {
      const GLuint name = link->names.at(at);
      Program& program = _programs.at(link->features[at]);
      if (name == 0) continue;
      if (program.name != 0) {
        _gl.DeleteProgram(name);
        continue;
      }
      Adopt(program, name);
    }
  }

  // Makes it the current program, drawing upside down where the pass does and the driver does not.
  Program& Select(unsigned features) {
    Program& program = ProgramFor(features);
    program.frameUsed = _frame;
    program.timeUsed = _frameTime;
    program.hasDrawn = true;
    if (std::exchange(_current, &program) != &program) _gl.UseProgram(program.name);
    const bool isFlipped = _flippedRows != 0 && !_clipControl;
    const float halfHeight = (isFlipped ? -ScreenSize.y : ScreenSize.y) / 2 * static_cast<float>(_viewportStretch);
    if (std::exchange(program.halfHeight, halfHeight) != halfHeight) {
      _gl.Uniform2f(program.halfScreen, ScreenSize.x / 2, halfHeight);
    }
    return program;
  }

  void Use(const Run& run, const DrawList::Batch& batch, float pixelScale) {
    const std::optional<ShapeMask>& mask = batch.clipping.shape;
    // Greyscale and shine are rare, and each way of drawing them that a screen first needs costs the driver code of its
    // own for the session, so they are drawn one way only: blended, which leaves an opaque texel as it is, and leaning
    // their sampling (below).
    const bool hasEffects = (run.features & EffectsFeature) != 0;
    const bool isBlended = !run.isOpaque || hasEffects;
    if (std::exchange(_isBlending, isBlended) != isBlended) isBlended ? _gl.Enable(GL_BLEND) : _gl.Disable(GL_BLEND);
    unsigned features = run.features | (mask ? MaskedFeature : 0);
    if (run.unit == WhiteUnit) {
      // White leaves the colour as it is, sampled with or without the leaning.
      if (hasEffects) features |= ShrunkFeature;
    } else if ((run.features & PictureFeature) != 0) {
      Texture& texture = *batch.textures[run.unit];
      // A texture samples its mipmaps for both uses or neither, and the mask's leaning keeps a mask that is not
      // drawn smaller to its picture alone.
      const bool isShrunk = run.isShrunk || (mask && mask->texture == &texture && IsShrunk(*mask, pixelScale));
      // A picture with effects leans its sampling of the mipmaps whether it is drawn smaller or not, in one program for
      // both: drawn at up to ShrunkBeyond texels a pixel, the leaning samples its picture alone, as if it had none.
      SampleAsShrunk(run.unit, texture, isShrunk || (hasEffects && !mask));
      if ((isShrunk && HasMipmaps(texture)) || hasEffects) features |= ShrunkFeature;
    }
    if (mask && IsSampledAsShrunk(*mask->texture)) features |= MaskShrunkFeature;
    Program& program = Select(features);
    if (run.unit >= 0 && std::exchange(program.unit, run.unit) != run.unit) _gl.Uniform1i(program.texture, run.unit);
    if ((run.features & GlyphFeature) != 0) {
      if (std::exchange(program.scale, pixelScale) != pixelScale) _gl.Uniform1f(program.pixelScale, pixelScale);
      const float stretch = static_cast<float>(GlyphPage::Side) / static_cast<float>(_pages.at(batch.glyphs).rows);
      if (std::exchange(program.stretch, stretch) != stretch) _gl.Uniform1f(program.glyphStretch, stretch);
    }
    if (!mask) return;
    _gl.Uniform2fv(program.screenToMask, mask->screenToLocal.size(), &mask->screenToLocal[0].x);
    _gl.Uniform2fv(program.maskPositions, mask->slices.positions.size(), &mask->slices.positions[0].x);
    _gl.Uniform2fv(program.maskUvs, mask->slices.uvs.size(), &mask->slices.uvs[0].x);
  }

  // Both buffers stay bound for good.
  void CreateBuffers() {
    std::vector<uint16_t> indices;
    for (size_t quad = 0; quad < DrawList::QuadsPerBatch; ++quad) {
      for (const int corner : QuadIndices) indices.push_back(quad * 4 + corner);
    }
    std::array<GLuint, 2> buffers{};
    _gl.GenBuffers(buffers.size(), buffers.data());
    _vertexBuffer = buffers[0];
    _indexBuffer = buffers[1];
    _gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
  }

  void PointAtVertices(size_t firstQuad) {
    using Vertex = DrawList::Vertex;
    const auto point = [&](Attribute attribute, int count, GLenum type, size_t field) {
      _gl.VertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                              reinterpret_cast<const void*>(firstQuad * 4 * sizeof(Vertex) + field));
    };
    point(PositionAttribute, 2, GL_FLOAT, offsetof(Vertex, position));
    point(UvAttribute, 2, GL_FLOAT, offsetof(Vertex, uv));
    point(ColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    point(EffectAttribute, 4, GL_FLOAT, offsetof(Vertex, source));
  }

  // Leaves it bound to the active unit. `levels` counts the picture and the levels that are to follow it.
  GLuint CreateTexture(GLenum format, int width, int height, const uint8_t* texels, size_t levels = 1) {
    GLuint name = 0;
    _gl.GenTextures(1, &name);
    _gl.BindTexture(GL_TEXTURE_2D, name);
    ExpectLevels(_gl, levels);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, texels);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
  }

  // Plain colour is drawn by the pictures' program sampling white: a program of its own would cost the driver a
  // megabyte or two for the rest of the session, which a tutorial's or a sheet's first dimming would pay. The texture's
  // sides and levels are those of the town's pictures, which the driver has already compiled that program's sampling
  // for.
  void CreateWhite() {
    GLint units = 0;
    _gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    if (units <= WhiteUnit) return;
    const std::array<uint8_t, 2 * 2 * 4> white = [] {
      std::array<uint8_t, 2 * 2 * 4> texels{};
      texels.fill(0xFF);
      return texels;
    }();
    _gl.ActiveTexture(GL_TEXTURE0 + WhiteUnit);
    _white = CreateTexture(GL_RGBA, 2, 2, white.data(), 2);
    _gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    _gl.ActiveTexture(GL_TEXTURE0);
  }

  // Whether the mask is drawn smaller than its texture, and so sampled from its mipmaps.
  static bool IsShrunk(const ShapeMask& mask, float pixelScale) {
    return TexelsPerPixel(mask, pixelScale) > ShrunkBeyond;
  }

  bool IsSampledAsShrunk(const Texture& texture) const {
    const UploadedTexture* uploaded = FindUploaded(texture);
    return uploaded && uploaded->hasMipmaps && uploaded->isSampledAsShrunk;
  }

  bool HasMipmaps(const Texture& texture) const {
    const UploadedTexture* uploaded = FindUploaded(texture);
    return uploaded && uploaded->hasMipmaps;
  }

  const UploadedTexture* FindUploaded(const Texture& texture) const {
    const auto* uploaded = static_cast<const UploadedTexture*>(texture.uploaded.get());
    return uploaded && uploaded->released == _released ? uploaded : nullptr;
  }

  // Uploads what the list draws and gives its first quad that is not hidden. Until a texture is uploaded it is not
  // known to be opaque, and what an opaque one hides, such as the scenes being built below the splash, need not be
  // decoded at all: so the pictures of full-screen quads, and what is drawn over the last of them, come first.
  size_t UploadShownTextures(const DrawList& list, float pixelScale) {
    UploadNewTextures(FirstToUpload(list));
    const size_t firstShown = FirstUncovered(list, pixelScale);
    std::vector<Texture*> shown;
    AddDrawnFrom(shown, list, firstShown);
    UploadNewTextures(shown);
    return firstShown;
  }

  // Those not yet uploaded of full-screen quads and of what is drawn over the last of them, which tell what the rest of
  // the list draws at all.
  std::vector<Texture*> FirstToUpload(const DrawList& list) const {
    std::vector<Texture*> first;
    size_t lastCovering = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
      for (size_t quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
        const auto corners = list.Vertices().subspan(quad * 4, 4);
        const float source = corners[0].source;
        if (source >= 0 && source < GlyphUnit && CoversScreen(corners)) {
          AddNew(first, batch.textures[static_cast<size_t>(source)]);
          lastCovering = quad;
        }
      }
    }
    AddDrawnFrom(first, list, lastCovering);
    return first;
  }

  // Whether the frame is held (HoldFramesForTextures) for what UploadShownTextures would decode or hand over whole: the
  // textures that tell what the list draws first, and then, once they are in, the rest that it shows. A frame drawn
  // whole, as the first is, or once the window lost what it showed, is never held; nor is one once frames have been
  // held for the longest hold. `fresh` are the textures that the list draws and that are not uploaded. One handed over
  // without its finest levels that the list draws larger holds the frame too, until they are back.
  bool HoldsForTextures(const DrawList& list, glm::ivec2 size, bool isWhole, std::span<Texture* const> fresh) {
    KeepHeldForOnTheirWay();
    const auto now = _holdJudgedAt;
    const bool mayHold = _longestHold && _uploader && !isWhole && (!_heldSince || now - *_heldSince < *_longestHold);
    bool isReady = !mayHold || AreInOrOnTheirWay(FirstToUpload(list));
    if (mayHold && isReady) {
      const float pixelScale = Letterbox(Vec2(size)).scale;
      const size_t firstShown = FirstUncovered(list, pixelScale);
      std::vector<Texture*> shown;
      if (!fresh.empty()) AddDrawnFrom(shown, list, firstShown);
      isReady = AreInOrOnTheirWay(shown) && AreInOrOnTheirWay(DrawnFinerThanHeld(list, pixelScale, firstShown));
    }
    // A text that waits for its glyphs holds the frame as a picture not yet in does, and so does a list that draws
    // with a program being linked again.
    if (mayHold && list.WaitsForGlyphs()) isReady = false;
    if (mayHold && !AreGlyphPagesIn(list)) isReady = false;
    if (_uploader && IsLinkingForTheList(list) && mayHold) isReady = false;
    _isHolding = !isReady;
    if (!_isHolding) {
      _heldSince.reset();
    } else if (!_heldSince) {
      _heldSince = now;
    }
    return _isHolding;
  }

  // Begins the frame's turn at the driver (Uploader::BeginFrame), or holds the frame (HoldFramesForTextures) while the
  // upload thread makes room for a level, within the longest hold, as one held for its textures: never one drawn
  // whole. Gives whether the frame goes on.
  bool BeginTurn(bool isWhole) {
    if (!_uploader) return true;
    const auto now = _holdJudgedAt;
    const bool mayHold = _longestHold && !isWhole && (!_heldSince || now - *_heldSince < *_longestHold);
    if (_uploader->BeginFrame(mayHold)) return true;
    _isHolding = true;
    if (!_heldSince) _heldSince = now;
    return false;
  }

  void EndTurn() {
    if (_uploader) _uploader->EndFrame();
  }

  // Whether the frame is held (HoldFramesForTextures) while the pass drawn ahead is still being drawn, within the
  // longest hold, as one held for its textures: never one drawn whole.
  bool HoldsForTheAhead(bool isWhole) {
    if (!_longestHold || isWhole || !IsAheadRunning()) return false;
    const auto now = _holdJudgedAt;
    if (_heldSince && now - *_heldSince >= *_longestHold) return false;
    _isHolding = true;
    if (!_heldSince) _heldSince = now;
    return true;
  }

  // Whether each texture is in the driver, or can be handed over whole at once; each that is not goes on decoding on a
  // thread of its own, or is started there, and then on to the upload thread, side by side with the others, as a
  // picture gate has them (UploadAhead).
  bool AreInOrOnTheirWay(std::span<Texture* const> textures) {
    bool areIn = true;
    for (Texture* texture : textures) {
      const std::shared_ptr<Texture> shared = texture->weak_from_this().lock();
      // One that no shared pointer holds can only be handed over as it is drawn.
      if (!shared) continue;
      if (std::ranges::find(_parts, texture, &PartUpload::Target) == _parts.end()) texture->DecodeAhead();
      if (UploadAhead(shared, _frame)) continue;
      areIn = false;
      if (std::ranges::find_if(_heldFor, [&](const auto& weak) { return weak.lock() == shared; }) == _heldFor.end()) {
        _heldFor.push_back(shared);
      }
    }
    return areIn;
  }

  // What a held frame started on its way to the driver goes on there, though the lists after it no longer draw it,
  // rather than hold its pixels; it is then given back as any that no list draws.
  void KeepHeldForOnTheirWay() {
    std::erase_if(_heldFor, [this](const std::weak_ptr<Texture>& weak) {
      const std::shared_ptr<Texture> texture = weak.lock();
      if (!texture || FindUploaded(*texture)) return true;
      if (texture->IsDecodingAhead()) return false;
      const bool isOnItsWay =
          texture->IsReadyAhead() || std::ranges::find(_parts, texture.get(), &PartUpload::Target) != _parts.end();
      return !isOnItsWay || UploadAhead(texture, _frame);
    });
  }

  // The textures that a scroll may bring in soon are decoded on threads of their own and handed to the driver as those
  // that a screen asks for ahead are, a little each frame or on the upload thread, so that the frame of a drag that
  // brings their quads in decodes and uploads none of them: a page of a cell's art lying just beyond the shop's list
  // took that frame 23 ms. One already handed over, if without its finest levels, is left as it is. What was decoded
  // for one that the scroll took away again before it could be handed over is let go, or handed over if it was on
  // its way.
  void UploadComing(const DrawList& list) {
    std::erase_if(_comingDecoded, [&](const std::weak_ptr<Texture>& weak) {
      const std::shared_ptr<Texture> texture = weak.lock();
      if (!texture) return true;
      if (std::ranges::find(list.Coming(), texture.get()) != list.Coming().end()) return false;
      // One on its way to the driver goes on there, rather than hold its pixels, and is then given back as any that
      // no list draws.
      if (std::ranges::find(_parts, texture.get(), &PartUpload::Target) != _parts.end()) {
        return UploadAhead(texture, _frame);
      }
      if (texture->IsDecodingAhead()) return false;
      Drop(std::move(texture->ForgetAhead().bitmaps));
      return true;
    });
    for (Texture* texture : list.Coming()) {
      if (FindUploaded(*texture)) continue;
      const std::shared_ptr<Texture> shared = texture->weak_from_this().lock();
      if (!shared) continue;
      if (std::ranges::find(_parts, texture, &PartUpload::Target) == _parts.end() && !texture->IsReadyAhead() &&
          !texture->IsDecodingAhead()) {
        texture->DecodeAhead();
        if (std::ranges::find_if(_comingDecoded, [&](const auto& weak) { return weak.lock() == shared; }) ==
            _comingDecoded.end()) {
          _comingDecoded.push_back(shared);
        }
      }
      UploadAhead(shared, _frame);
    }
  }

  // Those not yet uploaded that the quads from this one on draw with.
  void AddDrawnFrom(std::vector<Texture*>& textures, const DrawList& list, size_t quad) const {
    for (const DrawList::Batch& batch : list.Batches()) {
      const size_t end = batch.firstQuad + batch.quadCount;
      if (end <= quad) continue;
      for (size_t drawn = std::max(batch.firstQuad, quad); drawn < end; ++drawn) {
        const float source = list.Vertices()[drawn * 4].source;
        if (source >= 0 && source < GlyphUnit) AddNew(textures, batch.textures[static_cast<size_t>(source)]);
      }
      if (batch.clipping.shape) AddNew(textures, batch.clipping.shape->texture);
    }
  }

  void AddNew(std::vector<Texture*>& textures, Texture* texture) const {
    if (texture && !FindUploaded(*texture) && std::ranges::find(textures, texture) == textures.end()) {
      textures.push_back(texture);
    }
  }

  // The first screen shows several new textures at once, and a popup or a level may too: they are decoded side by
  // side, and each is uploaded whole before anything is drawn with it.
  void UploadNewTextures(std::span<Texture* const> shown) {
    std::vector<Texture*> textures;
    for (Texture* texture : shown) {
      if (!FinishUploadAhead(*texture)) textures.push_back(texture);
    }
    for (size_t first = 0; first < textures.size(); first += DecodedAtOnce) {
      const auto group = std::span(textures).subspan(first, std::min(DecodedAtOnce, textures.size() - first));
      // Where no thread can be had, a decoding is deferred to its get().
      std::vector<std::future<TextureLevels>> others;
      for (Texture* texture : group.subspan(1)) {
        others.push_back(std::async(std::launch::async | std::launch::deferred, &Texture::DecodeLevels, texture));
      }
      Upload(*group[0], LevelsOrBlank([&] { return group[0]->DecodeLevels(); }));
      for (size_t index = 0; index < others.size(); ++index) {
        Upload(*group[index + 1], LevelsOrBlank([&] { return others[index].get(); }));
      }
    }
  }

  // Gives the driver each texture that the list draws at the detail that it is drawn at. A texture that every frame
  // has drawn so small that it samples none of its finest levels, such as the town's icons, is decoded again on a
  // thread and handed over without them (a quarter of its texels for each level left out) once ThinAfter has passed;
  // what is drawn stays the same to the pixel, since the same levels are sampled. A texture that a frame draws larger
  // gets them back before that frame draws, decoded in it unless a screen that was about to show it asked for it
  // ahead. A capture is no frame: it only brings back what it needs.
  void MatchDetail(const DrawList& list, float pixelScale, size_t firstShown, bool isFrame) {
    Measure(list, pixelScale, firstShown);
    const auto now = std::chrono::steady_clock::now();
    for (Texture* texture : _measured) {
      auto* uploaded = static_cast<UploadedTexture*>(texture->uploaded.get());
      const int unsampled = LevelsUnsampled(uploaded->leastTexelsPerPixel, uploaded->levelCount);
      if (const auto part = std::ranges::find(_parts, texture, &PartUpload::Target);
          part != _parts.end() && part->uploaded->levelsLeftOut > 0) {
        // Drawn larger than the thinned copy on its way would sample, it keeps the copy that it has.
        unsampled < part->uploaded->levelsLeftOut ? CancelThinning(*texture) : FinishThinning(*texture);
        continue;
      }
      if (unsampled < uploaded->levelsLeftOut) {
        const int returns = uploaded->returns + 1;
        if (!FinishUploadAhead(*texture)) Upload(*texture, LevelsOrBlank([&] { return texture->DecodeLevels(); }));
        static_cast<UploadedTexture*>(texture->uploaded.get())->returns = returns;
        continue;
      }
      if (!isFrame) continue;
      const int spared = LevelsUnsampled(uploaded->leastTexelsPerPixel / ThinningHeadroom, uploaded->levelCount);
      if (spared != uploaded->levelsSpared) {
        uploaded->levelsSpared = spared;
        uploaded->sparedSince = now;
      }
      const auto wait = _thinAfter * (1 << std::min(uploaded->returns, MostThinningWaitDoublings));
      if (spared > uploaded->levelsLeftOut && now - uploaded->sparedSince >= wait &&
          std::ranges::find(_parts, texture, &PartUpload::Target) == _parts.end()) {
        Thin(*texture, *uploaded, spared);
      } else {
        // Drawn larger meanwhile: what was decoded for it is not held.
        ForgetThinning(*uploaded);
      }
    }
  }

  // Those of the list's textures handed over without their finest levels that it draws larger than those that they
  // have sample: they get them back before the frame draws (MatchDetail).
  std::vector<Texture*> DrawnFinerThanHeld(const DrawList& list, float pixelScale, size_t firstShown) {
    Measure(list, pixelScale, firstShown);
    std::vector<Texture*> finer;
    for (Texture* texture : _measured) {
      const auto& uploaded = *static_cast<const UploadedTexture*>(texture->uploaded.get());
      if (LevelsUnsampled(uploaded.leastTexelsPerPixel, uploaded.levelCount) < uploaded.levelsLeftOut) {
        finer.push_back(texture);
      }
    }
    return finer;
  }

  // How finely the list samples each texture that it draws from this quad on that has its mipmaps, the least texels a
  // pixel of each in `_measured`.
  void Measure(const DrawList& list, float pixelScale, size_t firstShown) {
    _measured.clear();
    ++_measurement;
    const auto measure = [&](Texture* texture, float texelsPerPixel) {
      auto* uploaded = texture ? static_cast<UploadedTexture*>(texture->uploaded.get()) : nullptr;
      if (!uploaded || uploaded->released != _released || !uploaded->hasMipmaps) return;
      if (std::exchange(uploaded->measurement, _measurement) != _measurement) {
        uploaded->leastTexelsPerPixel = texelsPerPixel;
        _measured.push_back(texture);
      } else {
        uploaded->leastTexelsPerPixel = std::min(uploaded->leastTexelsPerPixel, texelsPerPixel);
      }
    };
    for (const DrawList::Batch& batch : list.Batches()) {
      // A mask is always sampled at its finest.
      if (batch.clipping.shape) measure(batch.clipping.shape->texture, 0);
      for (size_t quad = std::max(batch.firstQuad, firstShown); quad < batch.firstQuad + batch.quadCount; ++quad) {
        const auto corners = list.Vertices().subspan(quad * 4, 4);
        const float source = corners[0].source;
        if (source < 0 || source >= GlyphUnit) continue;
        Texture* texture = batch.textures[static_cast<size_t>(source)];
        if (!texture || !FindUploaded(*texture)) continue;
        // The driver judges a tilted quad's span along the screen's axes, which may be up to a square root of two
        // shorter than along its edges.
        const float texelsPerPixel = TexelsPerPixel(corners, *texture, pixelScale);
        measure(texture, IsUpright(corners) ? texelsPerPixel : texelsPerPixel / std::numbers::sqrt2_v<float>);
      }
    }
  }

  // Decodes the texture again, on a thread of its own, and once that is done hands it to the driver without its
  // finest levels.
  void Thin(Texture& texture, UploadedTexture& uploaded, int leftOut) {
    if (!std::exchange(uploaded.isBeingThinned, true)) {
      texture.DecodeAhead();
      return;
    }
    if (!texture.IsReadyAhead()) return;
    TextureLevels levels = LevelsOrBlank([&] { return texture.DecodeLevels(); });
    // A damaged file, or one that changed meanwhile, stays as it is.
    if (static_cast<int>(levels.bitmaps.size()) != uploaded.levelCount) return;
    const int returns = uploaded.returns;
    const int levelCount = uploaded.levelCount;
    const auto finest = levels.bitmaps.begin() + leftOut;
    Drop(std::vector(std::make_move_iterator(levels.bitmaps.begin()), std::make_move_iterator(finest)));
    levels.bitmaps.erase(levels.bitmaps.begin(), finest);
    const auto asThinned = [&](UploadedTexture& thinned) {
      thinned.levelCount = levelCount;
      thinned.levelsLeftOut = leftOut;
      thinned.levelsSpared = leftOut;
      thinned.returns = returns;
    };
    // Where there is an upload thread, it hands the levels over: a page of 2048 x 2048 without its finest level took
    // the frame some 14 ms. The copy with them is drawn meanwhile, and the thinned one from the first frame after.
    const std::shared_ptr<Texture> shared = texture.weak_from_this().lock();
    if (_uploader && shared) {
      uploaded.isBeingThinned = false;
      PartUpload& part = _parts.emplace_back(BeginUpload(texture, std::move(levels), /*isWhole=*/false));
      part.texture = shared;
      asThinned(*part.uploaded);
      part.onThread = _uploader->Post(std::move(part.levels), part.texture);
      return;
    }
    Upload(texture, std::move(levels));
    asThinned(*static_cast<UploadedTexture*>(texture.uploaded.get()));
    // What the driver and the decoding freed may go back to the system.
    _hasGivenBack = true;
  }

  // Takes the thinned copy of a texture back from the upload thread once that is done with it (Thin).
  void FinishThinning(Texture& texture) {
    const auto part = std::ranges::find(_parts, &texture, &PartUpload::Target);
    if (part == _parts.end() || part->uploaded->levelsLeftOut == 0) return;
    if (part->onThread && !TakeFromThread(*part, /*isWaited=*/false)) return;
    size_t unlimited = std::numeric_limits<size_t>::max();
    if (!ContinueUpload(*part, unlimited)) return;
    FinishUpload(texture, *part);
    Drop(std::move(part->levels.bitmaps));
    _parts.erase(part);
    _hasGivenBack = true;
  }

  // An upload ahead whose texture has gone, or that nothing has asked for since as long as a texture that no list
  // draws is kept, as for a screen that was dismissed while its pictures were on their way, is given up at once: its
  // copy in the driver, a page of up to 22 MB however far it got, and its decoded pixels, which otherwise stayed until
  // some later frame asked ahead for a texture. A thinned copy on its way goes with the copy that it would replace.
  void GiveUpUnasked(std::chrono::steady_clock::time_point now) {
    std::erase_if(_parts, [this, now](PartUpload& part) {
      if (!part.texture.expired()) {
        const int64_t frames = _frame - part.frameAsked;
        if (part.uploaded->levelsLeftOut > 0 || frames < 2 ||
            (frames <= UnlistedFrames && now - part.timeAsked < _unlistedTime))
          return false;
      }
      GiveUp(part);
      return true;
    });
  }

  // The copy of a texture that is being given back goes with any upload of it still on its way.
  void GiveUpUpload(Texture& texture) {
    const auto part = std::ranges::find(_parts, &texture, &PartUpload::Target);
    if (part == _parts.end()) return;
    GiveUp(*part);
    _parts.erase(part);
  }

  void GiveUp(PartUpload& part) {
    CancelOnThread(part);
    _gl.DeleteTextures(1, &part.uploaded->name);
    part.uploaded->name = 0;
    part.uploaded->released.reset();
    Drop(std::move(part.levels.bitmaps));
    _hasGivenBack = true;
  }

  // A thinned copy still on its way to the driver is given up for the copy with every level that is in.
  void CancelThinning(Texture& texture) {
    const auto part = std::ranges::find(_parts, &texture, &PartUpload::Target);
    if (part == _parts.end() || part->uploaded->levelsLeftOut == 0) return;
    CancelOnThread(*part);
    Drop(std::move(part->levels.bitmaps));
    _parts.erase(part);
  }

  // Gives up decoding the texture again for thinning, and what that decoded; false while the decoding is under way, to
  // be asked again in a later frame: one given up then would stay with the texture, which a sprite may hold for the
  // session after its screen has gone.
  bool ForgetThinning(UploadedTexture& uploaded) {
    if (!uploaded.isBeingThinned) return true;
    if (uploaded.texture.IsDecodingAhead()) return false;
    uploaded.isBeingThinned = false;
    Drop(uploaded.texture.ForgetAhead().bitmaps);
    return true;
  }

  // Holds decoded pixels that are done with, those the driver was given and those a thinning left out, for
  // TakeDroppedPixels, until the next frame: freeing a picture of some megabytes with its mipmaps, which the system
  // unmaps, takes half a millisecond and more, two for a page of 2048 x 2048.
  void Drop(std::vector<Bitmap> bitmaps) {
    if (_dropped.empty()) _droppedFrame = _frame;
    std::ranges::move(bitmaps, std::back_inserter(_dropped));
  }

  // Pixels read back from the driver, as a list's picture and the picture below it are, go the same way, their storage
  // with them: freeing a list's picture read back, some megabytes, took up to 0.7 ms of the frame in which its screen
  // went.
  void DropPixels(std::vector<uint8_t>& pixels) {
    if (pixels.capacity() == 0) return;
    const int width = static_cast<int>(pixels.size() / Bitmap::BytesPerPixel);
    std::vector<Bitmap> dropped;
    dropped.push_back({.width = width, .height = width > 0 ? 1 : 0, .pixels = std::exchange(pixels, {})});
    Drop(std::move(dropped));
  }

  // Counts the frame, and deletes the textures that no list of the last UnlistedFrames drew, once any decoding for
  // their thinning has ended.
  void DeleteUnlisted(const DrawList& list) {
    // Nothing took what an earlier frame dropped.
    if (_droppedFrame < _frame) _dropped.clear();
    ++_frame;
    const auto now = std::chrono::steady_clock::now();
    _frameTime = now;
    if (_linking && _uploader->IsDone(*_linking)) TakeLinked();
    GiveUpUnasked(now);
    const auto listed = [this, now](Texture* texture) {
      if (!texture || !texture->uploaded) return;
      auto& uploaded = *static_cast<UploadedTexture*>(texture->uploaded.get());
      uploaded.frameListed = _frame;
      uploaded.timeListed = now;
    };
    for (const DrawList::Batch& batch : list.Batches()) {
      std::ranges::for_each(batch.textures, listed);
      if (batch.clipping.shape) listed(batch.clipping.shape->texture);
    }
    // What a scroll may bring in soon is kept too.
    std::ranges::for_each(list.Coming(), listed);
    bool isScreenGone = false;
    std::erase_if(_uploads, [this, now, &isScreenGone](const std::weak_ptr<UploadedTexture>& weak) {
      const std::shared_ptr<UploadedTexture> uploaded = weak.lock();
      const auto isListedLately = [&] {
        const int64_t frames = _frame - uploaded->frameListed;
        return frames < 2 || (frames <= UnlistedFrames && now - uploaded->timeListed < _unlistedTime);
      };
      if (uploaded && (isListedLately() || !ForgetThinning(*uploaded))) return false;
      if (uploaded) {
        if (uploaded->texture.uploaded == uploaded) GiveUpUpload(uploaded->texture);
        _gl.DeleteTextures(1, &uploaded->name);
        uploaded->released.reset();
        // The record goes with the copy, the map of its opaque blocks with it: a texture that outlives its screen, as
        // an atlas's page that the asset store still knows, holds nothing of a copy that is no more.
        if (uploaded->texture.uploaded == uploaded) uploaded->texture.uploaded.reset();
        _hasGivenBack = isScreenGone = true;
      }
      return true;
    });
    // A page that the fonts have let go, as with the glyphs of a language no longer chosen, is drawn no more. Its
    // texture goes in a frame after the one that found it let go of, and one page a frame: deleting the pages of a
    // language's glyphs, some megabytes each in a software driver, took the frame that showed the way back from it.
    bool hasDeletedPage = false;
    for (auto entry = _pages.begin(); entry != _pages.end();) {
      UploadedPage& uploaded = entry->second;
      if (entry->first->IsRetired() && !uploaded.retiredIn) uploaded.retiredIn = _frame;
      if (!uploaded.retiredIn || hasDeletedPage || *uploaded.retiredIn == _frame) {
        ++entry;
        continue;
      }
      _gl.DeleteTextures(1, &uploaded.name);
      _hasGivenBack = hasDeletedPage = true;
      entry = _pages.erase(entry);
    }
    std::erase_if(_glyphsOnThread, [this](const auto& entry) {
      if (!entry.first->IsRetired()) return false;
      if (const GLuint name = _uploader->Withdraw(*entry.second)) _gl.DeleteTextures(1, &name);
      return true;
    });
    if (isScreenGone) DeleteScreensPrograms(list, now);
    // A screen has gone, and what the driver keeps for compiling programs goes with it, some megabytes in software.
    // By then few programs are left that no screen has needed, and linking one builds that again in 5-10 ms; with an
    // upload thread, those that went with the screen are linked again there (LinkAhead).
    if (isScreenGone && _releaseCompiler && std::exchange(_hasLinked, false)) _releaseCompiler();
    LinkAhead();
  }

  // A software driver keeps a megabyte or so for each program, and its code for each way that the program has drawn,
  // until the program is deleted. The programs that lay a list over the picture below, as the shop's does, and that
  // grey or shine pictures, as the season's road does, go with the textures of the screen that last drew with them, by
  // the same rule, unless the list still has something to draw with them. The driver gives their memory back; linking
  // one again, from its cache of compiled shaders, takes a few milliseconds, as its first link did, and a frame's draw
  // with it half a millisecond more. The others, which the town draws with, stay: a popup over the town redraws only
  // around itself, and would let go a program that the town comes back to.
  void DeleteScreensPrograms(const DrawList& list, std::chrono::steady_clock::time_point now) {
    const bool hasEffects = DrawsEffects(list);
    for (unsigned features = 0; features < ProgramCount; ++features) {
      Program& program = _programs.at(features);
      const bool isScreens = ((features & EffectsFeature) != 0 && !hasEffects) ||
                             ((features & UnderlaidFeature) != 0 && _underlay.texture == 0);
      // One linked ahead that nothing has drawn with holds little.
      if (program.name == 0 || !isScreens || !program.hasDrawn) continue;
      const int64_t frames = _frame - program.frameUsed;
      if (frames < 2 || (frames <= UnlistedFrames && now - program.timeUsed < _unlistedTime)) continue;
      _gl.DeleteProgram(program.name);
      if (_current == &program) _current = nullptr;
      program = {};
      if (!_uploader) continue;
      // Where frames are held, one is linked again only once a frame draws with it, which is held meanwhile
      // (IsLinkingForTheList), or, for laying a list over the picture below, as a list's picture is made ahead of
      // that: linked at once, the driver held it again for the rest of the session.
      const bool isWhenDrawn = HoldsFrames() && ((features & EffectsFeature) != 0 || _isDrawnAhead);
      std::vector<unsigned>& again = isWhenDrawn ? _linkWhenDrawn : _linkAhead;
      if (std::ranges::find(again, features) == again.end()) again.push_back(features);
    }
  }

  // Whether a quad of the list, other than a glyph, is greyed or shines.
  static bool DrawsEffects(const DrawList& list) {
    const std::span<const DrawList::Vertex> vertices = list.Vertices();
    for (size_t quad = 0; quad < vertices.size() / 4; ++quad) {
      const DrawList::Vertex& vertex = vertices[quad * 4];
      if (vertex.source != DrawList::GlyphSource && HasEffects(vertex)) return true;
    }
    return false;
  }

  // Has the programs that went with a screen and grey or shine linked again on the upload thread once the list draws
  // with effects, and gives whether any of them is still on its way there: a frame that drew with one would link it on
  // the game's thread, some milliseconds of a software driver's, or wait for the upload thread. The one that lays a
  // list over the picture below is linked as such a list's picture is made, a frame ahead of its use.
  bool IsLinkingForTheList(const DrawList& list) {
    const auto isEffects = [](unsigned features) { return (features & EffectsFeature) != 0; };
    const bool isDue = std::ranges::any_of(_linkWhenDrawn, isEffects) || std::ranges::any_of(_linkAhead, isEffects) ||
                       (_linking && std::ranges::any_of(_linking->features, isEffects));
    if (!isDue || !DrawsEffects(list)) return false;
    for (const unsigned features : _linkWhenDrawn) {
      if (isEffects(features) && std::ranges::find(_linkAhead, features) == _linkAhead.end()) {
        _linkAhead.push_back(features);
      }
    }
    std::erase_if(_linkWhenDrawn, isEffects);
    LinkAhead();
    return true;
  }

  // Leaves it bound to the active unit.
  void Upload(Texture& texture, TextureLevels levels) {
    PartUpload whole = BeginUpload(texture, std::move(levels), /*isWhole=*/true);
    FinishUpload(texture, whole);
    Drop(std::move(whole.levels.bitmaps));
  }

  // Makes the driver's texture. Uploaded whole, it has all its levels with their texels; in parts, each level is made
  // as its first rows go in.
  PartUpload BeginUpload(Texture& texture, TextureLevels levels, bool isWhole) {
    PartUpload part{.uploaded = std::make_shared<UploadedTexture>(texture), .levels = std::move(levels)};
    UploadedTexture& uploaded = *part.uploaded;
    uploaded.released = _released;
    uploaded.isOpaque = part.levels.isOpaque;
    uploaded.opaqueBlocks = std::move(part.levels.opaqueBlocks);
    uploaded.levelCount = static_cast<int>(part.levels.bitmaps.size());
    uploaded.sparedSince = std::chrono::steady_clock::now();
    if (!isWhole) return part;
    for (const Bitmap& bitmap : part.levels.bitmaps) MakeLevel(part, bitmap.pixels.data());
    part.level = part.levels.bitmaps.size();
    return part;
  }

  // Leaves the texture bound to the active unit.
  void MakeLevel(PartUpload& part, const uint8_t* texels) {
    const std::vector<Bitmap>& bitmaps = part.levels.bitmaps;
    const Bitmap& bitmap = bitmaps[part.levelsMade];
    if (part.levelsMade == 0) {
      part.uploaded->name = CreateTexture(GL_RGBA, bitmap.width, bitmap.height, texels, bitmaps.size());
    } else {
      _gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(part.levelsMade), GL_RGBA, bitmap.width, bitmap.height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    // Old devices take mipmaps only for sides that are powers of two.
    if (++part.levelsMade == bitmaps.size())
      part.uploaded->hasMipmaps = bitmaps.size() > 1 && _gl.GetError() == GL_NO_ERROR;
  }

  // Hands the driver rows of the levels, level by level, for up to `bytes` (at least a row where any are left); gives
  // whether all are in. The driver's making room for a level, which takes it about as long as filling it, counts as its
  // rows. Leaves the texture bound to the active unit.
  bool ContinueUpload(PartUpload& part, size_t& bytes) {
    const std::vector<Bitmap>& bitmaps = part.levels.bitmaps;
    if (part.levelsMade > 0 && part.level < bitmaps.size()) _gl.BindTexture(GL_TEXTURE_2D, part.uploaded->name);
    while (part.level < bitmaps.size() && bytes > 0) {
      const Bitmap& bitmap = bitmaps[part.level];
      const size_t rowBytes = static_cast<size_t>(bitmap.width) * 4;
      if (part.levelsMade == part.level) {
        MakeLevel(part, nullptr);
        bytes -= std::min(bytes, bitmap.pixels.size());
        continue;
      }
      const int rows = std::clamp(static_cast<int>(bytes / rowBytes), 1, bitmap.height - part.row);
      _gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(part.level), 0, part.row, bitmap.width, rows, GL_RGBA,
                        GL_UNSIGNED_BYTE, &bitmap.pixels[part.row * rowBytes]);
      bytes -= std::min(bytes, rows * rowBytes);
      part.row += rows;
      if (part.row == bitmap.height) {
        ++part.level;
        part.row = 0;
      }
    }
    return part.level == bitmaps.size();
  }

  void FinishUpload(Texture& texture, PartUpload& part) {
    part.uploaded->frameListed = _frame;
    part.uploaded->timeListed = std::chrono::steady_clock::now();
    _uploads.push_back(part.uploaded);
    texture.uploaded = std::move(part.uploaded);
  }

  // Takes the texture back from the upload thread once that is done with it, and then it is complete; or waits for
  // that. Gives whether it has it back.
  bool TakeFromThread(PartUpload& part, bool isWaited) {
    ThreadUpload& upload = *part.onThread;
    if (isWaited) {
      _uploader->Wait(upload);
    } else if (!_uploader->IsDone(upload)) {
      return false;
    }
    part.levels = std::move(upload.levels);
    if (upload.isDone) {
      part.uploaded->name = upload.name;
      part.uploaded->hasMipmaps = upload.hasMipmaps;
      part.levelsMade = part.level = part.levels.bitmaps.size();
    }
    part.onThread.reset();
    return true;
  }

  // The texture went while the upload thread had it: its copy goes too, now or once the thread is done with it.
  void CancelOnThread(PartUpload& part) {
    if (!part.onThread) return;
    if (const GLuint name = _uploader->Withdraw(*part.onThread)) _gl.DeleteTextures(1, &name);
    part.onThread.reset();
  }

  // A texture being uploaded ahead that a frame draws already is finished in that frame.
  bool FinishUploadAhead(Texture& texture) {
    const auto part = std::ranges::find(_parts, &texture, &PartUpload::Target);
    if (part == _parts.end()) return false;
    if (part->onThread) TakeFromThread(*part, /*isWaited=*/true);
    size_t unlimited = std::numeric_limits<size_t>::max();
    ContinueUpload(*part, unlimited);
    FinishUpload(texture, *part);
    Drop(std::move(part->levels.bitmaps));
    _parts.erase(part);
    return true;
  }

  // Turns the texture's mipmaps on or off, as its quads need them; it is bound to the unit.
  void SampleAsShrunk(int unit, Texture& texture, bool isShrunk) {
    auto* uploaded = static_cast<UploadedTexture*>(texture.uploaded.get());
    if (!uploaded || uploaded->released != _released || !uploaded->hasMipmaps ||
        std::exchange(uploaded->isSampledAsShrunk, isShrunk) == isShrunk)
      return;
    _gl.ActiveTexture(GL_TEXTURE0 + unit);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, isShrunk ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  }

  // What is drawn was uploaded before; a texture of the batch that is not, only hidden quads sample.
  void Bind(int unit, Texture& texture) {
    if (const UploadedTexture* uploaded = FindUploaded(texture)) {
      _gl.ActiveTexture(GL_TEXTURE0 + unit);
      _gl.BindTexture(GL_TEXTURE_2D, uploaded->name);
    }
  }

  void BringUpToDate(const GlyphPage& page) {
    if (_glyphsOnThread.contains(&page) && !TakeGlyphsFromThread(page, /*isWaited=*/false)) return;
    const auto known = _pages.find(&page);
    if (known == _pages.end() || known->second.changesSeen < page.changes.size()) Bind(page);
  }

  // Whether the frame may draw from each glyph page of the list without handing a large one to the driver itself; one
  // that it would is handed over on the upload thread (GlyphRowsForTheThread).
  bool AreGlyphPagesIn(const DrawList& list) {
    bool areIn = true;
    for (const DrawList::Batch& batch : list.Batches()) {
      if (batch.glyphs && !IsGlyphPageIn(*batch.glyphs)) areIn = false;
    }
    return areIn;
  }

  bool IsGlyphPageIn(const GlyphPage& page) {
    if (_pages.contains(&page)) return true;
    if (_glyphsOnThread.contains(&page)) return TakeGlyphsFromThread(page, /*isWaited=*/false);
    // The shelf that the last glyph went into may take more; those above it take no more.
    const int rowsIn = page.changes.empty() ? 0 : page.changes.back().first;
    if (rowsIn < GlyphRowsForTheThread || page.IsRetired()) return true;
    int rowsReached = 0;
    for (const GlyphPage::Rows rows : page.changes) rowsReached = std::max(rowsReached, rows.first + rows.count);
    const int steps = (rowsReached + FewestGlyphRows - 1) / FewestGlyphRows;
    const auto firstNotIn =
        std::ranges::find_if(page.changes, [rowsIn](GlyphPage::Rows rows) { return rows.first >= rowsIn; });
    _glyphsOnThread.emplace(&page, _uploader->Post(ThreadGlyphs{
                                       .texels = page.texels.Share(),
                                       .rows = std::min(GlyphPage::Side, steps * FewestGlyphRows),
                                       .in = {.first = 0, .count = rowsIn},
                                       .changesIn = static_cast<size_t>(firstNotIn - page.changes.begin()),
                                   }));
    return false;
  }

  // The page's texture from the upload thread, once that is done with it, and the changes after its rows to come;
  // or waits for that. Gives whether it has it.
  bool TakeGlyphsFromThread(const GlyphPage& page, bool isWaited) {
    const auto onThread = _glyphsOnThread.find(&page);
    ThreadGlyphs& glyphs = *onThread->second;
    if (isWaited) {
      _uploader->Wait(glyphs);
    } else if (!_uploader->IsDone(glyphs)) {
      return false;
    }
    // One that the thread made nothing of, as when it stopped first, is made here as it is bound.
    if (glyphs.name != 0) {
      UploadedPage& uploaded = _pages[&page];
      uploaded.name = glyphs.name;
      uploaded.rows = glyphs.rows;
      uploaded.rowsReached = glyphs.in.count;
      uploaded.changesSeen = glyphs.changesIn;
    }
    _glyphsOnThread.erase(onThread);
    return true;
  }

  void Bind(const GlyphPage& page) {
    if (_glyphsOnThread.contains(&page)) TakeGlyphsFromThread(page, /*isWaited=*/true);
    _gl.ActiveTexture(GL_TEXTURE0 + GlyphUnit);
    UploadedPage& uploaded = _pages[&page];
    for (const GlyphPage::Rows rows : std::span(page.changes).subspan(uploaded.changesSeen)) {
      uploaded.rowsReached = std::max(uploaded.rowsReached, rows.first + rows.count);
    }
    if (uploaded.rowsReached > uploaded.rows) {
      if (uploaded.name != 0) {
        _gl.DeleteTextures(1, &uploaded.name);
      }
      const int steps = (uploaded.rowsReached + FewestGlyphRows - 1) / FewestGlyphRows;
      uploaded.rows = std::min(GlyphPage::Side, steps * FewestGlyphRows);
      uploaded.name = CreateTexture(GL_ALPHA, GlyphPage::Side, uploaded.rows, page.texels.data());
      uploaded.changesSeen = page.changes.size();
    }
    _gl.BindTexture(GL_TEXTURE_2D, uploaded.name);
    for (const GlyphPage::Rows rows : std::span(page.changes).subspan(uploaded.changesSeen)) {
      _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, GlyphPage::Side, rows.count, GL_ALPHA, GL_UNSIGNED_BYTE,
                        &page.texels[rows.first * GlyphPage::Side]);
    }
    uploaded.changesSeen = page.changes.size();
  }

  void SetScissor(const std::optional<Rect>& scissor, const Letterbox& box) {
    Vec2 low = box.origin;
    Vec2 high = box.origin + box.size;
    // A pass ahead draws what the layer lists beyond the surface's edges too.
    if (_isAhead) low.y -= box.size.y, high.y += box.size.y;
    if (scissor) {
      low = glm::clamp(glm::round(box.ToSurface(scissor->min)), low, high);
      high = glm::clamp(glm::round(box.ToSurface(scissor->max)), low, high);
    }
    SetScissor(low, high);
  }

  // To these pixels of the surface, within the area drawn afresh; false where that leaves none.
  bool SetScissor(Vec2 low, Vec2 high) {
    if (_area) {
      low = glm::max(low, Vec2(_area->origin));
      high = glm::min(high, Vec2(_area->origin + _area->size));
    }
    high = glm::max(low, high);
    ScissorPixels(glm::ivec2(low), glm::ivec2(high - low));
    return high.x > low.x && high.y > low.y;
  }

  // The row of what the pass draws into that holds this row of the surface, as an edge between rows.
  int TargetRow(int y) const { return _flippedRows != 0 ? _flippedRows - _shift.y - y : y + _shift.y; }

  // To these pixels of the surface, wherever the pass draws them.
  void ScissorPixels(glm::ivec2 origin, glm::ivec2 size) {
    const int bottom = _flippedRows != 0 ? _flippedRows - _shift.y - origin.y - size.y : origin.y + _shift.y;
    _gl.Scissor(origin.x + _shift.x, bottom, size.x, size.y);
  }

  // Whether every pixel of the area has its centre on the virtual screen.
  static bool IsWithinScreen(const SurfaceArea& area, const Letterbox& box) {
    const Vec2 low(area.origin);
    const Vec2 high(area.origin + area.size);
    return glm::all(glm::greaterThan(low + 0.5f, box.origin)) &&
           glm::all(glm::lessThan(high - 0.5f, box.origin + box.size));
  }

  Gl _gl;
  std::array<Program, ProgramCount> _programs;
  Program* _current = nullptr;
  bool _isBlending = true;
  // Whether the vertex buffer holds the list of the frame being drawn.
  bool _isListUploaded = false;
  std::map<const GlyphPage*, UploadedPage> _pages;
  // Those being handed over on the upload thread.
  std::map<const GlyphPage*, std::shared_ptr<ThreadGlyphs>> _glyphsOnThread;
  Shown _shown;
  // The part of the surface that the frame being drawn draws afresh, if not all.
  std::optional<SurfaceArea> _area;
  // How far the pixels of what is drawn into lie from the surface's, and how many rows it has if it is upside down.
  glm::ivec2 _shift{0, 0};
  int _flippedRows = 0;
  // Whether the pass draws a layer's quads ahead into its picture, and how many times the surface's height its
  // viewport is for that.
  bool _isAhead = false;
  int _viewportStretch = 1;
  // How the driver turns what it draws upside down, if it can, and whether it does now.
  ClipControlFunction _clipControl =
      HasExtension(_gl, "GL_EXT_clip_control")
          ? reinterpret_cast<ClipControlFunction>(SDL_GL_GetProcAddress("glClipControlEXT"))
          : nullptr;
  bool _isOriginAtTop = false;
  // The copy between framebuffers, if the driver has it, and the texels of kept pictures, as the window's where the
  // driver takes those: then the copy is a plain one.
  BlitFunction _blit = FindBlit(_gl);
  // The fences, if the driver has them, and the one after the pass that DrawAhead left running, if any.
  Fences _fences = FindFences(_gl);
  Fences::Sync _aheadDrawn = nullptr;
  // What tells in its place whether that pass has ended (WatchPassesAheadWith), if anything.
  std::function<bool()> _aheadEnded;
  // The driver's compiler, with the tables it builds for a program's first link, and whether a program has been linked
  // since it last let them go.
  ReleaseCompilerFunction _releaseCompiler =
      reinterpret_cast<ReleaseCompilerFunction>(SDL_GL_GetProcAddress("glReleaseShaderCompiler"));
  bool _hasLinked = false;
  GLenum _pictureFormat = HasExtension(_gl, "GL_EXT_texture_format_BGRA8888") ? BgraFormat : GL_RGBA;
  Underlay _underlay;
  LayerPicture _layer;
  LayerSplit _split;
  // The rows of the layer's picture, read back as they are drawn, and let go with it.
  std::vector<uint8_t> _readBack;
  // The underlay within the layer's window, read back once a frame composes over it.
  std::vector<uint8_t> _underlayPixels;
  SurfaceArea _underlayRead;
  // The window whose rows of the underlay are being read a strip at a time, and how many of them are read.
  SurfaceArea _underlayStripWindow;
  int _underlayRowsRead = 0;
  Header _header;
  // Each frame shown is swapped whole, drawn all over: nothing is composed on the CPU.
  bool _isWholeShown = false;
  FrameOnShow _frameOnShow;
  // What the surface's draws go to: the window's framebuffer, or the frame on show's while a frame draws into it, of
  // so many rows stored upside down; and whether the pass draws on the surface.
  GLuint _surfaceFramebuffer = 0;
  int _surfaceRows = 0;
  bool _isOnSurface = true;
  int _framesCopied = 0;
  int _pathsPrimed = 0;
  // Whether a frame has drawn anything but the bars.
  bool _hasDrawnPicture = false;
  // Whether the driver reads a picture back in the order of texels that it holds them in, once asked.
  std::optional<bool> _isReadAsDrawn;
  // Where the parts composed on the CPU go on their way to the surface, as large as the underlay.
  GLuint _stage = 0;
  GLuint _stageFramebuffer = 0;
  glm::ivec2 _stageSize{0, 0};
  std::vector<uint8_t> _composed;
  GLuint _vertexBuffer = 0;
  GLuint _indexBuffer = 0;
  // Bound to WhiteUnit for good, if the driver has that unit.
  GLuint _white = 0;
  std::shared_ptr<std::vector<GLuint>> _released = std::make_shared<std::vector<GLuint>>();
  // What has been uploaded, and the frames drawn.
  std::vector<std::weak_ptr<UploadedTexture>> _uploads;
  int64_t _frame = 0;
  // When the frame being drawn began.
  std::chrono::steady_clock::time_point _frameTime;
  std::chrono::milliseconds _unlistedTime;
  std::chrono::milliseconds _thinAfter;
  Limits _limits;
  int64_t _mostComposedPixels;
  // The pictures that the frame being drawn, or the last, drew into.
  int _picturePasses = 0;
  int _programsLinked = 0;
  int _layerRowsDrawn = 0;
  int _layerRowsRead = 0;
  int _rowsDrawnAhead = 0;
  // Whether the frame drawn last moved the layer whose picture is held.
  bool _isLayerMoving = false;
  int _surfaceDraws = 0;
  // Counted in a const look-up, as the last frame's work.
  mutable int _coverLookups = 0;
  std::chrono::nanoseconds _composedTime{};
  int _composedParts = 0;
  std::chrono::nanoseconds _readBackTime{};
  std::chrono::nanoseconds _uploadTime{};
  // What waiting for the passes into the layer's picture and the picture below, and reading back the layer's ring, took
  // in the frame being drawn.
  std::chrono::nanoseconds _passTime{};
  // Whether the last frame drew the layer from its quads while its picture was held (HoldLayer).
  bool _isLayerDrawnFromList = false;
  // Whether the frame drawn last left rows of the layer's reach for DrawAhead, and whether its picture was copied; the
  // rows that DrawAhead's pass, still perhaps running, draws.
  bool _isAheadDue = false;
  bool _isAheadCopied = false;
  std::vector<SurfaceArea> _aheadInFlight;
  // Whether the frame drawn last left the reading back of all the layer's ring for after its showing, as the first
  // frame that moves a picture over the picture below does; and whether frames are followed by DrawAhead, which then
  // draws a picture made afresh and reads its ring, where a renderer without it does so in the frame.
  bool _isRingReadDue = false;
  bool _isDrawnAhead = false;
  // Whether a texture has been given back since TakeTexturesGivenBack last asked.
  bool _hasGivenBack = false;
  // The pixels dropped since TakeDroppedPixels last took them, and the frame that dropped the first.
  std::vector<Bitmap> _dropped;
  int64_t _droppedFrame = 0;
  // The textures that MatchDetail measured in the list being drawn, and how many lists it has measured.
  std::vector<Texture*> _measured;
  int64_t _measurement = 0;
  // What is being uploaded ahead, and what a frame of those uploads may still take.
  std::vector<PartUpload> _parts;
  // The textures that UploadComing started decoding, until the decoding is taken or let go.
  std::vector<std::weak_ptr<Texture>> _comingDecoded;
  // How long frames may be held for their textures, once they are (HoldFramesForTextures); since when they have been,
  // whether the last frame was, and what held frames started on its way to the driver, until it is in.
  std::optional<std::chrono::milliseconds> _longestHold;
  std::optional<std::chrono::steady_clock::time_point> _heldSince;
  bool _isHolding = false;
  // When MayHoldFrame was last asked, for the frame drawn next, and the time as of which the frame being drawn judges
  // the longest hold: then, so that a frame found holdable is held, however long its list took to build.
  std::optional<std::chrono::steady_clock::time_point> _holdAskedAt;
  std::chrono::steady_clock::time_point _holdJudgedAt;
  std::vector<std::weak_ptr<Texture>> _heldFor;
  // The textures that the held frames' lists drew before they were uploaded, compared by address alone.
  std::vector<Texture*> _freshWhileHeld;
  int64_t _stripFrame = -1;
  size_t _stripBytesLeft = 0;
  // Where there is a context to hand them over through.
  std::unique_ptr<Uploader> _uploader;
  // The programs that went with a screen, to be linked on the upload thread as the next one is about to open, and
  // those being linked there.
  std::vector<unsigned> _linkAhead;
  // The programs that went with a screen, to be linked again once a frame draws with their kind.
  std::vector<unsigned> _linkWhenDrawn;
  std::shared_ptr<ThreadLink> _linking;
};

int64_t PixelsCovered(std::span<const SurfaceArea> areas) {
  const auto isEmpty = [](const SurfaceArea& area) { return area.size.x <= 0 || area.size.y <= 0; };
  // Cut along every area's sides, a column between two cuts lies wholly inside or outside each area; down a column,
  // the rows of the areas across it are merged.
  std::vector<int> cuts;
  for (const SurfaceArea& area : areas) {
    if (isEmpty(area)) continue;
    cuts.push_back(area.origin.x);
    cuts.push_back(area.origin.x + area.size.x);
  }
  std::ranges::sort(cuts);
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  int64_t pixels = 0;
  std::vector<std::pair<int, int>> rows;
  for (size_t cut = 0; cut + 1 < cuts.size(); ++cut) {
    const int left = cuts[cut];
    rows.clear();
    for (const SurfaceArea& area : areas) {
      if (!isEmpty(area) && area.origin.x <= left && left < area.origin.x + area.size.x) {
        rows.emplace_back(area.origin.y, area.origin.y + area.size.y);
      }
    }
    std::ranges::sort(rows);
    int64_t height = 0;
    int covered = std::numeric_limits<int>::min();
    for (const auto& [low, high] : rows) {
      if (high > covered) height += high - std::max(low, covered), covered = high;
    }
    pixels += height * (cuts[cut + 1] - left);
  }
  return pixels;
}

void DrawBars() noexcept {
  const auto clearColor = reinterpret_cast<decltype(&glClearColor)>(SDL_GL_GetProcAddress("glClearColor"));
  const auto clear = reinterpret_cast<decltype(&glClear)>(SDL_GL_GetProcAddress("glClear"));
  if (!clearColor || !clear) return;
  clearColor(BarColor.r, BarColor.g, BarColor.b, BarColor.a);
  clear(GL_COLOR_BUFFER_BIT);
}

Renderer::Renderer(std::chrono::milliseconds unlistedTime, std::chrono::milliseconds thinAfter, int mostPictureSide,
                   int64_t mostComposedPixels)
    : _device(std::make_unique<Device>(unlistedTime, thinAfter, mostPictureSide, mostComposedPixels)) {}

Renderer::~Renderer() = default;

void Renderer::Draw(const DrawList& list, int width, int height) { _device->Draw(list, width, height); }

std::vector<SurfaceArea> Renderer::DrawChanges(const DrawList& list, int width, int height) {
  return _device->DrawChanges(list, width, height);
}

void Renderer::DrawAhead(const DrawList& list, int width, int height) { _device->DrawAhead(list, width, height); }

void Renderer::Upload(const DrawList& list, int width, int height) { _device->Upload(list, width, height); }

Bitmap Renderer::Capture(const DrawList& list, int width, int height) { return _device->Capture(list, width, height); }

void Renderer::Forget() { _device->Forget(); }

void Renderer::Rest() { _device->Rest(); }

void Renderer::ShowWholeFrames() { _device->ShowWholeFrames(); }

void Renderer::HoldFramesForTextures(std::chrono::milliseconds longest) { _device->HoldFramesForTextures(longest); }

void Renderer::WatchUploadThreadWith(std::function<void(bool isMakingRoom)> calling) {
  _device->WatchUploadThreadWith(std::move(calling));
}

void Renderer::WatchPassesAheadWith(std::function<bool()> hasEnded) {
  _device->WatchPassesAheadWith(std::move(hasEnded));
}

bool Renderer::IsHoldingFrame() const { return _device->IsHoldingFrame(); }

bool Renderer::HoldsFrames() const { return _device->HoldsFrames(); }

bool Renderer::MayHoldFrame(int width, int height) { return _device->MayHoldFrame({width, height}); }

bool Renderer::TakeTexturesGivenBack() { return _device->TakeTexturesGivenBack(); }

std::vector<Bitmap> Renderer::TakeDroppedPixels() { return _device->TakeDroppedPixels(); }

int Renderer::PicturePasses() const { return _device->PicturePasses(); }
int Renderer::ProgramsLinked() const { return _device->ProgramsLinked(); }
int Renderer::GlyphPageRows() const { return _device->GlyphPageRows(); }
int Renderer::DriverPathsPrimed() const { return _device->DriverPathsPrimed(); }
int Renderer::LayerRowsDrawn() const { return _device->LayerRowsDrawn(); }
int Renderer::LayerRowsRead() const { return _device->LayerRowsRead(); }
int Renderer::RowsDrawnAhead() const { return _device->RowsDrawnAhead(); }

int Renderer::FramesCopied() const { return _device->FramesCopied(); }

int Renderer::SurfaceDraws() const { return _device->SurfaceDraws(); }
int Renderer::CoverLookups() const { return _device->CoverLookups(); }

std::chrono::nanoseconds Renderer::ComposedTime() const { return _device->ComposedTime(); }
int Renderer::ComposedParts() const { return _device->ComposedParts(); }
std::chrono::nanoseconds Renderer::ReadBackTime() const { return _device->ReadBackTime(); }
std::chrono::nanoseconds Renderer::UploadTime() const { return _device->UploadTime(); }

int64_t Renderer::HeldOverListPixels() const { return _device->HeldOverListPixels(); }

bool Renderer::UploadAhead(const std::shared_ptr<Texture>& texture, int64_t frame) {
  return _device->UploadAhead(texture, frame, /*isFinestNeeded=*/!_device->HoldsFrames());
}

bool Renderer::UploadAheadThrough(SharingContext context) { return _device->UploadAheadThrough(std::move(context)); }

Bitmap Renderer::Read(int width, int height) { return _device->Read(width, height); }

}  // namespace Kelvo::Engine
