#pragma once

#include "engine/core.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Cards {

class CardCollectionModel;
class CardTradeTasks;
class ICardCollectionAnalytics;
class LateCardPackOpener;

// Asks the server again for a trade whose answer a kill or the network took away, once the shelf has come. The
// server answers a repeat alike, and the box's goods are paid without the box's show; its card packs open once the
// player is where packs open.
class PendingTradeController final : public Object, public IInitializable {
 public:
  void Initialize() override;
  // The goods of a trade that no trade corner shows: they are reported as a traded box's, and its packs wait.
  void ShowGoodsLater(const Shop::RewardList& rewards);

 private:
  Task<> Resume();

  Inject<CardCollectionModel> _collection{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<CardTradeTasks> _tradeTasks{this};
  Inject<LateCardPackOpener> _latePacks{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  bool _isResuming = false;
};

}  // namespace Kelvo::Lumora::Cards
