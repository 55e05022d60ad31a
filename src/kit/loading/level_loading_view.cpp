#include "kit/loading/level_loading_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float AnimationDuration = 0.2f;

const ViewRegistration<LevelLoadingView> Registration;

}  // namespace

Task<> LevelLoadingView::Show() {
  ++_showings;
  SetActive(true);
  return FadeTo(1);
}

void LevelLoadingView::ShowInstant() {
  ++_showings;
  _fade.Kill();
  SetActive(true);
  GetNode().SetAlpha(1);
}

Task<> LevelLoadingView::Hide() {
  // It fades once what it covers can be drawn without holding a frame up; unless it is shown again meanwhile.
  if (const Task<> ready = GetNode().IsActive() ? _pictures->ReadyBelow(Ref(&GetNode())) : Completed();
      !ready.IsDone()) {
    const int showings = _showings;
    co_await ready;
    if (showings != _showings) co_return;
  }
  co_await FadeTo(0).OnComplete([this] { SetActive(false); });
}

Tween LevelLoadingView::FadeTo(float alpha) {
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), alpha, AnimationDuration);
  return _fade;
}

}  // namespace Kelvo::Lumora::MainScene
