/*
 * Brings the event's state into the model, either by a web command or from the saved response, and
 * keeps the device's own spin count beside it. Both routes end in the model's Update, which
 * receives the response together with the stored count, and only then call the success action. The
 * count lives in persistence as an event id and a number that are written as a pair, so a count is
 * only believed for the event it was stored with.
 */
#include "meta/live_events/lucky_spin/lucky_spin_interactor.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/network/response_cache.h"
#include "kit/time/time_model.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "protocol/commands/lucky_spin_web_commands.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::LiveEvents {

void LuckySpinInteractor::FetchEventState(bool fromCache, std::function<void()> onSuccess,
                                          std::function<void()> onFail) {
  if (fromCache) {
    TryToGetDataFromCache(onSuccess, onFail);
  } else {
    ExecuteWebCommand(std::move(onSuccess), std::move(onFail)).RunSilent();
  }
}

Task<> LuckySpinInteractor::ExecuteWebCommand(std::function<void()> onSuccess, std::function<void()> onFail) {
  KelvoLogger::Info("[LuckySpinStateWebCommand] start");
  const auto reply = co_await _luckySpinStateWebCommand->Send();
  if (!reply) {
    KelvoLogger::Error("[LuckySpinStateWebCommand] failed");
    // The stored count stays: spins that the server has not heard of must not be won again.
    _cachedResponseT = nullptr;
    _dataProvider->ClearData();
    if (onFail) onFail();
    co_return;
  }
  KelvoLogger::Info("[LuckySpinStateWebCommand] success");
  _cachedResponseT = reply.Value();
  // The remaining seconds are saved as they stand at this moment, which is why the cache route has
  // to subtract the time passed since the save.
  _dataProvider->SaveData(*_cachedResponseT);
  _luckySpinModel->Update(_cachedResponseT.get(), GetSpinCount(_cachedResponseT->event_id));
  if (onSuccess) onSuccess();
}

void LuckySpinInteractor::TryToGetDataFromCache(const std::function<void()>& onSuccess,
                                                const std::function<void()>& onFail) {
  _cachedResponseT = _dataProvider->TryToGetData<Wire::LuckySpinStateResponseT>();
  if (!_cachedResponseT) {
    if (onFail) onFail();
    return;
  }
  const std::optional<DateTime> savedAt = _dataProvider->GetDataSaveTime();
  if (!savedAt) return;
  // The cache keeps its first time, so each read subtracts the whole time since it was saved.
  _cachedResponseT->remaining_seconds = Player::SecondsLeftAfter(
      _cachedResponseT->remaining_seconds,
      std::chrono::duration_cast<std::chrono::seconds>(_time->CountsFrom() - *savedAt).count());
  _luckySpinModel->Update(_cachedResponseT.get(), GetSpinCount(_cachedResponseT->event_id));
  if (onSuccess) onSuccess();
}

int LuckySpinInteractor::GetSpinCount(int64_t eventId) const {
  // With no id stored the default of -1 is compared, so a first run gives 0. A count of 5 left by
  // event 7 also reads as 0 for event 8, which then starts with all its spins.
  if (_persistence->GetLong(LuckySpinEventIdKey, -1) != eventId) return 0;
  return _persistence->GetInt(LuckySpinSpinCountKey, 0);
}

void LuckySpinInteractor::CacheSpinCount(int spinCount) {
  // This must be read before the id is overwritten. With event 7 and count 5 stored, event 8 at
  // count 1 reads 0 here and stores 1; after the id's write the old 5 would pass for event 8's own
  // and win the maximum.
  const int stored = GetSpinCount(_luckySpinModel->eventId);
  _persistence->SetLong(LuckySpinEventIdKey, _luckySpinModel->eventId, true);
  _persistence->SetInt(LuckySpinSpinCountKey, std::max(stored, spinCount), true);
}

void LuckySpinInteractor::TryToSync(bool networkAvailable) {
  // Stored before sending and also when offline: if the report does not arrive, the next response
  // shows a lower count than the stored one and the model asks for another sync.
  CacheSpinCount(_luckySpinModel->currentSpinCount);
  if (networkAvailable) {
    _luckySpinSyncWebCommand->Send(_luckySpinModel->eventId, _luckySpinModel->currentSpinCount).RunSilent();
  }
}

void LuckySpinInteractor::ClearCache() {
  // The model is left alone, so its event id and count can still be stored again by a later
  // TryToSync.
  _persistence->SetLong(LuckySpinEventIdKey, -1, true);
  _persistence->SetInt(LuckySpinSpinCountKey, 0, true);
  _cachedResponseT = nullptr;
  _dataProvider->ClearData();
}

}  // namespace Kelvo::Lumora::LiveEvents
