#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/shop/i_chest_animation_controller.h"
#include "engine/text/terms.h"
#include "kit/icons/event_preview_view.h"
#include "kit/rewards/reward_base_model.h"
#include "kit/time/countdown_timer.h"
#include "meta/league/model/league_leader_board_model.h"
#include "meta/league/view/base_league_panel.h"
#include "meta/league/view/league_list.h"
#include "meta/league/view/league_multiplier_view.h"
#include "ui/popups/popup.h"
#include "ui/views/animations.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::League {

class BaseLeagueModel;

enum class BaseLeaderboardPanelType { None, Intro, Info, Leaderboard, Result };

// The controller of an event league's popup: it fetches the ranking, claims the result, plays the rewards and closes
// the popup.
class IBaseLeaderboardPopupDelegate {
 public:
  virtual Task<> OnDismissClick(bool playSound) = 0;
  virtual void OnTimerExpired() = 0;
  virtual void OnPanelConfigured(BaseLeaderboardPanelType panel) = 0;
  virtual void OnPanelDidShow(BaseLeaderboardPanelType panel) = 0;
  virtual void OnInteraction(BaseLeaderboardPanelType panel) = 0;
  virtual void OnPlayButtonClicked() = 0;
  // The rank's rewards, which have been granted, without a chest.
  virtual Task<> OnParticipationRewardClaimed(Shop::RewardList rewards) = 0;
  virtual Task<> OnChestRewardClaimed(Shop::ChestAnimationData data,
                                      std::function<void()> onChestRewardAnimStarted) = 0;
  virtual Task<std::vector<LeagueLeaderboardData>> FetchLeaderBoard() = 0;
  // The granted rewards, maybe none; nothing when the claim failed or found no reply in time, and the result then
  // stays to be claimed.
  virtual Task<std::optional<Shop::RewardList>> RequestClaimAndExit() = 0;
  // Shows the popup of a missing connection itself when there is none.
  virtual Task<bool> HasConnection() = 0;

 protected:
  ~IBaseLeaderboardPopupDelegate() = default;
};

class IBaseLeaderboardIntroPanelDelegate {
 public:
  virtual void OnIntroPlayClicked() = 0;

 protected:
  ~IBaseLeaderboardIntroPanelDelegate() = default;
};

class IBaseLeaderboardResultPanelDelegate {
 public:
  virtual void OnParticipationRewardClaimed(Shop::RewardList rewards) = 0;
  virtual void OnChestRewardClaimed(Shop::ChestAnimationData data, std::function<void()> onChestAnimationStart) = 0;
  virtual void ResultPanelRequestDismissPopup() = 0;
  virtual Task<std::optional<Shop::RewardList>> RequestClaimAndExit() = 0;
  virtual Task<bool> HasConnection() = 0;
  virtual std::optional<LeagueRankReward> GetLeagueReward() = 0;

 protected:
  ~IBaseLeaderboardResultPanelDelegate() = default;
};

// The invitation to an event league, or its preview while the player may not join yet.
class BaseLeagueIntroPanel : public BaseLeaguePanel {
 public:
  void SetDelegate(Weak<IBaseLeaderboardIntroPanelDelegate> panelDelegate) { _delegate = std::move(panelDelegate); }
  // Shows the preview block in place of the play button, counting down to `endDate`.
  void ConfigureAsPreviewView(int64_t previewLimit, int previewLocalizationId, DateTime endDate);
  void ConfigureAsDefault();

 protected:
  void OnAwake() override;

 private:
  void OnPlayClicked();

  Child<Button> _playButton{this, "Play"};
  Child<Node> _buttonContent{this, "Play/Content"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Play/LoadingCircle"};
  Child<MainScene::EventPreviewView> _previewView{this, "Preview"};
  Weak<IBaseLeaderboardIntroPanelDelegate> _delegate;
};

// The rules: the template's own.
class BaseLeagueInfoPanel : public BaseLeaguePanel {};

// The running league: the multiplier strip over the ranking. The tiered league's ranking is this panel too.
class BaseLeagueDetailPanel : public BaseLeaguePanel {
 public:
  // Ends once the list can take rows.
  Task<> Init(LeagueMultiplierViewData data);
  // The list opens at its top, with the player's row pinned to the bottom when it is further down.
  Task<> InitLeaderboard(std::vector<LeagueLeaderboardData> rows);
  void SetLoadingVisibility(bool isVisible);

 private:
  Child<LeagueMultiplierView> _multiplierView{this, "Multipliers"};
  Child<LeagueListAdapter> _leaderBoardAdapter{this, "Ranking"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "LoadingCircle", Presence::Optional};
};

// The ended league: the final ranking with the player's row in view, and the one button that claims the result.
class BaseLeagueResultPanel : public BaseLeaguePanel {
 public:
  static constexpr float ChestInitialScale = 0.37f;
  static constexpr std::string_view ChestAnimationKey = "EndlessChestAnimation";

