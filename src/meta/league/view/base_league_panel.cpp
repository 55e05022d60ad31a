/*
 * Runs a panel's one alpha tween, which each new fade replaces.
 */
#include "meta/league/view/base_league_panel.h"

#include "engine/motion/tweens.h"

namespace Kelvo::Lumora::League {
Task<> BaseLeaguePanel::Fade(bool fadeIn, float duration, std::function<void()> onComplete) {
  // Two tweens on one alpha would fight, so the earlier goes first.
  _fade.Kill();
  if (fadeIn) GetNode().SetAlpha(0);
  _fade = Engine::Tweens::Fade(&GetNode(), fadeIn ? 1.f : 0.f, duration).SetEase(Ease::InQuad);
  if (onComplete) _fade.OnComplete(std::move(onComplete));
  co_await _fade;
}

}  // namespace Kelvo::Lumora::League
