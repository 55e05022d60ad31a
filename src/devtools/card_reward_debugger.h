#pragma once

#include <memory>
#include <vector>

#include "kit/rewards/reward_base_model.h"
#include "meta/cards/i_card_reward_controller.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Devtools {

// Plays the opening of test packs, which nobody is given, and completes test books through the collection's own reward
// flow, which pays their rewards to the player.
class CardRewardDebugger final : public Object {
 public:
  static constexpr int MaxPackCards = 11;
  static constexpr int BookCoins = 100000;
  // The tilt of a pack that opens from a point of the screen.
  static constexpr float StartRotation = -30;

  // Three test packs of 1 to 11 cards, one after another, from high on the screen's right; ends when the last has been
  // dismissed.
  Task<> DebugMultiplePackOpen();
  // A test book of a random place and progress with its coins, paid and shown; ends when it has been dismissed.
  Task<> DebugSingleBookComplete();
  // The two test books of `GetSetCompleteModels`, paid and shown one after another.
  Task<> DebugDoubleBookComplete();

  // The test data draws from the engine's random source that it is given.
  // A pack of `cardCount` random cards of a random type; each card is one copy under the id that its book gives it.
  static std::shared_ptr<Shop::CardPackRewardModel> GetStampPack(Random& random, int cardCount);
  static std::shared_ptr<Shop::CardPackRewardModel> GetStampPack(Random& random, int cardCount,
                                                                 Shop::CardPackType packType);
  // By the card's number within its book, 1 to 9.
  static Cards::Rarity GetRarity(int number);
  // Two test books of random ids and progress, each with 100000 coins and a test pack of 1 to 8 cards.
  static std::vector<Cards::SetCompleteModel> GetSetCompleteModels(Random& random);
  // Classic, Big or Jumbo.
  static Shop::CardPackType RandomPackType(Random& random);
  // A card's id in the collection: the cards of the books before its own, then its number.
  static int CardId(int book, int number);
  // From the screen's bottom left, y up, to the centred space, y up as well, that the pack opening places in.
  static Vec2 Centred(Vec2 screen) { return screen - ScreenSize / 2.0f; }
  // An opening from high on the screen's right, tilted and small, as from a reward's icon; without packs.
  static Cards::CardPackAnimationData FromHighRight();

 private:
  Task<> Complete(std::vector<Cards::SetCompleteModel> books);

  Inject<Cards::ICardRewardController> _controller{this};
  // The test books of the last completion.
  std::vector<Cards::SetCompleteModel> _setCompleteModels;
};

}  // namespace Kelvo::Lumora::Devtools
