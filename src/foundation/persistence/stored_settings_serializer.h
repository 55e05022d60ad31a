#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/storage/settings.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Persistence {

// One record as JSON text under one key: `StoredSettingsSerializer<Scores> _scores{this, "RaceCacheKey"};`. Failures
// are logged, never thrown. The .cpp file that loads or saves includes <nlohmann/json.hpp> and defines the conversion
// of `T`.
template <class T, class Json = nlohmann::json>
class StoredSettingsSerializer {
 public:
  StoredSettingsSerializer(Object* owner, std::string key) : _settings(owner), _key(std::move(key)) {}

  // A new record when none is stored or it cannot be read.
  T Load() const {
    try {
      if (const std::string text = _settings->GetString(_key); !text.empty())
        return Json::parse(text).template get<T>();
    } catch (const std::exception& error) {
      KelvoLogger::Error("Reading {} from the stored settings failed: {}", TypeName<T>(), error.what());
    }
    return T();
  }

  // Reaches the disk with the next `Persist`.
  void Save(const T& record) {
    try {
      _settings->SetString(_key, Json(record).dump());
    } catch (const std::exception& error) {
      KelvoLogger::Error("Saving Kelvo.KelvoLib.Util.IStoredSettingsData to the stored settings failed: {}",
                         error.what());
    }
  }

  void Delete() {
    try {
      _settings->DeleteKey(_key);
    } catch (const std::exception& error) {
      KelvoLogger::Error("Can not delete key: {}. Exception: {}", _key, error.what());
    }
  }

 private:
  Inject<Settings> _settings;
  std::string _key;
};

}  // namespace Kelvo::KelvoLib::inline Persistence
