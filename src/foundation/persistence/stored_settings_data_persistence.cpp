/*
 * Writes each change to the settings first and then gives auto-save its chance, so that a commit
 * includes the change just made.
 */
#include "foundation/persistence/stored_settings_data_persistence.h"

namespace Kelvo::KelvoLib::inline Persistence {

void StoredSettingsDataPersistence::SetInt(std::string_view key, int val) {
  _settings->SetInt(key, val);
  TryAutoSave();
}

void StoredSettingsDataPersistence::SetFloat(std::string_view key, float val) {
  _settings->SetFloat(key, val);
  TryAutoSave();
}

void StoredSettingsDataPersistence::SetString(std::string_view key, std::string_view val) {
  _settings->SetString(key, val);
  TryAutoSave();
}

void StoredSettingsDataPersistence::Delete(std::string_view key) {
  _settings->DeleteKey(key);
  TryAutoSave();
}

void StoredSettingsDataPersistence::DeleteAll() {
  _settings->DeleteAll();
  TryAutoSave();
}

// With auto-save on, ten setter calls mean ten commits; with it off, they wait for one explicit
// `Persist`.
void StoredSettingsDataPersistence::TryAutoSave() {
  if (_isAutoSaveEnabled) Persist();
}

}  // namespace Kelvo::KelvoLib::inline Persistence
