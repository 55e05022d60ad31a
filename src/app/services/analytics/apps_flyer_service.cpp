#include "app/services/analytics/apps_flyer_service.h"

#include <fmt/ranges.h>

#include <nlohmann/json.hpp>

#include "app/player/device_id_retrieval_task.h"
#include "app/services/service_settings.h"
#include "app/startup/build_info.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/store/i_purchase_service.h"
#include "protocol/transport/user_credentials_model.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr char AppId[] = "com.kelvo.pebblemoor";

void Log(std::string_view message) { KelvoLogger::Info("[AppsFlyer] {0}", message); }

// "key=value,key=value"
std::string EntriesOf(const std::string& json) {
  const auto data = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!data.is_object()) return {};
  std::vector<std::string> entries;
  for (const auto& entry : data.items()) {
    const auto& value = entry.value();
    entries.push_back(entry.key() + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
  }
  return fmt::to_string(fmt::join(entries, ","));
}

}  // namespace

void AppsFlyerService::Initialize() {
  constexpr bool IsDebug = App::BuildInfo::IsDevelopmentBuild();
  Log("[AppsFlyerService] InitializeAppsFlyerSDK start");
  ListenToConversions();
  const std::string customerUserId = Player::UserCredentialsModel::PublicIdOf(_deviceId->Execute());
  _sdk->Start({_settings->attributionDeveloperKey, AppId, customerUserId, IsDebug});
  Log(fmt::format("[InitializeSDK] InitializeAppsFlyerSDK finish instance: True isDebug: {}", BoolText(IsDebug)));
}

void AppsFlyerService::LogEvent(const std::string& eventName, const Platform::Parameters& data) {
  Log("[LogEvent] " + eventName + " event has been fired!");
  _sdk->LogEvent(eventName, data);
}

void AppsFlyerService::LogPurchaseSuccess(const PurchaseItem& product, const PurchaseResult& result) {
  if (result.isTest) return;
  LogEvent("af_purchase", {{"af_revenue", product.price},
                           {"af_currency", product.currency},
                           {"af_quantity", ""},
                           {"af_content_id", product.productId},
                           {"af_order_id", ""},
                           {"af_receipt_id", ""}});
}

void AppsFlyerService::ListenToConversions() {
  _sdk->ConversionDataReceived.Subscribe(this, [](const std::string& json) {
    Log("[onConversionDataSuccess] conversionData: " + json);
    Log("[ProcessConversionData] conversionDataDictionary: " + EntriesOf(json));
  });
  _sdk->AppOpenAttributed.Subscribe(this, [](const std::string& json) {
    Log(json);
    Log("[ProcessOnAppOpenAttribution] attributionDataDictionary: " + EntriesOf(json));
  });
  _sdk->ConversionDataFailed.Subscribe(this,
                                       [](const std::string& error) { Log("[onConversionDataFail] error: " + error); });
  _sdk->AppOpenAttributionFailed.Subscribe(
      this, [](const std::string& error) { Log("[onAppOpenAttributionFailure] error: " + error); });
}

}  // namespace Kelvo::Lumora::Services
