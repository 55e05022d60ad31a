#include "foundation/persistence/data_persistence_with_deletion_list.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Persistence {

void DataPersistenceWithDeletionList::DeleteDataWithDeletionList() {
  for (const std::string& key : _deletionList) {
    KelvoLogger::Info("[DataPersistenceWithDeletionList] CleanedUp: {}", key);
    // Past the wrapped store, whose auto-save would commit key by key.
    _settings->DeleteKey(key);
  }
  _persistence->Persist();
}

IBasicDataPersistence& DataPersistenceWithDeletionList::StoreFor(std::string_view key, bool addToDeletionList) {
  if (addToDeletionList) _deletionList.emplace(key);
  return *_persistence;
}

}  // namespace Kelvo::KelvoLib::inline Persistence
