#pragma once

#include "meta/offers/controller/endless_base_popup_controller.h"

namespace Kelvo::Lumora::Offers {

// The column with a bar of chests: a claim that brings the count onto a checkpoint opens that checkpoint's chest.
class Endless1PopupController final : public EndlessBasePopupController {
 public:
  static constexpr float AfterChestSeconds = 0.5f;

  Endless1PopupController() { SetPackWinLocation(Cards::PackWinLocation::Endless1); }
  Task<> OpenRemoteChest() override;

 protected:
  std::optional<int> ChestReachedByNext() const override;

 private:
  // The chest's rewards once it has been paid; none leaves it to be claimed again before the next cell.
  Task<std::optional<Shop::RewardList>> ClaimChest(int chestIndex);
};

// The column in which a chest is a cell, claimed like any other.
class Endless2PopupController final : public EndlessBasePopupController {
 public:
  Endless2PopupController() { SetPackWinLocation(Cards::PackWinLocation::Endless2); }
  Task<> OpenRemoteChest() override { return Completed(); }
};

}  // namespace Kelvo::Lumora::Offers
