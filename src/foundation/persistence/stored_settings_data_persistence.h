/*
 * Passes typed reads and writes on to the settings and adds an optional commit after each change.
 * The setters and both deletions end in `TryAutoSave`, which looks at the one flag kept here;
 * `Persist` commits whatever the flag says.
 */
#pragma once

#include "engine/storage/settings.h"
#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::KelvoLib::inline Persistence {

// Keeps the values in the engine's `Settings`.
class StoredSettingsDataPersistence final : public Object, public IBasicDataPersistence {
 public:
  int GetInt(std::string_view key, int defaultVal = 0) const override { return _settings->GetInt(key, defaultVal); }
  float GetFloat(std::string_view key, float defaultVal = 0) const override {
    return _settings->GetFloat(key, defaultVal);
  }
  std::string GetString(std::string_view key, std::string_view defaultVal = {}) const override {
    return _settings->GetString(key, defaultVal);
  }
  bool HasKey(std::string_view key) const override { return _settings->HasKey(key); }

  void SetInt(std::string_view key, int val) override;
  void SetFloat(std::string_view key, float val) override;
  void SetString(std::string_view key, std::string_view val) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;

  void Persist() override { _settings->Persist(); }
  // Commits nothing by itself: changes made earlier reach the disk with the next change or the
  // next `Persist`.
  void EnableAutoSave() override { _isAutoSaveEnabled = true; }
  void DisableAutoSave() override { _isAutoSaveEnabled = false; }

 private:
  void TryAutoSave();

  Inject<Settings> _settings{this};
  bool _isAutoSaveEnabled = false;
};

}  // namespace Kelvo::KelvoLib::inline Persistence