  using BaseLeaguePanel::Configure;
  void Configure(Weak<IBaseLeaderboardResultPanelDelegate> panelDelegate);
  virtual void ConfigureContent(const std::optional<LeagueRankReward>& myUserData);
  Task<> InitLeaderboard(std::vector<LeagueLeaderboardData> rows, std::optional<LeagueRankReward> myPlayerRewardModel);
  // After `delay` milliseconds.
  void SetConfettiEnable(bool isEnabled, int delay);
  void HideConfetti();
  void SetLoadingVisibility(bool isVisible);

 protected:
  void OnAwake() override;
  // A rank reward without a chest: an event league plays the rank's rewards, the tiered league just closes.
  virtual void OnRewardWithoutChest(const LeagueRankReward& reward);

  Child<Text> _descriptionText{this, "Description"};
  Child<Text> _claimButtonText{this, "Claim/Label"};
  Child<Node> _confetti{this, "Confetti", Presence::Optional};
  Weak<IBaseLeaderboardResultPanelDelegate> _delegate;

 private:
  Task<> OnClaimClicked();
  Task<> ConfettiAfter(bool isEnabled, int delay);
  static Shop::ChestAnimationData GetChestAnimData(Vec2 position, const LeagueRankReward& reward,
                                                   Shop::RewardList rewards);

  Inject<Terms> _terms{this};
  Child<LeagueListAdapter> _leaderBoardAdapter{this, "Ranking"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "LoadingCircle", Presence::Optional};
  Child<Button> _claimButton{this, "Claim"};
};

// The popup of a league. It picks its panel from the league's state, the result for an ended league that the player
// is in, the ranking for a running one and else the intro, and turns the claim into the right reward animation. A
// league derives it and names its model.
class BaseLeaguePopup : public Ui::Popup,
                        public IBaseLeaderboardIntroPanelDelegate,
                        public IBaseLeaderboardResultPanelDelegate {
 public:
  static constexpr float PanelSwitchSeconds = 0.1f;

  void SetData(const Ui::IPopupData& data) override;
  Task<> Hide() override;
  // Ends when the last reward animation does, or at once.
  Task<> GetRewardAnimationAwaiter();
  void SetDelegate(Weak<IBaseLeaderboardPopupDelegate> popupDelegate) { _delegate = std::move(popupDelegate); }
  BaseLeaderboardPanelType CurrentPanel() const { return _currentPanel; }

  void OnIntroPlayClicked() override;
  void OnParticipationRewardClaimed(Shop::RewardList rewards) override;
  void OnChestRewardClaimed(Shop::ChestAnimationData data, std::function<void()> onChestAnimationStart) override;
  void ResultPanelRequestDismissPopup() override;
  Task<std::optional<Shop::RewardList>> RequestClaimAndExit() override;
  Task<bool> HasConnection() override;
  std::optional<LeagueRankReward> GetLeagueReward() override;

 protected:
  virtual BaseLeagueModel& Model() = 0;
  // As the popup takes its data, and once the result's rows have been fetched, before the panel takes them.
  virtual void OnConfigure() {}
  virtual void PrepareResult(BaseLeagueResultPanel&) {}
  void OnAwake() override;

  Child<BaseLeagueIntroPanel> _introPanel{this, "Intro", Presence::Optional};
  Child<BaseLeagueInfoPanel> _infoPanel{this, "Info", Presence::Optional};
  Child<BaseLeagueDetailPanel> _leagueDetailPanel{this, "Leaderboard", Presence::Optional};
  Child<BaseLeagueResultPanel> _resultPanel{this, "Result", Presence::Optional};

 private:
  Task<> ConfigurePopup();
  Task<> ConfigureForIntro();
  Task<> ConfigureForLeaderBoard();
  Task<> ConfigureForResult();
  Task<> OpenPanel(BaseLeaderboardPanelType panelType, float duration);
  Task<> OpenInfo();
  Task<> GoBack();
  BaseLeaguePanel* PanelOf(BaseLeaderboardPanelType type) const;
  void SetButtonsVisibility();
  void SetTimerVisibility(bool isVisible);
  void OnDismiss();
  Task<> AwaitReward(Task<> reward);

  Inject<Player::PlayerModel> _playerModel{this};
  Child<Button> _dismissButton{this, "Close"};
  Child<Button> _infoButton{this, "InfoButton"};
  Child<Button> _backButton{this, "Back"};
  Child<MainScene::CountdownTimer> _countdownTimer{this, "Timer", Presence::Optional};
  Child<Ui::ScaleIn> _contentScaleInAnimation{this, "Body/Content"};
  Child<Node> _content{this, "Body/Content"};
  Weak<IBaseLeaderboardPopupDelegate> _delegate;
  BaseLeaderboardPanelType _currentPanel = BaseLeaderboardPanelType::None;
  std::optional<Task<>> _rewardTask;
};

}  // namespace Kelvo::Lumora::League
