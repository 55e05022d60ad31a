#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/knights/view/knights_challenge_intro_popup.h"

namespace Kelvo::Lumora {
namespace Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Player {
class PlayerModel;
class IFeatureTutorialController;
}  // namespace Player
namespace Popups {
class IBadNetworkPopupController;
}
namespace Shop {
class IShopController;
}
namespace Town {
class ITownController;
}
namespace LiveEvents {
class IPMEventController;
}
namespace MainScene {
class IGameHeaderController;
}
namespace Network {
class MatchmakingController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Knights {

class IKnightsChallengeAnalytics;
class KnightsChallengeMainController;
class KnightsChallengeModel;

// Runs the intro popup: queues it, points at its rules the first time, charges the entrance, searches an opponent and
// opens the next level.
class KnightsChallengeIntroPopupController final : public Object, public IKnightsChallengePopupIntroDelegate {
 public:
  // Ends when the popup has been dismissed, or at once when there was none.
  Task<> Show();
  // Never offline; with the session's limit, once a session.
  bool CanShowPopup(bool checkForSessionLimit) const;

  Task<> Dismiss() override;
  Task<> StartMatchmaking() override;
  void Play() override;
  bool IsConnected() const override { return _network->IsConnected(); }
  Task<> ShowNoInternetPopup(bool isInternal) override;
  void CompleteTutorial() override;
  void OnInfoButtonClicked() override;

 private:
  Task<> Matchmaking(bool itsFree);
  Task<> PlayLevel();
  void OnMatchmakingStarted(bool itsFree);
  void ReportEntrance();

  Inject<KnightsChallengeModel> _model{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::IFeatureTutorialController> _tutorials{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Lazy<Shop::IShopController> _shop{this};
  Lazy<Town::ITownController> _town{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Lazy<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<Network::MatchmakingController> _matchmaking{this};
  Inject<KnightsChallengeMainController> _challengeNetwork{this};
  Inject<IKnightsChallengeAnalytics> _analytics{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Weak<KnightsChallengeIntroPopup> _popup;
  bool _isShownInSession = false;
};

}  // namespace Kelvo::Lumora::Knights
