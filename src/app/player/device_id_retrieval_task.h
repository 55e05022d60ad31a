#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {

// The install's device id. Since it alone can log in, it is random, and lives in an owner-only file.
class DeviceIdRetrievalTask final : public Object {
 public:
  explicit DeviceIdRetrievalTask(std::filesystem::path file) : _file(std::move(file)) {}

  // Creates the id at the first start. Throws std::system_error when the file cannot be read or written.
  std::string Execute() const;

 private:
  std::filesystem::path _file;
};

}  // namespace Kelvo::Lumora::Player
