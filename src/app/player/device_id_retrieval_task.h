#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {

// The install's device id. Since it alone can log in, it is random, and lives in an owner-only file.
class DeviceIdRetrievalTask final : public Object {
 public:
  explicit DeviceIdRetrievalTask(std::filesystem::path file) : _file(std::move(file)) {}

  // Creates the id at the first start. One that cannot be written, as on a full disk, serves this run and is written
  // at a later start. Throws std::system_error when an existing file cannot be read.
  std::string Execute() const;

 private:
  std::filesystem::path _file;
  mutable std::string _unwritten;
};

}  // namespace Kelvo::Lumora::Player
