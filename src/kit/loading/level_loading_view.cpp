#include "kit/loading/level_loading_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float AnimationDuration = 0.2f;

const ViewRegistration<LevelLoadingView> Registration;

}  // namespace

Task<> LevelLoadingView::Show() {
  SetActive(true);
  return FadeTo(1);
}

void LevelLoadingView::ShowInstant() {
  _fade.Kill();
  SetActive(true);
  GetNode().SetAlpha(1);
}

Task<> LevelLoadingView::Hide() {
  return FadeTo(0).OnComplete([this] { SetActive(false); });
}

Tween LevelLoadingView::FadeTo(float alpha) {
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), alpha, AnimationDuration);
  return _fade;
}

}  // namespace Kelvo::Lumora::MainScene
