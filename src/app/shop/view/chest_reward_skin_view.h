#pragma once

#include "engine/motion/animator.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Shop {

// A shut chest that stands for its rewards. Its template is "ChestRewardSkin".
class ChestRewardSkinView final : public Component {
 public:
  // Takes any name; see `ChestSkinType`.
  void SetSkin(std::string_view skinName);

  // With the chest's place on the screen.
  Event<Vec2> ChestClicked;

 private:
  void OnAwake() override;

  Child<Button> _button{this};
  Child<Animator> _chest{this, "Chest"};
};

}  // namespace Kelvo::Lumora::Shop
