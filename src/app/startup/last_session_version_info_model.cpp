#include "app/startup/last_session_version_info_model.h"

#include "app/startup/build_info.h"

namespace Kelvo::Lumora::App {
namespace {

constexpr const char* LastSessionVersionCodeKey = "LastSessionVersionCodeKey";

}  // namespace

void LastSessionVersionInfoModel::UpdateLastSessionVersionCode() {
  const int current = _build->versionCode;
  // The current code is also the default, so a first start compares equal. With 41 stored and
  // build 42, the change is noted and 42 saved, so a second call would find no change.
  _lastSessionVersionCode = _persistence->GetInt(LastSessionVersionCodeKey, current);
  _didVersionCodeChange = _lastSessionVersionCode != current;
  _persistence->SetInt(LastSessionVersionCodeKey, current, false);
}

}  // namespace Kelvo::Lumora::App
