/*
 * Builds one JSON record per call and posts it without waiting for a reply. Both public methods
 * put their own first field into the record, let AddCommonFields append the build, device and
 * player data, and hand the result to Post. Milestones also carry the time since the first one,
 * which is why their calls share _funnelStart.
 */
#include "app/services/diagnostics/network_logger.h"

#include <nlohmann/json.hpp>

#include "app/services/service_settings.h"
#include "app/startup/build_info.h"
#include "engine/host/system_info.h"
#include "engine/runtime/runtime.h"
#include "protocol/transport/remote_host.h"
#include "protocol/transport/user_credentials_model.h"

namespace Kelvo::Lumora::Services {

NetworkLogger::NetworkLogger() {
  constexpr char FirstTimeUser[] = "FirstTimeUser";
  // A missing flag reads as true. It is cleared in storage at once while the member keeps the
  // answer, so each milestone of the first run reports a first-time user and those of later runs
  // do not.
  _isFirstTimeUser = _persistence->GetBool(FirstTimeUser, true);
  _persistence->SetBool(FirstTimeUser, false);
}

void NetworkLogger::LogNetworkMessage(std::string_view step, int64_t playerId) {
  constexpr double MillisecondsPerSecond = 1000;
  const double now = GetRuntime().Time(Clock::Unscaled);
  // The first milestone sets the zero point and reports 0 ms; one reached 2.5 s later reports
  // 2500.
  if (!_funnelStart) _funnelStart = now;
  nlohmann::ordered_json record{{"IsFirstTimeUser", _isFirstTimeUser}};
  AddCommonFields(record, step, playerId);
  record["ElapsedMS"] = (now - *_funnelStart) * MillisecondsPerSecond;
  Post(record);
}

void NetworkLogger::LogIntToLong(int64_t coin, int64_t playerId) {
  nlohmann::ordered_json record{{"BeforeCoin", coin}};
  AddCommonFields(record, "IntToLongBug", playerId);
  Post(record);
}

void NetworkLogger::AddCommonFields(nlohmann::ordered_json& record, std::string_view step, int64_t playerId) const {
  record["Step"] = step;
  record["VersionCode"] = _build->versionCode;
  record["VersionName"] = _build->versionName;
  record["DeviceModel"] = SystemInfo::DeviceModel();
  record["DeviceOS"] = SystemInfo::OperatingSystem();
  record["DeviceId"] = _credentials->PublicDeviceId();
  record["UserId"] = playerId;
}

void NetworkLogger::Post(const nlohmann::ordered_json& record) {
  const std::string& collector = _settings->diagnosticsAddress;
  WebRequest request(collector.empty() ? _gameServer->Url("/diagnostics") : collector);
  request.Type(WebReqType::Post)
      .AddHeader("Content-type", "application/json; charset=utf-8")
      .Body(record.dump())
      .Build();
  // With nothing passed to take the answer, a record that fails to arrive is not sent again from
  // here.
  _web->Send(request, {}, {});
}

}  // namespace Kelvo::Lumora::Services
