#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/leaderboard/model/leaderboard_model.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Tutorials {
class ITutorialController;
}
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
}
namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
struct RewardAnimationParams;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Shop {
struct ChestAnimationData;
}

namespace Kelvo::Lumora::Leaderboard {

class LeaderboardAdapter;
class LeaderboardRewardClaimAnimation;

// What the scene's view asks of the scene: everything that reaches the server, the tutorial or the other screens.
class ILeaderboardSceneViewDelegate {
 public:
  virtual ~ILeaderboardSceneViewDelegate() = default;

  virtual void OnDismissButtonClicked() = 0;
  virtual Task<bool> FetchLeaderboard(LeaderboardEnums::LeaderboardType type) = 0;
  // Nothing when the claim failed or found no reply in time.
  virtual Task<std::optional<Shop::RewardList>> ClaimReward() = 0;
  virtual Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) = 0;
  virtual Task<> PlayChestAnimation(Shop::ChestAnimationData data) = 0;
  virtual void OnTabChanged() = 0;
  virtual void OnActiveTabSelected() = 0;
  virtual Task<> SyncAndRefreshState() = 0;
  virtual void FireTopPlayersOpen() = 0;
  virtual void FireWeeklyWinnersOpen() = 0;
  virtual void ClearModels() = 0;
  virtual void OnSceneOpened() = 0;
  virtual void OnStarButtonClicked() = 0;
};

// What the scene's controller and the claim's animation ask of the view.
class ILeaderboardSceneView {
 public:
  virtual ~ILeaderboardSceneView() = default;

  virtual void ShowLoading(bool show) = 0;
  virtual void ClearAdapterItems() = 0;
  virtual Vec2 GetUserRewardPosition() const = 0;
  virtual void ShowPlayer() = 0;
  virtual void HidePlayerReward() = 0;
  virtual Task<> RebuildLeaderboard() = 0;
};

// A pair of tab buttons, the chosen one lit.
class BaseLeaderboardTabView : public Component {
 protected:
  void Configure(const Attributes& attributes) override;
  void SetButtonStatus(Button* button, bool isActive);

 private:
  Sprite _activeSprite;
  Sprite _inactiveSprite;
  Color _activeLabel;
  Color _inactiveLabel;
};

// The weekly winners and the top players, with the time left of the week.
class LeaderboardTabView final : public BaseLeaderboardTabView {
 public:
  void SetActiveTab(LeaderboardEnums::LeaderboardTab tab);
  void SetTopPlayersActive() { SetActiveTab(LeaderboardEnums::LeaderboardTab::TopPlayers); }
  void SetWeeklyWinnersActive() { SetActiveTab(LeaderboardEnums::LeaderboardTab::WeeklyWinners); }
  LeaderboardEnums::LeaderboardType GetActiveTabType() const;
  LeaderboardEnums::LeaderboardTab CurrentActiveTab() const { return _currentActiveTab; }
  void UpdateClock();

  Event<LeaderboardEnums::LeaderboardType> OnTabChanged;
  Event<> OnActiveTabSelected;

 private:
  void OnAwake() override;

  Inject<LeaderboardModel> _leaderboardModel{this};
  Child<Button> _weeklyWinnersButton{this, "WeeklyWinners"};
  Child<Button> _topPlayersButton{this, "TopPlayers"};
  Child<MainScene::CountdownTimer> _timer{this, "WeeklyWinners/Timer"};
  LeaderboardEnums::LeaderboardTab _currentActiveTab = LeaderboardEnums::LeaderboardTab::None;
};

// Everybody, or the player's country, under the top players.
class LeaderboardLocationTabView final : public BaseLeaderboardTabView {
 public:
  void SetGlobalActive() { Choose(LeaderboardEnums::LeaderboardType::Global); }
  void SetLocalActive() { Choose(LeaderboardEnums::LeaderboardType::Local); }
  // Raises nothing.
  void SetActiveTab(LeaderboardEnums::LeaderboardType type);
  void SetActive(bool isActive) { GetNode().SetActive(isActive); }

  Event<LeaderboardEnums::LeaderboardType> OnLocationTabChanged;
  Event<> OnActiveTabSelected;

