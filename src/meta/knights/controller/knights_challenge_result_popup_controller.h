#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/knights/view/knights_challenge_result_popup.h"

namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}

namespace Kelvo::Lumora::Knights {

class IKnightsChallengeAnalytics;
class KnightsChallengeClaimTask;
class KnightsChallengeIconController;

// Shows a finished challenge's result and claims it.
class KnightsChallengeResultPopupController final : public Object, public IKnightsChallengePopupResultDelegate {
 public:
  // Ends when the popup has been dismissed, or at once when there was none.
  Task<> Show();

  Task<bool> Claim() override;
  // A claim sent from this device that the server took but whose answer never came, of a challenge that the server no
  // longer shows: its round has ended since. The server answers it again as it did the first, and it pays without a
  // popup.
  Task<> ClaimLostAnswer();
  Shop::RewardList GetRewards() const override;
  Shop::RewardList GetClaimedRewards() const override;
  Shop::RewardBaseModel GetTieReward() const override;
  bool IsConnected() const override { return _network->IsConnected(); }

 private:
  void LogResult();
  void ReportEarned(const Shop::RewardList& rewards);

  Inject<KnightsChallengeClaimTask> _claimTask{this};
  Inject<KnightsChallengeModel> _model{this};
  Inject<KnightsChallengeIconController> _icon{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<IKnightsChallengeAnalytics> _analytics{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Shop::RewardList _claimedRewards;
  bool _isClaimingLostAnswer = false;
};

}  // namespace Kelvo::Lumora::Knights
