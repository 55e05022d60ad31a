#include "engine/assets/texture.h"

#include <condition_variable>
#include <list>
#include <system_error>
#include <thread>

#include "engine/runtime/beside_the_game.h"
#include "engine/runtime/wake_count.h"

namespace Kelvo::Engine {
namespace {

// The threads that decode ahead, a few kept for the whole run, and the tasks waiting for them, each holding what its
// decoding gives: a texture let go meanwhile need not wait for its decoding, whose pixels go with the task once it
// ends. With a thread for each decoding, the game's thread made it, and joined the ones that had ended, in the frame
// that readies a screen's pictures; on a busy machine such a frame waited up to 15 ms for the allocator, the new
// thread's stack and the ended threads' exits. The run's end waits for them.
//
// The game's thread takes the queue's lock as it asks for a decoding, and the threads as each takes one and ends it, so
// nothing that may wait is done under it: no storage is allocated or freed and no thread is made there. On a busy
// machine the game's thread waited 9 ms for it in a frame that readied a screen's pictures, while the queue grew and
// shrank under it and every decoding asked for and ended woke all the threads. One asked for now wakes one thread, and
// asking never waits for a thread that an earlier one woke.
class DecodingThreads {
 public:
  // Each thread ends once it finds the queue empty, so that every decoding asked for is made.
  ~DecodingThreads() {
    _asked.Add(_threads.size());
    for (std::thread& thread : _threads) thread.join();
    _isGone = true;
  }

  // Whether the threads have ended with the process, so that nothing can be handed to them any more.
  static bool IsGone() { return _isGone; }

  // Throws std::system_error where no thread can be had.
  void Start(std::packaged_task<TextureLevels()> task) {
    {
      const std::scoped_lock making(_making);
      if (_threads.size() < ThreadCount) {
        try {
          _threads.emplace_back(&DecodingThreads::Work, this);
        } catch (const std::system_error&) {
          if (_threads.empty()) throw;
        }
      }
    }
    Tasks asked;
    asked.push_back(std::move(task));
    {
      const std::scoped_lock lock(_mutex);
      _waiting.splice(_waiting.end(), asked);
      ++_unfinished;
    }
    _asked.Add();
  }

  void WaitForAll() {
    std::unique_lock lock(_mutex);
    _allEnded.wait(lock, [this] { return _unfinished == 0; });
  }

 private:
  using Tasks = std::list<std::packaged_task<TextureLevels()>>;

  // Enough for a screen's pictures to decode side by side on a phone's cores.
  static constexpr size_t ThreadCount = 4;

  // Each decoding asked for is counted once it is in the queue, so a thread that takes a count finds one there, until
  // the threads are stopped.
  void Work() {
    RunBesideTheGame();
    while (true) {
      _asked.Take();
      std::unique_lock lock(_mutex);
      if (_waiting.empty()) return;
      Tasks taken;
      taken.splice(taken.end(), _waiting, _waiting.begin());
      lock.unlock();
      {
        const PaceBesideTheGame decoding(PaceBesideTheGame::For::Work);
        taken.front()();
        // What the decoding made goes here, off the caller's thread, unless a texture holds it.
        taken.clear();
      }
      lock.lock();
      if (--_unfinished == 0) _allEnded.notify_all();
    }
  }

  std::mutex _mutex;
  WakeCount _asked;
  std::condition_variable _allEnded;
  Tasks _waiting;
  size_t _unfinished = 0;
  // Made by those that ask for decodings, none of them under the queue's lock.
  std::mutex _making;
  std::vector<std::thread> _threads;
  static inline bool _isGone = false;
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

Texture::~Texture() {
  if (!_ahead.valid() || _ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
      DecodingThreads::IsGone())
    return;
  // One still being decoded goes with its decoding's task, on that thread.
  try {
    Decoding().Start(std::packaged_task<TextureLevels()>([ahead = std::move(_ahead)]() mutable {
      ahead = std::future<TextureLevels>();
      return TextureLevels{};
    }));
  } catch (...) {
    // Where no thread can be had, they are freed here.
  }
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
