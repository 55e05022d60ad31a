#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Player {

// The player's state as another device left it on the server.
struct DuplicateSessionData {
  std::vector<std::shared_ptr<const Wire::BookCompleteT>> completedBooks;
  int level = 0;
  std::shared_ptr<const Wire::TownT> town;
  std::shared_ptr<const Wire::InventoryT> inventory;
};

// Carries another device's data from the sync reply that reported it across the soft restart that applies it.
class PlayerDuplicateSessionModel final : public Object {
 public:
  // Null keeps what is held. The data is held in memory alone, so the saved player is marked as out of date: a game
  // that is closed before it takes the data over takes the server's record at its next login instead.
  void SetPlayerDataInOtherDevice(const Wire::SyncResponseT* reply);
  bool HasDataFromOtherDevice() const;
  const std::optional<DuplicateSessionData>& PlayerDataInOtherDevice() const { return _data; }
  void Reset() { _data.reset(); }

 private:
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  std::optional<DuplicateSessionData> _data;
};

}  // namespace Kelvo::Lumora::Player
