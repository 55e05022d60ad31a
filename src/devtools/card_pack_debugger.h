#pragma once

#include "kit/rewards/reward_base_model.h"
#include "meta/cards/controller/i_card_pack_open_animation_controller.h"
#include "meta/cards/controller/i_set_complete_controller.h"

namespace Kelvo::Lumora::Cards {
class ICardRewardController;
}
namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}
namespace Kelvo::Lumora::Player {
class IPlayerRewardApplier;
}

namespace Kelvo::Lumora::Devtools {

// Plays test packs of random cards, flown in or opened, and books' completion, for a developer to look at them, and
// grants a chosen card. Nobody is given a test pack's cards, nor a played book's rewards, which only fly.
class CardPackDebugger final : public Object {
 public:
  // Cards per book.
  static constexpr int AlbumCardCount = 9;

  // A test pack of a random type flies in as a won pack does, and opens; ends when it has been dismissed.
  Task<> DebugRandomShow(int cardCount, bool showHeader, float delay);
  Task<> DebugShowPackType(int cardCount, Shop::CardPackType packType, bool showHeader, float delay);
  // A test pack opens from `from`, a point of the screen from its bottom left with y up, tilted and at `startScale`.
  Task<> DebugShowPackTypeFrom(int cardCount, Shop::CardPackType packType, Vec2 from, float startScale);
  // The completion of the first of the test books; ends when it has been dismissed.
  Task<> DebugRandomComplete();
  // One common card of the book, in a pack of one, is the player's, and the server hears of it.
  void AddCardToInventory(int bookId, int cardNumber);
  // A test pack of a random type opened straight from high on the screen's right, as the driver's packs are; ends when
  // it has been dismissed.
  Task<> DebugShow(int count);
  // A book of the collection as completed from 8 to 9 cards, with the first four of its rewards.
  void ShowBook(const Shop::RewardList& rewards, int id);

 private:
  Task<> Present(Cards::SetCompleteModel book);

  Inject<MainScene::IRewardClaimController> _rewardClaimController{this};
  Inject<Cards::ICardRewardController> _cardRewardController{this};
  Inject<Cards::ISetCompleteController> _setCompleteController{this};
  Inject<Cards::ICardPackAnimation> _animation{this};
  Inject<Player::IPlayerRewardApplier> _playerRewardApplier{this};
};

}  // namespace Kelvo::Lumora::Devtools
