#pragma once

#include "meta/league/controller/league_popup_controller.h"

namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics;
class LadyBugLeagueModel;
class LadyBugLeagueNetworkController;
class LadyBugLeagueParticipationRewardView;

// Queues the ladybug league's popup in the town and serves it. A place that pays no chest plays the participation
// scene with the place's first reward, which the claim has already granted, and lets it go once it has played; a place
// with nothing to show, or a player whose row is missing, just closes the popup.
class LadyBugLeaguePopupController final : public League::BaseLeaguePopupController {
 public:
  static constexpr std::string_view RewardViewKey = "LadyBugLeagueParticipationRewardView";

  // The participation scene goes under `parent`, which stays for the main scene's life.
  explicit LadyBugLeaguePopupController(Ref<Node> parent) : _parent(std::move(parent)) {}

  // Closes the popup with its sound, not awaited.
  void Dismiss() { OnDismissClick(true).RunSilent(); }

  Task<> OnParticipationRewardClaimed(Shop::RewardList rewards) override;

 private:
  League::BaseLeagueModel& Model() const override;
  League::ILeagueNetworkController& Network() const override;
  Ref<App::PopupTask> MakePopupTask(std::function<bool()> condition) const override;
  void LogIntroShown() override;
  void LogResultShown() override;
  void LogClaim() override;
  std::string_view CardPackSource() const override { return Cards::PackWinLocation::LadyBugLeague; }

  Task<> TryToInitializeParticipationRewardView();

  Inject<LadyBugLeagueModel> _league{this};
  Inject<LadyBugLeagueNetworkController> _network{this};
  Inject<ILadyBugAnalytics> _analytics{this};
  Lazy<MainScene::IRewardClaimController> _rewardClaim{this};
  Ref<Node> _parent;
  Ref<LadyBugLeagueParticipationRewardView> _participationRewardView;
  bool _rewardViewInitializing = false;
};

}  // namespace Kelvo::Lumora::LadyBug
