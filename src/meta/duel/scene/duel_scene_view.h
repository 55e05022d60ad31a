#pragma once

#include <optional>

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "meta/duel/scene/duel_keep_playing.h"
#include "meta/duel/scene/duel_result_view.h"
#include "meta/duel/view/duel_popup.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::Game {
class BoardView;
}

namespace Kelvo::Lumora::Duel {

class DuelMatchModel;

// How far a side has cleared its board, as a bar that grows.
//
// Attributes: fill-offset (the share of the bar, beyond the whole board, that a started board shows at once).
class DuelPlayerProgressBar final : public Component {
 public:
  static constexpr float FillSeconds = 0.5f;

  // `value` is the cleared share of the board, from 0 to 1.
  void UpdateBar(float value, bool animate);
  void Configure(const Attributes& attributes) override;

 private:
  void OnDestroy() override { _tween.Kill(); }

  // A board on which anything was cleared shows this much more than its share at once, so that the first triple can
  // be seen: the bar stands for the whole board plus the offset.
  float _fillOffset = 0.35f;

  Child<Node> _fill{this, "Fill"};
  Tween _tween;
};

// A ring drawn as a share of a circle from the top, clockwise, with round tips at both ends of its arc that shrink
// away as the arc closes or vanishes. Its colour blends from the ring's own to `alert-color`.
//
// Attributes: radius (pixels, where the tips sit), scale-limit (degrees over which the tips grow), filling (the arc
// grows with the value instead of shrinking), alert-color.
class RadialFill final : public Component {
 public:
  // The elapsed share, from 0 to 1.
  void UpdateFill(float value);
  // From 0 (calm) to 1 (urgent).
  void UpdateFillTexture(float value);
  void SetFillMode(bool isFilling) { _isFilling = isFilling; }

 private:
  void Configure(const Attributes& attributes) override;

  Child<Image> _ring{this, "Arc"};
  Child<Image> _startTip{this, "StartTip"};
  Child<Image> _finishTip{this, "FinishTip"};
  float _radius = 60;
  float _scaleLimit = 12;
  bool _isFilling = false;
  std::optional<Color> _calm;
  Color _alert = Color::Rgb(0xff4d4d);
};

// Where a board of the duel goes: the opponent's at the top, the player's below it. On a screen taller than the
// design's the two move apart, by at most `MaxExpandableHeight` pixels of the extra height, and the trays go out twice
// as far.
struct DuelBoardLayout {
  static constexpr float MaxExpandableHeight = 250;
  static constexpr float TopGridHeight = 6.268f;
  static constexpr float TopGridOffset = 0.48f;
  static constexpr float BottomGridHeight = 6.774f;
  static constexpr float BottomGridOffset = 0.74f;
  static constexpr float TopCollectableAreaOffset = -8.5f;
  static constexpr float BottomCollectableAreaOffset = 7.43f;

  // The board's position in world units, from the grid's adjusted local y times its scale.
  static float BaseY(float adjustedY, bool isTop);
  // In world units: how far each board moves outwards on a screen of `screenHeight` pixels whose larger safe-area
  // padding is `padding`, at the interface's `scale` against the design's 1080 x 1920.
  static float Spread(float screenHeight, float padding = 0, float scale = 1);
};

// The match's clock: the seconds left inside a ring that empties and turns from calm to urgent as the end nears.
// Between the per-second updates the digits and the ring run down smoothly.
class DuelTimer final : public Component {
 public:
  static constexpr float ThreeDigitFontSize = 47;
  static constexpr float DefaultFontSize = 55;

  void Init(float duration);
  // The whole seconds left, once a second.
  void UpdateTimer(float value);
  void StopTimer() { _tween.Kill(); }

 private:
  void UpdateInternal(float remaining);
  void Configure(const Attributes& attributes) override;
  void OnDestroy() override { _tween.Kill(); }

  Child<Text> _text{this, "Time"};
  Child<RadialFill> _fill{this, "Ring"};
  // From this many seconds left the ring takes the urgent colour, over the blend's seconds before.
  float _blendPoint = 13;
  float _blendDuration = 3;
  float _duration = 0;
  float _lastValue = 0;
  Tween _tween;
};

// The duel scene's own views: the timer, both sides' profiles and progress, their failed marks, the start countdown
// and the result screen.
class DuelSceneView final : public Component {
 public:
  // The boards of the match, built before; both are placed here.
  void InitScene(Game::BoardView& player, Game::BoardView& opponent);
  void OnCountdownUpdated(int value);
  void OnCountdownStopped() { _timer->StopTimer(); }
  void OnPlayerGameStateUpdated(float progress) { _playerProgress->UpdateBar(progress, true); }
  void OnOpponentGameStateUpdated(float progress) { _opponentProgress->UpdateBar(progress, true); }
  void ShowProfiles();
  Task<> StartCountdown();
  Task<> ShowResultAnimation();
  void ShowGridFailed(bool isUser);

 private:
  void SetGridPosition(Game::BoardView& board, bool isTop);

  Inject<DuelMatchModel> _match{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Child<DuelTimer> _timer{this, "Versus/Timer"};
  Child<PlayerProfileView> _playerProfile{this, "Versus/Player"};
  Child<PlayerProfileView> _opponentProfile{this, "Versus/Opponent"};
  Child<DuelPlayerProgressBar> _playerProgress{this, "Versus/PlayerProgress"};
  Child<DuelPlayerProgressBar> _opponentProgress{this, "Versus/OpponentProgress"};
  Child<FailedView> _playerFailed{this, "PlayerFailed"};
  Child<FailedView> _opponentFailed{this, "OpponentFailed"};
  Child<Text> _countdown{this, "StartCountdown"};
  Child<Node> _backgroundText{this, "BackgroundText"};
  Child<DuelResultView> _result{this, "Result"};
  Child<DuelKeepPlayingView> _keepPlaying{this, "KeepPlaying"};
};

}  // namespace Kelvo::Lumora::Duel
