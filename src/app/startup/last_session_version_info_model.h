#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::App {

struct BuildInfo;

// Whether the game has been updated since it last ran. A first start counts as no update.
class LastSessionVersionInfoModel final : public Object {
 public:
  // Once for each process.
  void UpdateLastSessionVersionCode();
  int LastSessionVersionCode() const { return _lastSessionVersionCode; }
  bool DidVersionCodeChange() const { return _didVersionCodeChange; }

 private:
  Inject<BuildInfo> _build{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  int _lastSessionVersionCode = 0;
  bool _didVersionCodeChange = false;
};

}  // namespace Kelvo::Lumora::App
