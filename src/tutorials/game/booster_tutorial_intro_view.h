#pragma once

#include "board/session/level_end/level_complete_button_manager.h"
#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/view.h"
#include "tutorials/booster_tutorial_config.h"

namespace Kelvo::Lumora::Tutorials {

// The card that presents a new booster. The icon has a skin for each booster, named after it.
class BoosterTutorialIntroView final : public Component {
 public:
  void Show(const BoosterTutorialData& data, float duration);
  void ShowButton();
  // Starts to leave; its owner deactivates it afterwards.
  void Hide(float duration);
  Event<>& OnButtonClicked() const { return _button->Clicked(); }

 private:
  Child<Node> _card{this, "Card"};
  Child<Animator> _icon{this, "Icon"};
  Child<Node> _particles{this, "Particles"};
  Child<Text> _boosterText{this, "BoosterName"};
  Child<Text> _infoText{this, "Info"};
  Child<Game::SpriteButtonParent> _button{this, "Claim"};
  Child<Text> _buttonText{this, "Claim/Label"};
};

// Sits on a booster's button while its next use is free. It fades in once its pictures are ready to draw; a hide
// meanwhile keeps it away.
class BoosterFreeBadgeView final : public Component {
 public:
  void Show(Node& parent, bool isDisabled);
  void Hide(bool animate);

 private:
  Task<> FadeInOnceReady(int show);

  Inject<PictureGate> _pictures{this};
  Child<Image> _background{this};
  Child<Text> _label{this, "Label"};
  Tween _fade;
  int _shows = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
