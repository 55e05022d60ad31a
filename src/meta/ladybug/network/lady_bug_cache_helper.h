#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugProgressBarModel;

// What the device keeps of the ladybug events across restarts: the progress bar's highest total for its event.
class LadyBugCacheHelper final : public Object {
 public:
  static constexpr std::string_view TotalProgressKey = "LadyBugTotalProgress";
  static constexpr std::string_view TotalLastEventIdKey = "LadyBugTotalLastEventId";

  // The stored total of the bar's current event; 0 for a total stored for another event.
  int GetPlayerTotalProgress() const;
  // Keeps the higher total; it never falls within one event. Written, not yet persisted.
  void CachePlayerTotalProgress(int totalProgress);
  void ResetProgressBarCache();

 private:
  Inject<LadyBugProgressBarModel> _progressBar{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::LadyBug
