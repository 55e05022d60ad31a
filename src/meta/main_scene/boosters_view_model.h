#pragma once

#include <array>

#include "board/model/booster_type.h"
#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// What the level's booster bar shows. It lives as long as the player, so a new level shows the last counts until it
// writes the player's.
class BoostersViewModel final : public Object {
 public:
  // One button's count, and whether its next change counts visibly. A value that it holds already changes nothing.
  class Booster {
   public:
    int Count() const { return _count; }
    void SetCount(int count) {
      if (std::exchange(_count, count) != count) CountUpdated.Raise(count);
    }
    bool Animate() const { return _animate; }
    void SetAnimate(bool animate) {
      if (std::exchange(_animate, animate) != animate) AnimateUpdated.Raise(animate);
    }

    Event<int> CountUpdated;
    Event<bool> AnimateUpdated;

   private:
    // So that the first real count is always told.
    int _count = -1;
    bool _animate = false;
  };

  // In the order of the bar.
  static constexpr std::array Types{BoosterType::Undo, BoosterType::Shuffle, BoosterType::TileReturn,
                                    BoosterType::MagicWand, BoosterType::ExtraSlot};

  // Null for a type without a button.
  Booster* Of(BoosterType type) {
    const auto found = std::ranges::find(Types, type);
    return found == Types.end() ? nullptr : &_boosters.at(found - Types.begin());
  }

 private:
  std::array<Booster, Types.size()> _boosters;
};

}  // namespace Kelvo::Lumora::MainScene
