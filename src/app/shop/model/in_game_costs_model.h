#pragma once

#include <map>
#include <memory>
#include <vector>

#include "board/model/booster_type.h"
#include "engine/runtime/object.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Shop {

// The coin price of one purchase of each booster. The server's configuration overrides the built-in prices.
class InGameCostsModel final : public Object {
 public:
  // Boosters that the list does not name keep their price.
  void Update(const std::vector<std::unique_ptr<Wire::BoosterCostT>>& costs);
  // Throws std::out_of_range for None.
  int BoosterCostCoin(BoosterType type) const { return _coins.at(type); }

 private:
  std::map<BoosterType, int> _coins{{BoosterType::Undo, 60},
                                    {BoosterType::Shuffle, 120},
                                    {BoosterType::MagicWand, 240},
                                    {BoosterType::TileReturn, 300},
                                    {BoosterType::ExtraSlot, 450}};
};

}  // namespace Kelvo::Lumora::Shop
