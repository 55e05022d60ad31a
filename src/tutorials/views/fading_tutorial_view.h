#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Lumora::Tutorials {

// A tutorial's screen over the board. It is inactive except while it shows.
class FadingTutorialView : public Ui::ViewBehaviour {
 protected:
  static constexpr float FadeDuration = 0.3f;

  // Each takes over from a fade that is under way. `FadeIn` ends with its own, which starts once the pictures that the
  // screen draws are ready to draw.
  Task<> FadeIn();
  Task<> FadeOut(float duration, float delay = 0);
  // The fade-out has ended, or a show has cut it short.
  virtual void OnHidden() {}
  // To be called first by a show.
  void FinishFadeOut() { _fade.Kill(true); }

 private:
  Inject<PictureGate> _pictures{this};
  Tween _fade;
  // Counts the fades begun, so that a fade-in still waiting for its pictures knows that another has taken over.
  int _fades = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
