#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugProgressBarModel;

// What the device keeps of the ladybug events across restarts: the progress bar's highest total for its event, and the
// bugs of a won level that the bar has not taken yet.
class LadyBugCacheHelper final : public Object {
 public:
  static constexpr std::string_view TotalProgressKey = "LadyBugTotalProgress";
  static constexpr std::string_view TotalLastEventIdKey = "LadyBugTotalLastEventId";
  static constexpr std::string_view UnpaidCatchKey = "LadyBugUnpaidCatch";
  static constexpr std::string_view UnpaidCatchEventIdKey = "LadyBugUnpaidCatchEventId";

  // The stored total of the bar's current event; 0 for a total stored for another event.
  int GetPlayerTotalProgress() const;
  // Keeps the higher total; it never falls within one event. Written, not yet persisted.
  void CachePlayerTotalProgress(int totalProgress);
  void ResetProgressBarCache();
  // The bugs of won levels that wait for the bar. A win writes them with the save that keeps the level, so that a game
  // killed before the town keeps both or neither; the bar's total clears them in its own save. They are the bar's
  // round's in which they were caught: another round's bar reads none. Written, not persisted.
  int GetUnpaidCatch() const;
  void AddUnpaidCatch(int bugs);
  void ClearUnpaidCatch();

 private:
  Inject<LadyBugProgressBarModel> _progressBar{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::LadyBug
