#pragma once

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Journey {
class JourneyMainModel;
}

namespace Kelvo::Lumora::Player {

// How many lives the player can hold: more with the journey's gold pass.
class MaxLifeProvider final : public Object {
 public:
  static constexpr int MaxLifeCapacity = 5;
  static constexpr int ExtendedMaxLifeCapacity = 8;

  int GetMaxLife() const;

 private:
  bool HasExtendedLife(bool didInitFromCache) const;

  Inject<Journey::JourneyMainModel> _journey{this};
};

}  // namespace Kelvo::Lumora::Player
