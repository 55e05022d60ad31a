/*
 * Slides the parts of the board onto or off the screen, and offers a plain pause as a fail
 * animation. Both slides take their timing from the shared attributes, mostly through InStep, and
 * last as long as the grid's move, which is also the tween that Kill acts on. The entrance needs
 * the tray and the grid to be off screen beforehand.
 */
#include "board/session/board_transitions.h"

#include <cmath>

#include "board/presentation/i_game_icons_view.h"
#include "board/presentation/scene/level_background_view.h"
#include "board/presentation/views/board_view.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/views/screen_fitting.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<SwipeEntranceAnim, ExitAnim, FailAnim> Registration;

constexpr float CollectableAreaEndPoint = Units(-6.4447f);
constexpr float HiddenBoostersY = -225;
constexpr float FailPause = 1.5f;

}  // namespace

void BoardSlide::Configure(const Attributes& attributes) {
  // The current value serves as the default, so a missing attribute keeps 0.5 s here and 0.1 s for
  // the delay.
  _duration = attributes.GetFloat("duration", _duration);
  _delay = attributes.GetFloat("delay", _delay);
  _curve = Curve::Parse(attributes.GetText("curve", "0: 0; 1: 1"));
}

// Dividing by the scale turns screen size into board space: a height of 12 at scale 0.5 is 24.
// Only the x scale is read, so the board has to be scaled evenly.
float BoardSlide::BoardScreenHeight() const { return _screen->Size().y / _board->GetNode().Scale().x; }

Task<> SwipeEntranceAnim::Play(bool animateBlur) {
  _boostersContainer->SetActive(true);
  Node& grid = _board->Grid().GetNode();
  const Vec2 gridTarget = _board->Grid().GetAdjustedLocalPosition();
  // The height is set at once, so that only x is left to animate.
  grid.SetLocalPosition({grid.LocalPosition().x, gridTarget.y});

  if (animateBlur) _background->BlurBackground(0, _duration);
  InStep(Tweens::LocalMove(_board->Tray(), {0, CollectableAreaEndPoint}, _duration));
  _icons->PlayEnterAnim(_duration, _delay, _curve);

  // The booster bar sets off when the tray reaches the screen's edge, so that it follows the tray up.
  const float trayStart = _board->Tray().OffscreenYPos();
  // The share of the tray's path that lies below the screen's edge. With the edge at -10, a start
  // at -14 and an end at -6 it is 4 / 8 = 0.5, so in a slide of 0.5 s the bar waits 0.25 s and
  // moves for the other 0.25 s.
  const float unseenShare = std::abs((trayStart + BoardScreenHeight() / 2) / (CollectableAreaEndPoint - trayStart));
  const float boostersDelay = unseenShare * _duration;
  Tweens::AnchoredMoveY(*_boostersContainer, _screen->BottomPadding(), _duration - boostersDelay)
      .SetDelay(boostersDelay)
      .SetEase(_curve);

  InStep(Tweens::LocalMoveX(_board->TileReturn(), 0, _duration));
  _gridMove = InStep(Tweens::LocalMoveX(grid, gridTarget.x, _duration));
  return _gridMove;
}

Task<> ExitAnim::Play(bool animateBlur) {
  if (animateBlur) _background->DeblurBackground(0, _duration);
  InStep(Tweens::LocalMoveY(_board->Tray(), -BoardScreenHeight(), _duration));
  _icons->Hide(_duration, _delay, _curve);
  InStep(Tweens::AnchoredMoveY(*_boostersContainer, HiddenBoostersY, _duration / 2));
  InStep(Tweens::LocalMoveX(_board->TileReturn(), _screen->Size().x, _duration));
  _gridMove = InStep(Tweens::LocalMoveX(_board->Grid(), _screen->Size().x, _duration));
  co_await _gridMove;
  // Waits for the grid, so that the bar is not switched off while it is still sliding out. The
  // entrance switches it on again.
  _boostersContainer->SetActive(false);
}

Task<> FailAnim::Play() {
  Kill();
  return _tween = Tweens::DelayedCall(*this, FailPause, [] {});
}

}  // namespace Kelvo::Lumora::Game
