/*
 * Moves between the sharp and the blurred picture of the town by fading the blurred one alone.
 * Both directions first activate the picture that will remain, then share one fade that switches
 * the other off at its end.
 */
#include "board/presentation/scene/level_background_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<LevelBackgroundView> Registration;

}  // namespace

void LevelBackgroundView::OnEnable() { SetSprite(_town->backgroundSprite, _town->backgroundSpriteBlur); }

void LevelBackgroundView::SetSprite(Sprite sprite, Sprite spriteBlur) {
  _sharp->SetSprite(std::move(sprite));
  _blurred->SetSprite(std::move(spriteBlur));
}

void LevelBackgroundView::BlurBackground(float delay, float duration) {
  _blurred->SetActive(true);
  FadeBlur(0, 1, delay, duration, *_sharp);
}

void LevelBackgroundView::DeblurBackground(float delay, float duration) {
  _sharp->SetActive(true);
  FadeBlur(1, 0, delay, duration, *_blurred);
}

void LevelBackgroundView::FadeBlur(float from, float to, float delay, float duration, Image& hiddenAtEnd) {
  // Both directions drive the same image, so the old fade must go first; its end would hide a
  // picture that the new one needs.
  _fade.Kill();
  _fade = Tweens::Fade(_blurred, to, duration).From(from).SetDelay(delay).OnComplete([&hiddenAtEnd] {
    hiddenAtEnd.SetActive(false);
  });
}

}  // namespace Kelvo::Lumora::Game
