#pragma once

#include "engine/text/terms.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
}

namespace Kelvo::Lumora::MainScene {
class IRewardClaimController;
}

namespace Kelvo::Lumora::Knights {

class VersusBar;

enum class KnightsChallengeResultPanelType { Won, Lost, Tie };

// What the result popup asks of its controller.
class IKnightsChallengePopupResultDelegate {
 public:
  virtual ~IKnightsChallengePopupResultDelegate() = default;

  // Whether the server has paid the result; the rewards are then the player's.
  virtual Task<bool> Claim() = 0;
  virtual Shop::RewardList GetRewards() const = 0;
  // What the last paid claim's answer granted: none when another device of the account was paid.
  virtual Shop::RewardList GetClaimedRewards() const = 0;
  virtual Shop::RewardBaseModel GetTieReward() const = 0;
  virtual bool IsConnected() const = 0;
};

struct KnightsChallengeResultPopupData final : Ui::IPopupData {
  Weak<IKnightsChallengePopupResultDelegate> resultDelegate;
  KnightsChallengeVersusState versusState = KnightsChallengeVersusState::None;
};

// The end of a challenge: a won, tie or lost panel ("Won", "Tie", "Lost"), each with its final versus bar and its
// button; a win or a tie is claimed there and flies in, a loss is acknowledged.
class KnightsChallengeResultPopup final : public Ui::Popup {
 public:
  static constexpr float RewardSpacing = 200;

  void SetData(const Ui::IPopupData& data) override;
  Task<> Show() override;
  KnightsChallengeResultPanelType CurrentPanel() const { return _currentPanel; }
  // Where a flight of `count` rewards starts, from the screen's middle.
  static float SpawnOffset(std::size_t index, std::size_t count);

 private:
  void OnAwake() override;
  Ref<IKnightsChallengePopupResultDelegate> Delegate() const { return _data.resultDelegate.Lock(); }
  Node& Panel(KnightsChallengeResultPanelType type) const;
  Button& ClaimButton(KnightsChallengeResultPanelType type) const;
  void ShowLoadingCircle(KnightsChallengeResultPanelType type, bool show);
  Task<> OnClaimButtonClicked(KnightsChallengeResultPanelType type);
  Task<> OnContinueButtonClicked();
  Task<> PlayParticleAnimations(Shop::RewardList rewards);

  Inject<MainScene::IRewardClaimController> _rewardFlights{this};
  Inject<Terms> _terms{this};
  Child<Node> _wonPanel{this, "Won"};
  Child<Node> _tiePanel{this, "Tie"};
  Child<Node> _lostPanel{this, "Lost"};
  Child<Button> _wonButton{this, "Won/Claim"};
  Child<Button> _tieButton{this, "Tie/Claim"};
  Child<Button> _lostButton{this, "Lost/Continue"};
  Child<Text> _wonInfo{this, "Won/Info"};
  Child<Text> _tieInfo{this, "Tie/Info"};
  Child<Ui::LoadingCircleView> _wonLoading{this, "Won/Loading"};
  Child<Ui::LoadingCircleView> _tieLoading{this, "Tie/Loading"};
  KnightsChallengeResultPopupData _data;
  KnightsChallengeResultPanelType _currentPanel = KnightsChallengeResultPanelType::Won;
};

}  // namespace Kelvo::Lumora::Knights
