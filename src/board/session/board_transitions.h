#pragma once

#include "board/presentation/scene/level_view.h"
#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "ui/views/animations.h"

namespace Kelvo::Lumora::Ui {
class ScreenMetrics;
}

namespace Kelvo::Lumora::Game {

class BoardView;
class IGameIconsView;
class LevelBackgroundView;

// Slides the grid, the tray, the booster bar and the icons together. It ends with the grid.
//
// Attributes: duration, delay, curve.
class BoardSlide : public Component, public IBoardTransition {
 public:
  void Kill(bool complete) { _gridMove.Kill(complete); }

 protected:
  void Configure(const Attributes& attributes) override;
  Tween InStep(const Tween& tween) const { return tween.SetDelay(_delay).SetEase(_curve); }
  // A screen's height in the board's own space.
  float BoardScreenHeight() const;

  Inject<BoardView> _board{this};
  Inject<LevelBackgroundView> _background{this};
  Inject<IGameIconsView> _icons{this};
  Inject<Node> _boostersContainer{this, "BoostersContainer"};
  Inject<Ui::ScreenMetrics> _screen{this};

  float _duration = 0.5f;
  float _delay = 0.1f;
  Curve _curve;
  Tween _gridMove;
};

// Starts from where `SetScreenOffPosition` has put the tray and the grid.
class SwipeEntranceAnim final : public BoardSlide {
 public:
  Task<> Play(bool animateBlur) override;
};

class ExitAnim final : public BoardSlide {
 public:
  Task<> Play(bool animateBlur) override;
};

// A plain pause, for a template that wants one where a board's fail animation goes.
class FailAnim final : public Ui::AbstractAnimation {
 public:
  Task<> Play() override;
};

}  // namespace Kelvo::Lumora::Game
