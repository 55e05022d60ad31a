// The screen after a duel's verdict: both players across the versus sign, each with a pile of coins (half the prize,
// the stakes) and what becomes of them, the star progress while stars can still be won, and a tap to go on. A win's
// coins, and a completed star, then fly into the header.
#pragma once

#include <optional>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/duel/view/duel_popup.h"

namespace Kelvo::Lumora {
namespace Game {
class IPebblemoorParticleSystem;
class LevelProgressBarView;
}  // namespace Game
namespace MainScene {
class IGameHeaderController;
class IGameHeaderView;
}  // namespace MainScene
namespace Ui {
class RibbonView;
class TapToContinueView;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelMatchModel;
struct DuelPlayer;

// A mark over a board or a profile: a failed board, or a rival who left. It pops in by its clip "show" and goes by
// "hide".
class FailedView final : public Component {
 public:
  static constexpr std::string_view HideTrigger = "hide";
  static constexpr float HideSeconds = 0.25f;

  void Show();
  void Hide();
  void PrepareForReuse();

 private:
  void OnDestroy() override { _hide.Kill(); }

  Child<Animator> _animator{this};
  Tween _hide;
};

// One player's stake: a pile of coins and its amount. Clips "send", "receive", "fall" and "claim".
class DuelCoinView final : public Component {
 public:
  static constexpr std::string_view FallTrigger = "fall";
  static constexpr std::string_view ReceiveTrigger = "receive";
  static constexpr std::string_view SendTrigger = "send";
  static constexpr std::string_view ClaimTrigger = "claim";

  void Init(float amount);
  void Show() { GetNode().SetActive(true); }
  void Send() { _animator->SetTrigger(SendTrigger); }
  // The rival's stake lands on this pile, and its amount counts up to the prize.
  void Receive();
  // Both stakes are lost: the amount counts down to nothing.
  void Fall();
  void Claim() { _animator->SetTrigger(ClaimTrigger); }
  // Where the won coins start their flight to the header.
  Vec2 GetCoinScreenPosition() const { return _coinsFrom->WorldPosition(); }
  void PrepareForReuse();

 private:
  void CountTo(float target, float delay);
  void OnDestroy() override { _count.Kill(); }

  Inject<DuelEventModel> _event{this};
  Child<Animator> _animator{this};
  Child<Text> _amountText{this, "Amount"};
  Child<Node> _coinsFrom{this, "Coins"};
  float _amount = 0;
  Tween _count;
};

// The dimming under the result.
class DuelOverlay final : public Component {
 public:
  static constexpr float ShownAlpha = 225 / 255.f;

  void Show();
  void Hide();
  void PrepareForReuse();

 private:
  void OnDestroy() override { _fade.Kill(); }

  Tween _fade;
};

// What the result says: the ribbon for a win, a line for a loss or a time-out.
class DuelResultHeaderView final : public Component {
 public:
  void ShowWin();
  void HideWin();
  void ShowAnimation(Text& text);
  void ShowLose() { ShowAnimation(*_loseText); }
  void ShowTimeOut() { ShowAnimation(*_timeOutText); }
  void PrepareToReuse();

 private:
  void OnDestroy() override { _sequence.Kill(); }

  Child<Ui::RibbonView> _ribbon{this, "Ribbon"};
  Child<Text> _loseText{this, "LoseText"};
  Child<Text> _timeOutText{this, "TimeOutText"};
  Tween _sequence;
};

// A part of the result that shows who won by its clips "win" and "lose", and is hidden until the result shows.
class DuelOutcomeView : public Component {
 public:
  static constexpr std::string_view WinTrigger = "win";
  static constexpr std::string_view LoseTrigger = "lose";

  void Show() { GetNode().SetActive(true); }
  void Win() { _animator->SetTrigger(WinTrigger); }
  void Lose() { _animator->SetTrigger(LoseTrigger); }
  void PrepareForReuse() { GetNode().SetActive(false); }

 private:
  Child<Animator> _animator{this};
};

// A player on the result: the picture and name, which cheer when the player won and sag when the player lost.
class DuelResultProfileView final : public DuelOutcomeView {
 public:
  void SetPlayer(const DuelPlayer& player, Ui::IPMProfilePictureProvider& pictures);

 private:
  Child<PlayerProfileView> _profile{this, "Profile"};
};

// The versus sign between them, which turns to the winner: "win" to the player, "lose" to the rival.
class DuelVersusView final : public DuelOutcomeView {};

class DuelResultView final : public Component {
 public:
  // Prepares the screen for a new match.
  void Init();
  // Each ends when its outcome has played and the player has tapped; a win's also when its coins have landed.
  Task<> PlayWin();
  Task<> PlayLose();
  Task<> PlayTimeOut();
  Task<> PlayBothFail();

  bool CanShowProgressBar() const;

 private:
  static constexpr float TapDelay = 0.3f;

  void PrepareForReuse();
  Task<> PlayResultEntranceAnim();
  Task<> ShowTapToContinue(std::string term);
  void ShowProfileFailedViews();
  Task<> FlyPrizeToHeader(bool flyStar);
  Task<> FlyStar();
  void OnAwake() override;
  void OnDestroy() override;

  Inject<DuelMatchModel> _match{this};
  Inject<DuelEventModel> _event{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Inject<Terms> _terms{this};
  Inject<Game::IPebblemoorParticleSystem> _particles{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IGameHeaderView> _headerView{this};
  Child<DuelOverlay> _overlay{this, "Overlay"};
  Child<DuelResultHeaderView> _headerTexts{this, "Header"};
  Child<DuelVersusView> _versus{this, "Versus"};
  Child<DuelResultProfileView> _playerProfile{this, "Player"};
  Child<DuelResultProfileView> _opponentProfile{this, "Opponent"};
  Child<DuelCoinView> _playerCoins{this, "PlayerCoins"};
  Child<DuelCoinView> _opponentCoins{this, "OpponentCoins"};
  Child<FailedView> _playerFailed{this, "Player/FailedMark"};
  Child<FailedView> _opponentFailed{this, "Opponent/FailedMark"};
  Child<FailedView> _opponentLeft{this, "Opponent/LeftMark"};
  Child<Game::LevelProgressBarView> _progressBar{this, "Stars/Bar"};
  Child<Node> _starSpawn{this, "Stars/Bar/Goal"};
  Child<Ui::TapToContinueView> _tapToContinue{this, "TapToContinue"};
  // The whole screen hears the tap that goes on.
  Child<Button> _continue{this, "Continue"};
  std::optional<Completion<bool>> _tapped;
};

}  // namespace Kelvo::Lumora::Duel
