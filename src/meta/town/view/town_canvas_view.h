/*
 * Declares the canvas with the play and build buttons, the level and town texts, the hammer badge
 * and the back button. Both ways of hiding the bottom container go through SlideOut and differ
 * only in whether the back button comes in. Clicks are meant for one listener, which Init receives
 * and the view holds weakly.
 */
#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/town/i_town_canvas_view.h"
#include "ui/particles/hit_animation.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Town {

class TownModel;

// Play or Build: a button that rewards can land on.
class TownCanvasButton final : public Component, public Ui::IParticleTarget {
 public:
  Button& GetButton() const { return *_button; }

  Vec2 GetParticlePosition() const override { return GetNode().WorldPosition(); }
  void OnParticleHit() override { _hitAnimation->TryPlayAnim(); }
  void CompleteParticleHit() override { _hitAnimation->CancelPendingAnim(); }

 private:
  Child<Button> _button{this};
  Child<Ui::HitAnimation> _hitAnimation{this};
};

class TownCanvasView final : public Ui::ViewBehaviour, public ITownCanvasView {
 public:
  void Init(Weak<ITownCanvasButtonListener> listener) override;
  Task<> ShowBottomContainer() override;
  Task<> HideBottomContainer() override { return SlideOut(/*showsBackButton=*/true); }
  Task<> HideBottomContainerForGame() override { return SlideOut(/*showsBackButton=*/false); }
  void HideBackButtonForLevelOpen() override;
  void HideBackButton() override;
  void UpdateView() override;
  void UpdateBuildButtonHammerCountIndicator() override;
  // Only stores the flag. The buttons' own state is left alone, so the flag counts just where code
  // reads it.
  void SetInteraction(bool isInteractable) override { _isInteractable = isInteractable; }
  // Turns the container on without starting a slide or touching the build mode.
  void WarmUpAnimations() override { _bottomContainer->SetActive(true); }
  TownCanvasButton& GetPlayButton() override { return *_playButton; }
  TownCanvasButton& GetBuildButton() override { return *_buildButton; }
  Node& GetBuildButtonNode() override { return _buildButton->GetNode(); }

  // Also true during a level.
  bool IsInBuildMode() const override { return _isInBuildMode; }
  // Read at the moment of the call: a caller that keeps the value does not follow the node if it
  // moves later.
  Vec2 GetBuildButtonTutorialScreenPos() const override { return _buildButtonTutorialAnchor->WorldPosition(); }

 private:
  void OnAwake() override;
  // The handler is a pointer to member, so one function can wire each button to a different
  // listener method.
  void Forward(Button& button, void (ITownCanvasButtonListener::*handler)());
  void SetBuildMode(bool isInBuildMode);
  Task<> SlideOut(bool showsBackButton);
  void RemoveBackButton(Tween exit);

  Inject<TownModel> _town{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<PictureGate> _pictures{this};
  Child<Node> _bottomContainer{this, "BottomContainer"};
  Child<TownCanvasButton> _playButton{this, "PlayButton"};
  Child<Text> _playText{this, "PlayText"};
  Child<Text> _levelText{this, "LevelText"};
  Child<TownCanvasButton> _buildButton{this, "BuildButton"};
  Child<Text> _townText{this, "TownText"};
  Child<Node> _hammerIndicator{this, "HammerBadge"};
  Child<Text> _hammerCountText{this, "HammerBadge/Count"};
  Child<Node> _buildButtonTutorialAnchor{this, "TutorialAnchor"};
  Child<Node> _backHolder{this, "BackHolder"};
  Child<Button> _backButton{this, "BackButton"};
  Child<Node> _title{this, "TownTitle"};
  // Does not keep the listener alive, so it has to be checked before each use.
  Weak<ITownCanvasButtonListener> _listener;
  // The slide and the back button have a tween each, so one can be killed or replaced while the
  // other runs.
  Tween _slide;
  Tween _backAnimation;
  bool _isInteractable = true;
  bool _isInBuildMode = false;
};

}  // namespace Kelvo::Lumora::Town
