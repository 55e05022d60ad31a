#pragma once

#include "engine/input/tap_gate.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Game {

class ILevelViewDelegate;

// Pops the button on its node in and out.
class SpriteButtonParent final : public Component {
 public:
  void SetText(std::string text);
  // Each ends the other.
  void PlayShowAnimation();
  void PlayHideAnimation();
  Event<>& Clicked() const { return _button->Clicked; }

 private:
  Child<Button> _button{this};
  Child<Text> _text{this, "Label", Presence::Optional};
  Tween _animation;
};

// The claim button, the ad button and the prompt, which all level-end pages share. A layout leaves the buttons unseen
// until their show animation. Taps count only after `SetButtonInteraction(true)`, and then only the first.
class LevelCompleteButtonManager final : public Component, public ITapGate {
 public:
  void SetDelegate(Weak<ILevelViewDelegate> levelDelegate) { _delegate = std::move(levelDelegate); }

  void ApplyLayout(bool showAdButton, std::string claimText, float adRewardMultiplier);
  void ApplyFeatureUnlockLayout(bool showAdButton, float adRewardMultiplier);
  void ApplyTutorialLayout() { ApplyRow(false, true); }
  void SetButtonAlignment(bool showAdButton, bool isBottom);
  void SetClaimButtonText(std::string text) { _claimButton->SetText(std::move(text)); }
  void SetButtonInteraction(bool isEnabled) { _enableButtonClick = isEnabled; }
  bool TakesTaps() const override { return _enableButtonClick; }

  void PlayClaimButtonShowAnimation() { _claimButton->PlayShowAnimation(); }
  void PlayAdButtonShowAnimation() { _adButton->PlayShowAnimation(); }
  // Those that the layout has a place for.
  void ShowEnabledButtons();

  Task<> ShowTapToContinue(std::string text);
  Task<> HideTapToContinue();

  // The claim button comes back alone.
  void OnLevelCompleteAdWatchFail();

  Event<> OnClaimClickedEvent;
  // With the reward's multiplier.
  Event<float> OnAdWatchSuccessEvent;

 private:
  void OnAwake() override;
  void ApplyRow(bool showAdButton, bool isBottom);
  void SetAdButtonText(float adRewardMultiplier);
  void OnClaimClicked();
  void OnAdWatchClicked();
  void HideButtons();

  Child<Ui::TapToContinueView> _tapToContinueView{this, "TapToContinue"};
  Child<SpriteButtonParent> _claimButton{this, "Claim"};
  Child<SpriteButtonParent> _adButton{this, "WatchAd"};
  Child<Node> _subParent{this, "Prizes"};
  Inject<Terms> _terms{this};
  Weak<ILevelViewDelegate> _delegate;
  bool _enableButtonClick = false;
};

}  // namespace Kelvo::Lumora::Game
