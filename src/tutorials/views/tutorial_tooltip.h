#pragma once

#include "engine/motion/animator.h"
#include "engine/view.h"
#include "ui/views/animations.h"

namespace Kelvo::Lumora::Tutorials {

// A speech bubble that pops in and out.
class TutorialTooltip : public Component {
 public:
  Task<> Show();
  Task<> Hide();

 protected:
  // Called before every show, for a text with live values.
  virtual void ReplaceDynamicValues() {}

  Child<Text> _infoText{this, "Info"};

 private:
  Child<Ui::ShowAnimation> _showAnimation{this};
  Child<Ui::HideAnimation> _hideAnimation{this};
};

// An arrow that bounces next to its target. Its tip is at its node's position.
class TutorialArrowPointer final : public Component {
 public:
  void Play();
  void Stop() { SetActive(false); }

 private:
  Child<Animator> _animator{this};
};

}  // namespace Kelvo::Lumora::Tutorials
