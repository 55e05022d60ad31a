#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/wall_clock.h"
#include "foundation/persistence/object_encoding.h"

namespace Kelvo::KelvoLib::inline Persistence {

// What both faces of the persistence share: everything but the setters. A missing key reads as `defaultVal`.
class IStoredValues {
 public:
  virtual ~IStoredValues() = default;

  virtual int GetInt(std::string_view key, int defaultVal = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultVal = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultVal = {}) const = 0;
  bool GetBool(std::string_view key, bool defaultVal = false) const { return GetInt(key, defaultVal) == 1; }
  // These throw std::invalid_argument when the key holds text of another form.
  std::int64_t GetLong(std::string_view key, std::int64_t defaultVal = 0) const;
  DateTime GetDateTime(std::string_view key, DateTime defaultVal = MinDateTime) const {
    return FromTicks(GetLong(key, ToTicks(defaultVal)));
  }
  // See object_encoding.h for what `T` can be.
  template <class T>
  std::optional<T> GetObject(std::string_view key) const {
    const std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    return DecodeObject<T>(text);
  }
  template <class T>
  T GetObject(std::string_view key, T defaultVal) const {
    return GetObject<T>(key).value_or(std::move(defaultVal));
  }

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Writes all changes to the disk. With auto-save on, which it is not at first, every change does.
  virtual void Persist() = 0;
  virtual void EnableAutoSave() = 0;
  virtual void DisableAutoSave() = 0;
};

}  // namespace Kelvo::KelvoLib::inline Persistence
