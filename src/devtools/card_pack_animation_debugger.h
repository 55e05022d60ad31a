#pragma once

#include "kit/rewards/reward_base_model.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/controller/i_set_complete_controller.h"

namespace Kelvo::Lumora::Devtools {

// Opens test packs of random cards and plays books' completion, for a developer to look at them. Nobody is given the
// cards, nor a played book's rewards, which only fly.
class CardPackAnimationDebugger final : public Object {
 public:
  static constexpr int MaxPackCards = 11;

  // Ends when the pack has been dismissed.
  Task<> DebugShow(int count);
  // Three test packs of 1 to 11 cards, one after another; ends when the last has been dismissed.
  Task<> DebugShowThree();
  // The book with the first four of the rewards, as completed from 8 to 9 cards.
  void ShowBook(const Shop::RewardList& rewards, int id);
  // A test book of a random id, with 100000 coins and a test pack of 1 to 8 cards.
  void DebugRandomComplete();

 private:
  std::shared_ptr<Shop::CardPackRewardModel> TestPack(int count);
  Task<> Play(std::shared_ptr<Shop::CardPackRewardModel> pack, Cards::CardPackAnimationData data);

  Inject<Cards::ICardPackAnimation> _animation{this};
  Inject<Cards::ISetCompleteController> _setComplete{this};
};

}  // namespace Kelvo::Lumora::Devtools
