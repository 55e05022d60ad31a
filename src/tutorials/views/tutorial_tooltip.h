#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/animator.h"
#include "engine/view.h"
#include "ui/views/animations.h"

namespace Kelvo::Lumora::Tutorials {

// A speech bubble that pops in and out.
class TutorialTooltip : public Component {
 public:
  // Pops in once the pictures that it draws are ready to draw; a hide meanwhile keeps it away.
  Task<> Show();
  Task<> Hide();

 protected:
  // Called before every show, for a text with live values.
  virtual void ReplaceDynamicValues() {}

  Child<Text> _infoText{this, "Info"};

 private:
  Inject<PictureGate> _pictures{this};
  Child<Ui::ShowAnimation> _showAnimation{this};
  Child<Ui::HideAnimation> _hideAnimation{this};
  // Counts the shows and hides begun, so that a show still waiting for its pictures knows that a hide has come.
  int _turns = 0;
};

// An arrow that bounces next to its target. Its tip is at its node's position.
class TutorialArrowPointer final : public Component {
 public:
  // It comes once its pictures are ready to draw; a stop meanwhile keeps it away.
  void Play();
  void Stop();

 private:
  Task<> PlayOnceReady(int play);

  Inject<PictureGate> _pictures{this};
  Child<Animator> _animator{this};
  int _plays = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
