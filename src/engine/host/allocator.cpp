#include "engine/host/allocator.h"

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/runtime/beside_the_game.h"

namespace Kelvo::Engine {
namespace {

// Blocks at least this large are mapped on their own, and given back to the system when freed.
constexpr int MappedBlockBytes = 1 << 20;

}  // namespace

void SetUpAllocator() {
#ifdef __GLIBC__
  // Left to itself, glibc gives each thread that allocates (the log's, the server's, the downloads', the decoders')
  // an arena of its own, whose freed memory stays with it: a long session grew by a tenth. Two arenas hold it flat.
  mallopt(M_ARENA_MAX, 2);
  // Pictures, a level's theme and the music are decoded or read into blocks of megabytes that live a moment. Left to
  // itself, glibc raises its bar for blocks of their own to the size of the first that is freed, and from then on keeps
  // the later ones' memory in its arenas: a long session's memory rose and fell by a fifth with them.
  mallopt(M_MMAP_THRESHOLD, MappedBlockBytes);
#endif
}

void GiveFreeMemoryBack() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

MemoryGiver::MemoryGiver(std::function<void()> giveBack)
    : _giveBack(std::move(giveBack)), _thread(&MemoryGiver::Work, this) {}

MemoryGiver::~MemoryGiver() {
  _isEnding = true;
  _asked.Add();
  _thread.join();
}

void MemoryGiver::Ask() {
  if (_isAsked.exchange(true)) return;
  ++_unfinished;
  _asked.Add();
}

void MemoryGiver::Work() {
  RunBesideTheGame();
  while (true) {
    _asked.Take();
    if (_isEnding) return;
    // One asked for from here on runs after this one, which may have begun after what it was asked for was freed.
    _isAsked = false;
    {
      // It holds each arena's lock in turn, and the map of the process's memory as it hands pages back.
      const PaceBesideTheGame giving(PaceBesideTheGame::For::Work);
      _giveBack();
    }
    --_unfinished;
  }
}

}  // namespace Kelvo::Engine
