#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/inject.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Network {

// Keeps the last reply of one kind in the stored settings, so that a feature can start from it while offline.
// The templates are defined in response_cache.h, for .cpp files.
class ResponseDataProvider : public Object {
 public:
  explicit ResponseDataProvider(std::string prefKey) : _prefKey(std::move(prefKey)) {}

  template <class Response>
  void SaveData(Response response, bool cleanupOnSwitchPlayer = true);
  // Null when nothing is stored, or what is stored is damaged or of another kind.
  template <class Response>
  std::shared_ptr<Response> TryToGetData() const;
  std::optional<DateTime> GetDataSaveTime() const;
  void ClearData();

 private:
  void Save(Wire::ResponseDataUnion response, bool cleanupOnSwitchPlayer);
  std::shared_ptr<Wire::ResponseDataUnion> Load(Wire::ResponseData kind) const;
  std::string TimeStampKey() const { return _prefKey + "timeStamp"; }

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Player::TimeModel> _time{this};
  std::string _prefKey;
};

}  // namespace Kelvo::Lumora::Network
