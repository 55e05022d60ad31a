/*
 * Returns the id kept in memory, else the one in the file, and otherwise creates one from random
 * bytes, saves it and reads it back.
 */
#include "app/player/device_id_retrieval_task.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr size_t DeviceIdBytes = 16;

}  // namespace

std::string DeviceIdRetrievalTask::Execute() const {
  if (!_unwritten.empty()) return _unwritten;
  // An empty file counts as missing and is filled with a new id.
  if (!std::filesystem::exists(_file) || std::filesystem::is_empty(_file)) {
    std::string id = ToHex(SecureRandomBytes(DeviceIdBytes));
    try {
      WriteFileAtomically(_file, AsBytes(id));
    } catch (const std::system_error& error) {
      KelvoLogger::Warn("The device id cannot be saved, so it serves this run alone: {0}", error.what());
      // Kept so that later calls in this run return the same id instead of drawing another.
      _unwritten = std::move(id);
      return _unwritten;
    }
  }
  return std::string(AsText(ReadFile(_file)));
}

}  // namespace Kelvo::Lumora::Player
