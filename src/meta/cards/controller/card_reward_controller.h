#pragma once

#include <vector>

#include "meta/cards/i_card_reward_controller.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Player {
class IPlayerRewardApplier;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}

namespace Kelvo::Lumora::Cards {

class CardCollectionModel;
class ICardCollectionProjectController;
class ICardCollectionAnalytics;
class ICardPackOpenAnimationController;
class ISetCompleteController;

// Shows what card packs brought: first the opening of each pack, in order, then each book that they completed, whose
// rewards are paid just before. A book stays owed in the player's record from the commit that saved the pack's cards
// to the one that pays it, so a book that a kill cut short is paid on the next run.
class CardRewardController final : public Object, public ICardRewardController, public IInitializable {
 public:
  void Initialize() override;

  Task<> ShowRewardAnimations(CardPackAnimationData data, MainScene::HeaderState duringAnimationState,
                              MainScene::HeaderState postHeaderState) override;
  void TestBookComplete(std::vector<SetCompleteModel> sets) override;

 private:
  void CheckSetComplete();
  Task<> ShowCardPackOpenAnimation(CardPackAnimationData data, MainScene::HeaderState duringAnimationState);
  Task<> ShowSetCompleteAnimation(MainScene::HeaderState postHeaderState);
  // The owed books among `sets` and every test book in one commit; a test book settles no debt, even of its id.
  void ApplyBookCompleteRewards(const std::vector<SetCompleteModel>& sets,
                                const std::vector<SetCompleteModel>& testSets = {});
  // Books that an earlier run completed and did not pay.
  void PayOwedBooks();

  Inject<CardCollectionModel> _collection{this};
  Inject<ICardCollectionProjectController> _project{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::IPlayerRewardApplier> _rewardApplier{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  // The main scene's.
  Lazy<ICardPackOpenAnimationController> _packOpening{this};
  Lazy<ISetCompleteController> _setComplete{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  std::vector<SetCompleteModel> _completedSets;
  // The testers' books, shown before the others and paid their own rewards.
  std::vector<SetCompleteModel> _testSets;
  int _runningShows = 0;
};

}  // namespace Kelvo::Lumora::Cards
