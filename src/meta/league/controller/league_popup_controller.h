#pragma once

#include "engine/core.h"
#include "meta/league/view/base_league_popup.h"

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
}

namespace Kelvo::Lumora::Cards {
class ICardCollectionAnalytics;
}

namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}

namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}

namespace Kelvo::Lumora::Shop {
class IChestAnimationController;
}

namespace Kelvo::Lumora::League {

class ILeagueNetworkController;
class LeagueAnalytics;
class LeagueModel;

// What the league popup's controller tells the league's main controller.
class ILeaguePopupControllerDelegate {
 public:
  virtual void LeaguePopupDidEnqueued() = 0;
  virtual void LeaguePopupDidHide() = 0;
  virtual void OnPlayButtonClicked() = 0;
  virtual void WillClaimReward() = 0;

 protected:
  ~ILeaguePopupControllerDelegate() = default;
};

// Queues the league's popup in the town and serves it: the rows, the connection check, the claim and its chest.
class LeaguePopupController final : public Object, public IBaseLeaderboardPopupDelegate {
 public:
  static constexpr int ChestSortingGroup = 200;
  static constexpr float PopupHideDelay = 0.25f;

  // Ends once the popup has gone and its chest has opened, or at once when the queue did not show it.
  Task<> Show();
  Task<> Hide() { return OnDismissClick(false); }
  void SetDelegate(Weak<ILeaguePopupControllerDelegate> controllerDelegate) {
    _delegate = std::move(controllerDelegate);
  }

  Task<> OnDismissClick(bool playSound) override;
  void OnTimerExpired() override;
  void OnPanelConfigured(BaseLeaderboardPanelType panel) override;
  void OnPanelDidShow(BaseLeaderboardPanelType) override {}
  void OnInteraction(BaseLeaderboardPanelType) override {}
  void OnPlayButtonClicked() override;
  Task<> OnParticipationRewardClaimed(Shop::RewardList) override { return OnDismissClick(true); }
  Task<> OnChestRewardClaimed(Shop::ChestAnimationData data, std::function<void()> onChestRewardAnimStarted) override;
  Task<std::vector<LeagueLeaderboardData>> FetchLeaderBoard() override;
  Task<std::optional<Shop::RewardList>> RequestClaimAndExit() override;
  Task<bool> HasConnection() override;

 private:
  // In the town, with a result to claim or time left to play.
  bool IsValid() const;
  std::vector<LeagueLeaderboardData> GetLeaderBoardData() const;

  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<LeagueModel> _league{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<ILeagueNetworkController> _network{this};
  Inject<LeagueAnalytics> _analytics{this};
  Inject<Cards::ICardCollectionAnalytics> _cardAnalytics{this};
  Inject<Shop::IChestAnimationController> _chests{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Lazy<KelvoLib::INetworkChecker> _networkChecker{this};
  Weak<ILeaguePopupControllerDelegate> _delegate;
  Weak<BaseLeaguePopup> _popup;
};

}  // namespace Kelvo::Lumora::League
