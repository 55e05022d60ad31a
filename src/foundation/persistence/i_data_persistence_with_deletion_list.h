#pragma once

#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::KelvoLib::inline Persistence {

// The same values as `IBasicDataPersistence`. `addToDeletionList` marks a key as the current player's rather than the
// device's, so that it goes when the game switches to another account.
class IDataPersistenceWithDeletionList : public IStoredValues {
 public:
  void SetInt(std::string_view key, int val, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetInt(key, val);
  }
  void SetFloat(std::string_view key, float val, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetFloat(key, val);
  }
  void SetString(std::string_view key, std::string_view val, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetString(key, val);
  }
  void SetBool(std::string_view key, bool val, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetBool(key, val);
  }
  void SetLong(std::string_view key, std::int64_t val, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetLong(key, val);
  }
  void SetDateTime(std::string_view key, DateTime val, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetDateTime(key, val);
  }
  template <class T>
  void SetObject(std::string_view key, const T& data, bool addToDeletionList) {
    StoreFor(key, addToDeletionList).SetObject(key, data);
  }

  // Deletes every key that was marked since the program started, and persists. The marks stay.
  virtual void DeleteDataWithDeletionList() = 0;

 private:
  // Marks the key if asked to, and returns where to write it.
  virtual IBasicDataPersistence& StoreFor(std::string_view key, bool addToDeletionList) = 0;
};

}  // namespace Kelvo::KelvoLib::inline Persistence
