/*
 * Downloads only what is not present, and turns an `AssetError` into false; other exceptions reach
 * the awaiting caller.
 */
#include "ui/avatars/load_bundle_task.h"

#include "engine/assets/asset_store.h"

namespace Kelvo::Lumora::Ui {

Task<bool> LoadBundleTask::Execute() {
  try {
    if (!_assets->IsPresent(_key)) co_await _assets->Download(_key);
    co_return true;
  } catch (const AssetError&) {
    co_return false;
  }
}

}  // namespace Kelvo::Lumora::Ui
