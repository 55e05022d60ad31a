#pragma once

#include <memory>
#include <vector>

#include "kit/rewards/reward_base_model.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/controller/i_set_complete_controller.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Cards {
class ICardRewardController;
}
namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}

namespace Kelvo::Lumora::Devtools {

// Plays test packs of random cards, flown in or opened, and books' completion, for a developer to look at them. Nobody
// is given a test pack's cards, nor a played book's rewards, which only fly.
class CardPackAnimationDebugger final : public Object {
 public:
  static constexpr int MaxPackCards = 11;

  // A test pack of a random type flies in as a won pack does, and opens; ends when it has been dismissed.
  Task<> DebugRandomShow(int cardCount, bool showHeader, float delay);
  Task<> DebugShowPackType(int cardCount, Shop::CardPackType packType, bool showHeader, float delay);
  // A test pack opens from `from`, a point of the screen from its bottom left with y up, tilted and at `startScale`.
  Task<> DebugShowPackTypeFrom(int cardCount, Shop::CardPackType packType, Vec2 from, float startScale);
  // Three test packs of 1 to 11 cards, one after another; ends when the last has been dismissed.
  Task<> DebugShowThree();
  // The completion of the first of the test books; ends when it has been dismissed.
  Task<> DebugRandomComplete();
  // A test pack of a random type opened straight from high on the screen's right, as the driver's packs are; ends when
  // it has been dismissed.
  Task<> DebugShow(int count);
  // A book of the collection as completed from 8 to 9 cards, with the first four of its rewards.
  void ShowBook(const Shop::RewardList& rewards, int id);

  // A pack of `count` random cards of a random type; each card is one copy under the id that its book gives it.
  std::shared_ptr<Shop::CardPackRewardModel> TestPack(int count);
  std::shared_ptr<Shop::CardPackRewardModel> TestPack(int count, Shop::CardPackType type);
  // Two test books of random ids and progress, each with 100000 coins and a test pack of 1 to 8 cards.
  std::vector<Cards::SetCompleteModel> TestBooks();
  Shop::CardPackType RandomPackType();

 private:
  static Cards::CardPackAnimationData FromHighRight();
  Task<> Present(Cards::SetCompleteModel book);

  Inject<MainScene::IRewardClaimController> _claims{this};
  Inject<Cards::ICardRewardController> _cardRewards{this};
  Inject<Cards::ISetCompleteController> _setComplete{this};
  Inject<Cards::ICardPackAnimation> _animation{this};
};

}  // namespace Kelvo::Lumora::Devtools