 private:
  void OnAwake() override;
  void Choose(LeaderboardEnums::LeaderboardType type);
  void ShowButtons(LeaderboardEnums::LeaderboardType type);

  Child<Button> _globalButton{this, "Global"};
  Child<Button> _localButton{this, "Local"};
  LeaderboardEnums::LeaderboardType _current = LeaderboardEnums::LeaderboardType::None;
};

// The button under the weekly winners that collects the ended week's prize, or acknowledges a week without one.
class LeaderboardFooterView final : public Component {
 public:
  enum class FooterButtonType { None, Collect, Continue };
  static constexpr std::string_view CollectKey = "Leaderboard/collect";
  static constexpr std::string_view ContinueKey = "Leaderboard/continue";
  static constexpr float HiddenHeight = -300;
  static constexpr float SlideSeconds = 0.2f;

  void SetData(FooterButtonType type, std::function<void()> listener);
  Task<> Show();
  Task<> Hide();
  void CompleteAnimationIfActive();
  bool IsShown() const { return GetNode().IsActiveSelf(); }

 private:
  void OnAwake() override;

  Child<Button> _button{this, "Button"};
  Child<Text> _label{this, "Button/Face/Label"};
  std::function<void()> _listener;
  Tween _sequence;
  float _shownHeight = 0;
};

// The stars leaderboard's scene: the weekly winners and the top players, everybody's or the country's, the player's
// row kept in view, the week's countdown and the button that collects the ended week.
class LeaderboardSceneView final : public Component, public ILeaderboardSceneView {
 public:
  static constexpr float TopPlayersTopInset = 560;
  static constexpr float WeeklyTopInset = 386;
  static constexpr float FooterBottomInset = 280;
  // Names the country board's tab for a country that the term table does not know, which no player should see as a
  // raw key.
  static constexpr std::string_view UnknownCountryKey = "Leaderboard/country";

  // The term that names the player's country on its board's tab.
  static std::string CountryTerm(Terms& terms, std::string_view countryCode);

  void ShowLoading(bool show) override;
  void ClearAdapterItems() override;
  Vec2 GetUserRewardPosition() const override;
  void ShowPlayer() override;
  void HidePlayerReward() override;
  Task<> RebuildLeaderboard() override;

  LeaderboardAdapter& Adapter() const { return *_list; }

 private:
  void OnAwake() override;
  void OnStart() override;
  Task<> Start();
  Task<> OnTabChanged(LeaderboardEnums::LeaderboardType type);
  Task<> OnLocationTabChanged(LeaderboardEnums::LeaderboardType type);
  void OnLeaderboardFetched();
  Task<> InitScrollView();
  Task<> UpdateScrollView(LeaderboardEnums::LeaderboardType type);
  // The list, just filled, shows once its rows' pictures can be drawn without holding a frame up; the spinner turns
  // meanwhile.
  Task<> ShowRowsOnceDrawable();
  Task<> ShowFooterIfHasResult();
  Task<> OnCollectButtonClicked();
  Task<> OnContinueButtonClicked();
  void SetTopInset(float inset);
  void SetBottomInset(float inset);

  Inject<Tutorials::ITutorialController> _tutorials{this};
  Inject<ILeaderboardSceneViewDelegate> _delegate{this};
  Inject<LeaderboardModel> _leaderboardModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Terms> _terms{this};
  Inject<PictureGate> _pictures{this};
  Child<Button> _dismissButton{this, "Dismiss"};
  Child<Ui::LoadingCircleView> _loadingCircle{this, "Loading"};
  Child<LeaderboardAdapter> _list{this, "List"};
  Child<LeaderboardTabView> _tabs{this, "Tabs"};
  Child<LeaderboardLocationTabView> _locationTabs{this, "LocationTabs"};
  Child<LeaderboardFooterView> _footer{this, "Footer"};
  Child<Text> _countryLabel{this, "LocationTabs/Local/Face/Label"};
  Child<Node> _inputBlocker{this, "InputBlocker"};
  Child<LeaderboardRewardClaimAnimation> _claimAnimation{this, "ClaimAnimation"};
  // The board of the tab that the player chose last.
  LeaderboardEnums::LeaderboardType _chosen = LeaderboardEnums::LeaderboardType::None;
};

}  // namespace Kelvo::Lumora::Leaderboard
