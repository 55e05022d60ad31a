#include "meta/main_scene/grey_tint.h"

#include "engine/motion/tweens.h"
#include "engine/view.h"

namespace Kelvo::Lumora::MainScene {

void GreyTint::FadeTo(Node& view, float grey, float duration) {
  _fade.Kill();
  _fade = Tweens::Sequence(view);
  for (const Ref<Graphic>& graphic : view.FindAll<Graphic>(/*includeInactive=*/true)) {
    // The flash of a hit has its own colour and fade.
    if (graphic->GetNode().Name() == "HitShine" || !(graphic.As<Image>() || graphic.As<Text>())) continue;
    _fade.Insert(0, Tweens::Tint(graphic, Color{grey, grey, grey, 1}, duration));
  }
}

}  // namespace Kelvo::Lumora::MainScene
