#include "engine/assets/texture.h"

#include <atomic>
#include <thread>

namespace Kelvo::Engine {
namespace {

// The threads that decode ahead, each holding its task, and with it what the decoding gives: a texture let go
// meanwhile need not wait for its decoding, whose pixels go with the thread once it ends. The run's end waits for them.
class DecodingThreads {
 public:
  ~DecodingThreads() { WaitForAll(); }

  // Throws std::system_error where no thread can be had.
  void Start(std::packaged_task<TextureLevels()> task) {
    const std::scoped_lock lock(_mutex);
    // Those that have ended are joined as the next starts, which takes them no time.
    std::erase_if(_running, [](Running& running) {
      if (!*running.hasEnded) return false;
      running.thread.join();
      return true;
    });
    auto hasEnded = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([task = std::move(task), hasEnded]() mutable {
      task();
      *hasEnded = true;
    });
    _running.push_back({std::move(thread), std::move(hasEnded)});
  }

  void WaitForAll() {
    std::vector<Running> running;
    {
      const std::scoped_lock lock(_mutex);
      running.swap(_running);
    }
    for (Running& each : running) each.thread.join();
  }

 private:
  struct Running {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> hasEnded;
  };

  std::mutex _mutex;
  std::vector<Running> _running;
};

DecodingThreads& Decoding() {
  static DecodingThreads threads;
  return threads;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
  bitmap.Premultiply();
  const int width = bitmap.width;
  const int height = bitmap.height;
  return std::make_shared<Texture>(width, height, [bitmap = std::move(bitmap)] { return bitmap; });
}

TextureLevels Texture::LevelsOf(Bitmap picture, bool hasMipmaps) {
  TextureLevels levels;
  levels.bitmaps.push_back(std::move(picture));
  const std::vector<uint8_t>& pixels = levels.bitmaps[0].pixels;
  levels.isOpaque = true;
  for (size_t alpha = 3; alpha < pixels.size() && levels.isOpaque; alpha += 4) levels.isOpaque = pixels[alpha] == 255;
  if (!levels.isOpaque) levels.opaqueBlocks = OpaqueBlocks(levels.bitmaps[0]);
  while (hasMipmaps && levels.bitmaps.back().width * levels.bitmaps.back().height > 1) {
    levels.bitmaps.push_back(levels.bitmaps.back().Halved());
  }
  return levels;
}

Bitmap Texture::Decode() const {
  std::future<TextureLevels> ahead;
  {
    const std::scoped_lock lock(_aheadMutex);
    ahead = std::move(_ahead);
  }
  return ahead.valid() ? std::move(ahead.get().bitmaps[0]) : _decode();
}

TextureLevels Texture::DecodeLevels() const {
  std::future<TextureLevels> ahead;
  {
    const std::scoped_lock lock(_aheadMutex);
    ahead = std::move(_ahead);
  }
  return ahead.valid() ? ahead.get() : LevelsOf(_decode(), _hasMipmaps);
}

bool Texture::IsReadyAhead() const {
  const std::scoped_lock lock(_aheadMutex);
  return _ahead.valid() && _ahead.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

bool Texture::IsDecodingAhead() const {
  const std::scoped_lock lock(_aheadMutex);
  return _ahead.valid() && _ahead.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

TextureLevels Texture::ForgetAhead() {
  std::future<TextureLevels> ahead;
  {
    const std::scoped_lock lock(_aheadMutex);
    if (_ahead.valid() && _ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      ahead = std::move(_ahead);
  }
  if (!ahead.valid()) return {};
  try {
    return ahead.get();
  } catch (...) {
    // A damaged file is reported by the Decode that draws it.
    return {};
  }
}

void Texture::DecodeAhead() {
  const std::scoped_lock lock(_aheadMutex);
  if (_ahead.valid()) return;
  auto decode = [decode = _decode, hasMipmaps = _hasMipmaps] { return LevelsOf(decode(), hasMipmaps); };
  std::packaged_task<TextureLevels()> task(decode);
  std::future<TextureLevels> ahead = task.get_future();
  try {
    Decoding().Start(std::move(task));
    _ahead = std::move(ahead);
  } catch (const std::system_error&) {
    // Where no thread can be had, the decoding waits for the first Decode.
    _ahead = std::async(std::launch::deferred, std::move(decode));
  }
}

void Texture::WaitForDecodingAhead() { Decoding().WaitForAll(); }

}  // namespace Kelvo::Engine
