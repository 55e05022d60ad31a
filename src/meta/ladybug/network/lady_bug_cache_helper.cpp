/*
 * Keeps the bar's total and the unpaid bugs in the device's storage, each beside the id of its
 * event. A read compares that id with the bar's current event and gives 0 when they differ. The
 * bar must therefore know its event before these values are read or written.
 */
#include "meta/ladybug/network/lady_bug_cache_helper.h"

#include <algorithm>

#include "foundation/log/kelvo_logger.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"

namespace Kelvo::Lumora::LadyBug {

int LadyBugCacheHelper::GetPlayerTotalProgress() const {
  if (_persistence->GetLong(TotalLastEventIdKey, -1) != _progressBar->EventId()) return 0;
  return _persistence->GetInt(TotalProgressKey, 0);
}

void LadyBugCacheHelper::CachePlayerTotalProgress(int totalProgress) {
  // Read before the new id is written. With 40 stored for event 7, saving 5 for event 8 reads 0
  // and keeps 5; after the id's change the old 40 would pass as event 8's and win.
  const int cached = GetPlayerTotalProgress();
  _persistence->SetLong(TotalLastEventIdKey, _progressBar->EventId(), true);
  KelvoLogger::Debug("[LadyBug][Cache] SaveScore: newScore:{0}, cachedScore: {1}", totalProgress, cached);
  _persistence->SetInt(TotalProgressKey, std::max(totalProgress, cached), true);
}

void LadyBugCacheHelper::ResetProgressBarCache() {
  _persistence->SetLong(TotalLastEventIdKey, -1, true);
  _persistence->SetInt(TotalProgressKey, 0, true);
}

int LadyBugCacheHelper::GetUnpaidCatch() const {
  // A catch kept before catches were tied to their round counts as the current round's.
  if (_persistence->GetLong(UnpaidCatchEventIdKey, _progressBar->EventId()) != _progressBar->EventId()) return 0;
  return std::max(_persistence->GetInt(UnpaidCatchKey, 0), 0);
}

void LadyBugCacheHelper::AddUnpaidCatch(int bugs) {
  if (bugs < 1) return;
  // Also read before the id changes, so another round's bugs are not added in.
  const int unpaid = GetUnpaidCatch();
  _persistence->SetLong(UnpaidCatchEventIdKey, _progressBar->EventId(), true);
  _persistence->SetInt(UnpaidCatchKey, unpaid + bugs, true);
}

void LadyBugCacheHelper::ClearUnpaidCatch() { _persistence->SetInt(UnpaidCatchKey, 0, true); }

}  // namespace Kelvo::Lumora::LadyBug
