#pragma once

#include "app/player/i_life_countdown_service.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Player {

class PlayerModel;
class TimeModel;

struct LifeCountdownModel final : Object {
  // Seconds until the next life as last computed; -1 when no countdown runs.
  int64_t remaining = -1;
};

class LifeCountdownService final : public Object, public ILifeCountdownService {
 public:
  LifeCountdownService();

  int64_t GetRemaining() const override;
  int64_t GetNow() const override;
  void StartCountdownUpdate() override;
  void MaxLifeIncreased() override;
  void AdjustMaxLife() override;

 private:
  bool IsCountdownActive() const;
  void OnLoadInitialSettings();
  void OnPlayerModelUpdated();
  void CountdownUpdate();
  // Once started, the countdown ticks each second while a life is being earned back, and rests while none is owed:
  // every change that starts a period comes as an update or a sync of the player.
  void TickWhileCounting();
  void CountAtTheNextSecond();
  void ProcessLifeUpdate();
  void AddEarnedLives();
  void MaxLifeUpdated();
  void UpdateSettings();
  std::string SettingsText() const;

  Inject<PlayerModel> _player{this};
  Inject<LifeCountdownModel> _countdown{this};
  Inject<TimeModel> _time{this};
  // The capacity as last read; 0 until the player is initialised.
  int _maxLife = 0;
  bool _isUpdating = false;
  Timer _routine;
};

}  // namespace Kelvo::Lumora::Player
