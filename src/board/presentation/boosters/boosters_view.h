/*
 * Declares the booster bar and its button. BoostersView implements the interface that the game
 * logic calls, looks up the button by booster type and leaves the drawing to it. BoosterButton
 * keeps the state that several calls share, and is itself a particle target, so rewards can fly to
 * it. Initialize fills the map of buttons and has to run before any call that names a booster.
 */
#pragma once

#include "board/session/i_boosters_controller.h"
#include "board/session/i_boosters_view.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "platform/i_haptic.h"
#include "ui/particles/hit_animation.h"
#include "ui/particles/i_particle_target.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora::MainScene {
class BoostersViewModel;
}

namespace Kelvo::Lumora::Game {

// One button of the booster bar, with its stock, its lock and its bubble.
class BoosterButton final : public Component, public Ui::IBoosterParticleAnimationTarget {
 public:
  // Counts there from the last count while `animate` is set.
  void SetCount(int amount);
  // Only stores the choice, which counts from the next SetCount on; a count already running goes
  // on.
  void SetAnimate(bool animate) { _animate = animate; }
  void PlayUseAnimation() { _animator->SetTrigger("Play"); }
  void PlayCountBadgeShowAnimation();
  void SetCountBadgeActive(bool isActive);
  void SetLockState(bool isLocked);
  void SetDisabledState(bool isDisabled);
  void SetUnderOverlayState(bool isUnder, float duration);
  Ui::TextNotification& Bubble() const { return *_bubble; }
  Event<>& Clicked() const { return _button->Clicked; }

  // Read from the icon at the time of the call, so a flight aims at where the icon is then.
  Vec2 GetParticlePosition() const override { return _icon->GetNode().WorldPosition(); }
  void OnParticleHit() override { _hitAnimation->TryPlayAnim(); }
  void CompleteParticleHit() override { _hitAnimation->CancelPendingAnim(); }

 private:
  void UpdateTint();
  void ShowCount(int64_t amount);

  Child<Button> _button{this, "Button"};
  Child<Animator> _animator{this, "Content"};
  Child<Ui::HitAnimation> _hitAnimation{this, "Button"};
  Child<Image> _background{this, "Background"};
  Child<Image> _icon{this, "Icon"};
  Child<Image> _lock{this, "Lock"};
  Child<Node> _countBadge{this, "CountBadge"};
  Child<Image> _stock{this, "Stock"};
  Child<Text> _countText{this, "Stock/Count"};
  Child<Image> _zeroCount{this, "Empty"};
  Child<Ui::TextNotification> _bubble{this, "Bubble"};
  // A tutorial hides the count before the level refreshes the locks.
  bool _isCountHidden = false;
  // Kept apart from the overlay flag, so that when one state ends UpdateTint can fall back to the
  // other.
  bool _isDisabled = false;
  bool _isUnderOverlay = false;
  bool _animate = false;
  // The number last asked for, not the one on display. It is -1 until the first SetCount.
  int _lastCount = -1;
  // Held so that the next SetCount can stop a count that is still running.
  Tween _count;
};

// The booster bar. Its buttons are named like the boosters.
class BoostersView final : public Component, public IBoostersView, public IInitializable {
 public:
  void Initialize() override;

  void PlayButtonUseAnimation(BoosterType type) override { ButtonOf(type).PlayUseAnimation(); }
  void PlayCountBadgeShowAnimation(BoosterType type) override { ButtonOf(type).PlayCountBadgeShowAnimation(); }
  void SetCountBadgeActive(BoosterType type, bool isActive) override { ButtonOf(type).SetCountBadgeActive(isActive); }
  // The interface speaks of unlocked and the button of locked, hence the negation.
  void UpdateUnlockStates(BoosterType type, bool isUnlocked) override { ButtonOf(type).SetLockState(!isUnlocked); }
  void UpdateDisableState(BoosterType type, bool disabled) override { ButtonOf(type).SetDisabledState(disabled); }
  void UpdateUnderOverlayState(BoosterType type, bool isUnder, float duration) override {
    ButtonOf(type).SetUnderOverlayState(isUnder, duration);
  }
  // Reaches the buttons in the map, so before Initialize it does nothing.
  void UpdateUnderOverlayStateAll(bool isUnder, float duration) override;
  void ShowUnlockAtText(BoosterType type, int unlockLevel) override;
  void ShowDisableText(BoosterType type) override;
  void CancelTextNotifications() override;
  // Null for a type without a button, unlike the other calls by type, which throw.
  Ui::IBoosterParticleAnimationTarget* GetButtonFromType(BoosterType type) override;

 private:
  // Throws std::out_of_range if Initialize has not stored a button for the type.
  BoosterButton& ButtonOf(BoosterType type) const { return *_buttons.at(type); }
  void ShowBubble(BoosterType type, std::string text);

  Inject<IBoostersController> _controller{this};
  Inject<MainScene::BoostersViewModel> _counts{this};
  Inject<Services::IHaptic> _haptic{this};
  Inject<Terms> _terms{this};
  // Filled in Initialize with one entry for each type that the view model lists.
  std::map<BoosterType, Ref<BoosterButton>> _buttons;
};

}  // namespace Kelvo::Lumora::Game
