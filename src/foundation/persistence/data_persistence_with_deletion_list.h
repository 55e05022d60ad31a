/*
 * Adds a memory of marked keys to another store. Reads, deletions and saving pass straight through
 * to that store, while the setters of the interface go through `StoreFor`, which notes the key if
 * asked and returns the store to write to.
 */
#pragma once

#include <set>

#include "engine/storage/settings.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::KelvoLib::inline Persistence {

// Wraps the bound `IBasicDataPersistence`. The list of marked keys lives in memory only.
class DataPersistenceWithDeletionList final : public Object, public IDataPersistenceWithDeletionList {
 public:
  int GetInt(std::string_view key, int defaultVal = 0) const override { return _persistence->GetInt(key, defaultVal); }
  float GetFloat(std::string_view key, float defaultVal = 0) const override {
    return _persistence->GetFloat(key, defaultVal);
  }
  std::string GetString(std::string_view key, std::string_view defaultVal = {}) const override {
    return _persistence->GetString(key, defaultVal);
  }
  bool HasKey(std::string_view key) const override { return _persistence->HasKey(key); }
  void Delete(std::string_view key) override { _persistence->Delete(key); }
  void DeleteAll() override { _persistence->DeleteAll(); }
  void Persist() override { _persistence->Persist(); }
  void EnableAutoSave() override { _persistence->EnableAutoSave(); }
  void DisableAutoSave() override { _persistence->DisableAutoSave(); }

  void DeleteDataWithDeletionList() override;

 private:
  IBasicDataPersistence& StoreFor(std::string_view key, bool addToDeletionList) override;

  Inject<IBasicDataPersistence> _persistence{this};
  // Has to be the same storage that the wrapped store writes to, because the marked keys are
  // deleted here directly.
  Inject<Settings> _settings{this};
  // Marking a key twice keeps one entry. Neither a later write without the mark nor `Delete` takes
  // a key out.
  std::set<std::string> _deletionList;
};

}  // namespace Kelvo::KelvoLib::inline Persistence
