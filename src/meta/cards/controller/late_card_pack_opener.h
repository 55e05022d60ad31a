#pragma once

#include <memory>
#include <vector>

#include "engine/core.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
class QueueItem;
}  // namespace Kelvo::KelvoLib::inline ActionQueue

namespace Kelvo::Lumora::Cards {

class ICardRewardController;

// Opens the card packs that came away from their show: a purchase or a trade whose answer landed after the game had
// stopped waiting for it, or that a kill cut short. They wait for the town or the collection, where packs open, and
// for their turn in its queue; a level or a popup is never covered. The cards are the player's already.
class LateCardPackOpener final : public Object, public IInitializable {
 public:
  void Initialize() override;

  // The card packs among the rewards; the rest has been paid.
  void Open(const Shop::RewardList& rewards);

 private:
  void TryEnqueue();
  Task<> ShowWaitingPacks();

  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<ICardRewardController> _cardRewards{this};
  std::vector<std::shared_ptr<Shop::CardPackRewardModel>> _waiting;
  // Dropped with its context's queue when the player plays a level; queued again on the way back.
  Ref<KelvoLib::QueueItem> _item;
};

}  // namespace Kelvo::Lumora::Cards
