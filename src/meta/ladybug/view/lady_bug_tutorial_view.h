#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::LadyBug {

// The tutorial's popup over a dimmed board: a bubble with its text and button, and an arrow at what it explains. The
// tray, the bug and the jar stay above the dim while it shows.
class LadyBugTutorialView final : public Component {
 public:
  static constexpr float FadeDuration = 0.3f;

  // `arrowDown` points down at `target`, else left at it.
  Task<> Show(std::string term, std::string buttonTerm, Vec2 bubble, Vec2 target, bool arrowDown);
  Task<> Hide(bool animate);

  Event<> ButtonClicked;

 private:
  void OnAwake() override;

  Child<Node> _overlay{this, "Overlay"};
  Child<Node> _bubble{this, "Bubble"};
  Child<Text> _info{this, "Bubble/Info"};
  Child<Button> _button{this, "Bubble/Continue"};
  Child<Text> _buttonText{this, "Bubble/Continue/Label"};
  Child<Node> _arrow{this, "Arrow"};
  Tween _fade;
  Tween _bounce;
};

}  // namespace Kelvo::Lumora::LadyBug
