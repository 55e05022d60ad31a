// Any bytes are either refused, or load as a player whose own save loads again and is then stable.

#include <cstdlib>

#include "app/player/player_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Lumora::Player;
  Kelvo::Bytes saved;
  try {
    saved = PlayerRecord::FromBytes({data, size}).GetBytes();
  } catch (const UnreadableSave&) {
    return 0;
  }
  if (PlayerRecord::FromBytes(saved).GetBytes() != saved) std::abort();
  return 0;
}
