#pragma once

#include "engine/core.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/league/view/base_league_popup.h"

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
}

namespace Kelvo::Lumora::App {
class PopupTask;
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

// Queues a league's popup in the town and serves it: the rows, the connection check, the claim and its chest. A
// league derives it and names its model, its calls, its popup and what it reports.
class BaseLeaguePopupController : public Object, public IBaseLeaderboardPopupDelegate {
 public:
  static constexpr int ChestSortingGroup = 200;
  static constexpr float PopupHideDelay = 0.25f;

  // Ends once the popup has gone and its reward has played, or at once when the queue did not show it.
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

 protected:
  virtual BaseLeagueModel& Model() const = 0;
  virtual ILeagueNetworkController& Network() const = 0;
  // The queue's task of the league's popup, shown only while `condition` holds.
  virtual Ref<App::PopupTask> MakePopupTask(std::function<bool()> condition) const = 0;
  virtual void LogIntroShown() = 0;
  virtual void LogResultShown() = 0;
  // While the claimed league is still whole.
  virtual void LogClaim() = 0;
  // Where the card packs of a claim are said to come from.
  virtual std::string_view CardPackSource() const = 0;
  // An event league's row: the place, the player and the chest, without a tier's cup.
  virtual LeagueLeaderboardData Row(const LeagueLeaderBoardRankModel& entry, bool isMyUser) const;

  void TellWillClaimReward();
  // Null while no popup is open.
  Ref<BaseLeaguePopup> OpenPopup() const { return _popup.Lock(); }

 private:
  // In the town, with a result to claim or time left to play.
  bool IsValid() const;
  std::vector<LeagueLeaderboardData> GetLeaderBoardData() const;

  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Cards::ICardCollectionAnalytics> _cardAnalytics{this};
  Inject<Shop::IChestAnimationController> _chests{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Lazy<KelvoLib::INetworkChecker> _networkChecker{this};
  Weak<ILeaguePopupControllerDelegate> _delegate;
  Weak<BaseLeaguePopup> _popup;
};

// The tiered league's popup: its rows carry the tier and its limits.
class LeaguePopupController final : public BaseLeaguePopupController {
 private:
  BaseLeagueModel& Model() const override;
  ILeagueNetworkController& Network() const override { return *_network; }
  Ref<App::PopupTask> MakePopupTask(std::function<bool()> condition) const override;
  void LogIntroShown() override;
  void LogResultShown() override;
  void LogClaim() override;
  std::string_view CardPackSource() const override { return Cards::PackWinLocation::League; }
  LeagueLeaderboardData Row(const LeagueLeaderBoardRankModel& entry, bool isMyUser) const override;

  Inject<LeagueModel> _league{this};
  Inject<ILeagueNetworkController> _network{this};
  Inject<LeagueAnalytics> _analytics{this};
};

}  // namespace Kelvo::Lumora::League
