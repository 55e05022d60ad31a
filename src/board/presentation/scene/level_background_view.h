#pragma once

#include "board/presentation/scene/i_level_background_view.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Town {
class TownModel;
}

namespace Kelvo::Lumora::Game {

// The root of the template "LevelBackground": the current town behind the board, sharp or blurred.
class LevelBackgroundView final : public Component, public ILevelBackgroundView {
 public:
  // It takes the town's pictures by itself whenever it is enabled.
  void SetSprite(Sprite sprite, Sprite spriteBlur);
  void BlurBackground(float delay, float duration);
  void DeblurBackground(float delay, float duration);

  void SetStatus(bool status) override { SetActive(status); }
  void SetCGIBackgroundVisibility(bool isVisible) override { _plain->SetActive(isVisible); }

 private:
  void OnEnable() override;
  void FadeBlur(float from, float to, float delay, float duration, Image& hiddenAtEnd);

  Inject<Town::TownModel> _town{this};
  Child<Image> _sharp{this, "Sharp"};
  Child<Image> _blurred{this, "Blurred"};
  Child<Node> _plain{this, "Plain"};
  Tween _fade;
};

}  // namespace Kelvo::Lumora::Game
