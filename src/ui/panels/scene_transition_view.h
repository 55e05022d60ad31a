#pragma once

#include <functional>

#include "engine/motion/animator.h"

namespace Kelvo::Lumora::Ui {

// Covers the screen and uncovers it again. Its template is "SceneTransition".
class SceneTransitionView final : public Component {
 public:
  // Calls `onTransition` while the screen is covered. A play that is still running ends at once.
  Task<> Play(std::function<void()> onTransition);

 private:
  void OnAwake() override;

  Child<Animator> _animator{this};
  std::function<void()> _transition;
  Completion<> _finished;
};

}  // namespace Kelvo::Lumora::Ui
