#include "app/player/device_id_retrieval_task.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr size_t DeviceIdBytes = 16;

}  // namespace

std::string DeviceIdRetrievalTask::Execute() const {
  if (!std::filesystem::exists(_file) || std::filesystem::is_empty(_file)) {
    WriteFileAtomically(_file, AsBytes(ToHex(SecureRandomBytes(DeviceIdBytes))));
  }
  return std::string(AsText(ReadFile(_file)));
}

}  // namespace Kelvo::Lumora::Player
