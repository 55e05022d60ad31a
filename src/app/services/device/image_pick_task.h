#pragma once

#include <filesystem>
#include <optional>

#include "foundation/tasks/base_task.h"

namespace Kelvo::Platform {
class IGallery;
}

namespace Kelvo::Lumora::Services {

// Lets the player pick a picture. Yields nothing if they do not, or while another pick is open.
class ImagePickTask final : public BaseTask<std::optional<std::filesystem::path>> {
 public:
  Task<std::optional<std::filesystem::path>> Execute() override;

 private:
  Inject<Platform::IGallery> _gallery{this};
};

}  // namespace Kelvo::Lumora::Services
