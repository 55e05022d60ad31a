#include "app/player/life_countdown_service.h"

#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr int RefreshDuration = App::GameConfig::LifeRefillTimeAsSecond;

}  // namespace

LifeCountdownService::LifeCountdownService() {
  _player->OnInit.Subscribe(this, &LifeCountdownService::OnLoadInitialSettings);
  _player->OnPlayerModelUpdated.Subscribe(this, &LifeCountdownService::OnPlayerModelUpdated);
  _player->OnPlayerModelSynced.Subscribe(this, &LifeCountdownService::OnPlayerModelUpdated);
  _player->OnPlayerModelUpdated.Subscribe(this, &LifeCountdownService::TickWhileCounting);
  _player->OnPlayerModelSynced.Subscribe(this, &LifeCountdownService::TickWhileCounting);
  _player->OnPlayerLifeRefilled.Subscribe(this, &LifeCountdownService::ProcessLifeUpdate);
  _player->OnLifeRefilledForInfiniteMode.Subscribe(this, [this] { OnPlayerLifeUpdated.Raise(_player->Life()); });
}

int64_t LifeCountdownService::GetNow() const { return ToUnixSeconds(_time->NowUnbiased()); }

int64_t LifeCountdownService::GetRemaining() const {
  if (_player->LifeTimestamp() < 0) return -1;
  return std::max<int64_t>(_player->LifeTimestamp() - GetNow() + RefreshDuration, -1);
}

void LifeCountdownService::StartCountdownUpdate() {
  _isUpdating = true;
  _routine.Stop();
  CountdownUpdate();
}

void LifeCountdownService::MaxLifeIncreased() {
  _player->IncreaseMaxLife();
  MaxLifeUpdated();
}

void LifeCountdownService::AdjustMaxLife() {
  if (_player->AdjustLife()) {
    KelvoLogger::Debug("[PlayerModel] MaxLifeUpdated: didUpdate: {0}, _settings: {1}, _playerModel.GetMaxLife(): {2}",
                       BoolText(true), SettingsText(), _player->GetMaxLife());
    MaxLifeUpdated();
  }
  if (_player->ShouldSyncTimer()) {
    UpdateSettings();
    _player->Update({.lifeTimestamp = GetNow()});
  }
}

bool LifeCountdownService::IsCountdownActive() const { return _player->LifeTimestamp() > 0; }

void LifeCountdownService::OnLoadInitialSettings() {
  _player->OnInit.Unsubscribe(this);
  UpdateSettings();
}

void LifeCountdownService::OnPlayerModelUpdated() {
  if (_player->Life() >= _maxLife || IsCountdownActive()) return;
  // The capacity may just have dropped. A period begun on full lives would pay for the next life spent at once.
  if (_player->Life() >= _player->GetMaxLife()) return;
  _player->Update({.lifeTimestamp = GetNow()});
  ProcessLifeUpdate();
}

void LifeCountdownService::CountdownUpdate() {
  if (IsCountdownActive()) ProcessLifeUpdate();
  TickWhileCounting();
}

void LifeCountdownService::TickWhileCounting() {
  if (!_isUpdating || IsCountdownActive() == _routine.IsRunning()) return;
  _routine.Stop();
  if (IsCountdownActive()) CountAtTheNextSecond();
}

// As each whole second of the clock begins, in the frame in which the game clock ticks, so that the lives' countdown
// changes together with the others on the screen.
void LifeCountdownService::CountAtTheNextSecond() {
  _routine = After(static_cast<float>(_time->SecondsUntilNextSecond()), [this] {
    CountAtTheNextSecond();
    CountdownUpdate();
  });
}

void LifeCountdownService::ProcessLifeUpdate() {
  AddEarnedLives();
  _countdown->remaining = _player->Life() == _maxLife ? -1 : GetRemaining();
  OnCountdownUpdated.Raise(int64_t{_countdown->remaining});
}

void LifeCountdownService::AddEarnedLives() {
  const int64_t periodStart = _player->LifeTimestamp();
  if (periodStart < 0) return;
  const int64_t periods = (GetNow() - periodStart) / RefreshDuration;
  const int earned = static_cast<int>(std::clamp<int64_t>(periods, 0, std::max(_maxLife - _player->Life(), 0)));
  if (earned == 0) return;

  if (_maxLife != _player->GetMaxLife()) {
    KelvoLogger::Info("[PlayerModel] [LifeCountdownService] ProcessLifeUpdate => MaxLife changed)");
    UpdateSettings();
  }
  // The periods are used up in the same update that pays them, so that no save, and no step nested in this one, can
  // see the lives without the timestamp and pay them again. What has elapsed of the next period is kept.
  const bool isFull = _player->Life() + earned >= _maxLife;
  _player->Update({.lifeToAdd = earned,
                   .lifeTimestamp = isFull ? NoLifeCountdown : periodStart + int64_t{earned} * RefreshDuration});
  KelvoLogger::Info(
      "[PlayerModel] [LifeCountdownService]: Add new life => lifeToAdd: {0}, settings: {1}, playerModel: {2}", earned,
      SettingsText(), _player->LifeToString());
  OnPlayerLifeUpdated.Raise(_player->Life());
}

void LifeCountdownService::MaxLifeUpdated() {
  UpdateSettings();
  KelvoLogger::Info("[PlayerModel] [LifeCountdownService]: MaxLifeUpdated  => settings: {0}, playerModel: {1}",
                    SettingsText(), _player->LifeToString());
  ProcessLifeUpdate();
}

void LifeCountdownService::UpdateSettings() {
  _maxLife = _player->GetMaxLife();
  KelvoLogger::Info("[PlayerModel] [LifeCountdownService]:Settings updated: {0}, _playerModel: {1}", SettingsText(),
                    _player->LifeToString());
}

std::string LifeCountdownService::SettingsText() const {
  return fmt::format("MaxLife: {0}, RefreshDuration: {1}", _maxLife, RefreshDuration);
}

}  // namespace Kelvo::Lumora::Player
