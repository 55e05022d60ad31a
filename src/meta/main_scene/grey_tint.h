#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/node.h"

namespace Kelvo::Lumora::MainScene {

// Darkens the white images and texts of a view, as tutorials do to what they are not about.
class GreyTint {
 public:
  // 1 restores them. A running fade stops where it is.
  void FadeTo(Node& view, float grey, float duration);

 private:
  Tween _fade;
};

}  // namespace Kelvo::Lumora::MainScene
