#pragma once

#include "engine/motion/tween.h"
#include "kit/icons/icon_view_base.h"
#include "meta/league/model/league_leader_board_model.h"
#include "ui/particles/hit_animation.h"

namespace Kelvo::Engine {
class Image;
class Terms;
class Text;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::League {

// A league's icon: the player's place in the group, and the time left, or instead what waits when the league has
// ended; after a won level the streak's badge and the points that the level scored. Children beyond the button, the
// place and the countdown: "Multiplier" (with its text "Multiplier/Value"), "Gained", and, where the league has them,
// "FlyingBadge", which pops beside the icon and flies into it, and "RankArrow" with "Up" and "Down", which bob beside
// the place when it changes.
class LeagueIconViewBase : public MainScene::IconViewBase {
 public:
  static constexpr float GainedStartY = 20;
  static constexpr float GainedRise = 90;
  static constexpr float GainedRiseSeconds = 1.8f;
  static constexpr float GainedFadeSeconds = 1.1666666f;
  static constexpr float GainedFadeDelay = 0.9f;
  static constexpr float GainedPopSeconds = 0.26666668f;
  static constexpr float GainedTimeScale = 1.3f;
  static constexpr int HitDelayMilliseconds = 350;
  static constexpr float BadgeOffset = 250;
  static constexpr float BadgeScale = 0.82f;
  static constexpr float BadgePopSeconds = 0.4f;
  static constexpr int BadgeRestMilliseconds = 120;
  static constexpr float BadgeFlightSeconds = 0.5f;
  static constexpr float BadgeShrinkSeconds = 0.1f;
  static constexpr float BadgeShrinkDelay = 0.35f;
  static constexpr float RankFadeSeconds = 0.2f;
  static constexpr float ArrowMove = 12;
  static constexpr float ArrowMoveSeconds = 0.25f;
  static constexpr int ArrowLoops = 4;
  static constexpr float ArrowFadeSeconds = 0.2f;
  static constexpr float StatusPulseSeconds = 0.8f;
  static constexpr float StatusPulseScale = 0.92f;

  // The place shows only once the player is in a group.
  void ShowRank(bool showRank);
  // Empty for 0; "!" while offline. A new place fades in, with an arrow that says which way it went.
  void UpdateRank(int rank);
  int CurrentRank() const { return _currentRank; }
  void SetStateText(bool isThereUnclaimedReward, bool isFinished);
  void OnConnectionStatusChanged(bool isConnected) override;
  // The streak's badge steps from the multiplier that scored to the next, then the points rise from the icon.
  Task<> AnimateScoreUpdate(int diff, int previousMultiplier, int currentMultiplier, float phase1Duration,
                            float delayAfterPhase1);

 protected:
  void OnDestroy() override;
  Image* FlyingBadge() { return _flyingBadge.Get(); }

 private:
  void ShowRankText();
  Task<> AnimateRank(int rank);
  Task<> AnimateArrow(bool up);
  void PulseStatus(bool pulse);
  Task<> AnimateScoreText(int diff);
  Task<> FlyBadge();

  Child<Text> _rank{this, "Rank"};
  Child<Node> _rankPill{this, "RankPill"};
  Child<MainScene::CountdownTimer> _timer{this, "Timer"};
  Child<Node> _status{this, "Status"};
  Child<Text> _statusText{this, "StatusText"};
  Child<Node> _multiplier{this, "Multiplier"};
  Child<Text> _multiplierValue{this, "Multiplier/Value"};
  Child<Text> _gained{this, "Gained"};
  Child<Ui::HitAnimation> _hitAnimation{this, "Button", Presence::Optional};
  Child<Image> _flyingBadge{this, "FlyingBadge", Presence::Optional};
  Child<Image> _arrowUp{this, "RankArrow/Up", Presence::Optional};
  Child<Image> _arrowDown{this, "RankArrow/Down", Presence::Optional};
  Inject<Terms> _terms{this};
  Tween _gainedSequence;
  Tween _arrowSequence;
  Tween _statusPulse;
  Tween _statusColor;
  int _currentRank = 0;
  bool _isArrowAnimating = false;
  bool _isOnline = true;
};

// The tiered league's icon, with the player's tier cup.
class LeagueIconView final : public LeagueIconViewBase {
 public:
  void UpdateBadge(LeagueTier tier, bool showRank);

 private:
  Child<Image> _cup{this, "Icon"};
};

}  // namespace Kelvo::Lumora::League
