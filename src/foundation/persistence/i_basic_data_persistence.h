#pragma once

#include "foundation/persistence/i_stored_values.h"

namespace Kelvo::KelvoLib::inline Persistence {

// Typed values that survive a restart. They can be read back at once, and reach the disk on `Persist`.
class IBasicDataPersistence : public IStoredValues {
 public:
  virtual void SetInt(std::string_view key, int val) = 0;
  virtual void SetFloat(std::string_view key, float val) = 0;
  virtual void SetString(std::string_view key, std::string_view val) = 0;
  void SetBool(std::string_view key, bool val) { SetInt(key, val ? 1 : 0); }
  void SetLong(std::string_view key, std::int64_t val) { SetString(key, std::to_string(val)); }
  void SetDateTime(std::string_view key, DateTime val) { SetLong(key, ToTicks(val)); }
  template <class T>
  void SetObject(std::string_view key, const T& data) {
    SetString(key, EncodeObject(data));
  }
};

}  // namespace Kelvo::KelvoLib::inline Persistence
