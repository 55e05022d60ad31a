#include "app/services/device/image_pick_task.h"

#include "foundation/log/kelvo_logger.h"
#include "platform/device.h"

namespace Kelvo::Lumora::Services {

Task<std::optional<std::filesystem::path>> ImagePickTask::Execute() {
  if (_gallery->IsBusy()) co_return std::nullopt;
  const auto path = co_await _gallery->PickImage("Select an image", "image/png");
  if (!path) KelvoLogger::Error("Couldn't get image path : ");
  co_return path;
}

}  // namespace Kelvo::Lumora::Services
