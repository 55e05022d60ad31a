#pragma once

#include <optional>

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "meta/duel/scene/duel_keep_playing.h"
#include "meta/duel/view/duel_popup.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelMatchModel;

// How far a side has cleared its board, as a bar that grows.
class DuelPlayerProgressBar final : public Component {
 public:
  static constexpr float FillSeconds = 0.3f;

  void UpdateBar(float value, bool animate);

 private:
  void OnDestroy() override { _tween.Kill(); }

  Child<Node> _fill{this, "Fill"};
  Tween _tween;
};

// The screen after the verdict: both players, the stakes and what became of them, and a tap to go on.
class DuelResultView final : public Component {
 public:
  void Init();
  // Ends when the player has tapped.
  Task<> Play();

 private:
  Task<> WaitForTap();
  void OnDestroy() override;

  Inject<DuelMatchModel> _match{this};
  Inject<DuelEventModel> _event{this};
  Inject<Terms> _terms{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Child<Node> _overlay{this, "Overlay"};
  Child<Text> _header{this, "Header"};
  Child<PlayerProfileView> _player{this, "Player"};
  Child<PlayerProfileView> _opponent{this, "Opponent"};
  Child<Text> _playerCoins{this, "PlayerCoins/Amount"};
  Child<Text> _opponentCoins{this, "OpponentCoins/Amount"};
  Child<Node> _playerFailed{this, "PlayerFailedMark"};
  Child<Node> _opponentFailed{this, "OpponentFailedMark"};
  Child<Node> _opponentLeft{this, "OpponentLeftMark"};
  Child<Text> _stars{this, "Stars"};
  Child<Button> _continue{this, "Continue"};
  Child<Text> _continueText{this, "Continue/Label"};
  Tween _sequence;
  std::optional<Completion<>> _tapped;
};

// The duel scene's own views: the timer, both sides' profiles and progress, their failed marks, the start countdown
// and the result screen.
class DuelSceneView final : public Component {
 public:
  void InitScene();
  void OnCountdownUpdated(int value);
  void OnCountdownStopped() {}
  void OnPlayerGameStateUpdated(float progress) { _playerProgress->UpdateBar(progress, true); }
  void OnOpponentGameStateUpdated(float progress) { _opponentProgress->UpdateBar(progress, true); }
  void ShowProfiles();
  Task<> StartCountdown();
  Task<> ShowResultAnimation();
  void ShowGridFailed(bool isUser);

 private:
  Inject<DuelMatchModel> _match{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Child<Text> _timer{this, "Versus/Timer/Time"};
  Child<PlayerProfileView> _playerProfile{this, "Versus/Player"};
  Child<PlayerProfileView> _opponentProfile{this, "Versus/Opponent"};
  Child<DuelPlayerProgressBar> _playerProgress{this, "Versus/PlayerProgress"};
  Child<DuelPlayerProgressBar> _opponentProgress{this, "Versus/OpponentProgress"};
  Child<Node> _playerFailed{this, "PlayerFailed"};
  Child<Node> _opponentFailed{this, "OpponentFailed"};
  Child<Text> _countdown{this, "StartCountdown"};
  Child<DuelResultView> _result{this, "Result"};
  Child<DuelKeepPlayingView> _keepPlaying{this, "KeepPlaying"};
};

}  // namespace Kelvo::Lumora::Duel
