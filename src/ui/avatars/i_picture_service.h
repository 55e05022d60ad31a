#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Services {

// Players' profile pictures. A picture that cannot be had yields the default one.
class IPictureService {
 public:
  virtual ~IPictureService() = default;

  // "{0}" and "{1}" in the address stand for the width and the height.
  virtual Task<Sprite> GetPictureWithUrl(std::string rawUrl) = 0;
  virtual Task<Sprite> GetPictureWithId(std::string facebookUserId) = 0;
  virtual void Clear() = 0;
};

}  // namespace Kelvo::Lumora::Services
