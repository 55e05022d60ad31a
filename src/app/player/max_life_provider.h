#pragma once

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {

class ISeasonPass;

// How many lives the player can hold: more with the journey's gold pass.
class MaxLifeProvider final : public Object {
 public:
  static constexpr int MaxLifeCapacity = 5;
  static constexpr int ExtendedMaxLifeCapacity = 8;

  int GetMaxLife() const;

 private:
  bool HasExtendedLife(bool didInitFromCache) const;

  Inject<ISeasonPass> _season{this};
};

}  // namespace Kelvo::Lumora::Player
