#pragma once

#include "board/blockers/i_timer_blocker_controller.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class GameModel;
class ITimerBlockerView;
class LevelFailController;

class TimerBlockerController final : public Object, public ITimerBlockerController, public ITickable {
 public:
  // Starts afresh with a clock of this many seconds, or with none for 0.
  void SetDuration(int duration);

  bool IsTimerSet() const override { return _duration > 0; }
  Task<> TryShow() override;
  void Pause(bool pauseAnimations) override;
  void Resume() override;
  float GetPlayOnAddDuration() const override;
  Task<> AddPlayOnDuration() override;
  void SetTopBarVisibility(bool isVisible) override;
  Task<> HideBar(float duration) override;
  Task<> AwaitAnims() override;

  void Tick() override;
  double SecondsUntilTick() const override;

 private:
  void OnGameStart();

  Inject<GameModel> _gameModel{this};
  Inject<LevelFailController> _failController{this};
  Inject<ITimerBlockerView> _view{this};
  int _duration = 0;
  float _remaining = 0;
  bool _hasStarted = false;
  bool _isActive = false;
  // Tells a `TryShow` that its level has been replaced.
  int _setCount = 0;
};

}  // namespace Kelvo::Lumora::Game
