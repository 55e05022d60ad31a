#pragma once

#include <string>

#include "engine/core.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Ui {

// Loads the atlas of one remote avatar bundle, once: downloaded when it is not on the device yet.
class LoadBundleTask final : public Object {
 public:
  explicit LoadBundleTask(std::string key) : _key(std::move(key)) {}

  // Whether the atlas is there afterwards; a missing or broken download is false, and the avatars then show the
  // empty one.
  Task<bool> Execute();

 private:
  std::string _key;
  Inject<AssetStore> _assets{this};
};

}  // namespace Kelvo::Lumora::Ui
