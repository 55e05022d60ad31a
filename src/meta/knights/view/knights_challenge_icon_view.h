#pragma once

#include "engine/motion/tween.h"
#include "kit/icons/icon_view_base.h"

namespace Kelvo::Lumora::Ui {
class HitAnimation;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Knights {

// The challenge's town icon: "EventIcon"'s nodes with the status word "Status", the rising "+N" "Gained", the lance
// "Lance" with its text "Lance/Points"; the button's hit animation plays where the lance strikes.
class KnightsChallengeIconView final : public MainScene::IconViewBase {
 public:
  // A result or the event's end replaces the countdown by a word: collect for a win or a tie, ended otherwise.
  void SetStateText(bool isVersusFinished, bool isEventFinished, bool hasReward);
  // Follows the other icons' first phase; ends when the lance has come in, and the rest plays on.
  Task<> AnimateScoreUpdate(int diff, float phase1Duration, float phase1DelayAfter);

 private:
  Task<> HitAndRise(int diff);
  Task<> AnimateScoreText(int diff);
  void OnDestroy() override;

  Child<Text> _status{this, "Status"};
  Child<Text> _gained{this, "Gained"};
  Child<Node> _lance{this, "Lance"};
  Child<Text> _lancePoints{this, "Lance/Points"};
  Child<Ui::HitAnimation> _hitAnimation{this, "Button", Presence::Optional};
  Tween _statusPulse;
  Tween _textSequence;
  Tween _lanceTween;
};

}  // namespace Kelvo::Lumora::Knights
