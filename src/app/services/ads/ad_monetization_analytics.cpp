/*
 * Turns the events of an ad's life into analytics events and log lines. Initialize describes each
 * step as a row of event name, parameters and log text, and Report subscribes one general handler
 * per row. Paid revenue has its own handler, because its parameters differ. Completed ads are also
 * counted in persistent storage, by type and in total, and a milestone event goes out when a count
 * reaches certain numbers.
 */
#include "app/services/ads/ad_monetization_analytics.h"

#include <fmt/args.h>

#include <algorithm>
#include <array>

#include "foundation/log/kelvo_logger.h"
#include "meta/town/model/town_model.h"
#include "platform/ads.h"

namespace Kelvo::Lumora::Services {

void AdMonetizationAnalytics::Initialize() {
  // The name serves twice, as the event's parameter and as the placeholder in the log text, and
  // the member pointer says which text of the ad fills it. Renaming a field means changing the log
  // texts too.
  const Field country{"country", &KelvoAdInfo::country};
  const Field network{"network", &KelvoAdInfo::network};
  const Field reason{"reason", &KelvoAdInfo::failReason};
  const Field placement{"placement", &KelvoAdInfo::placement};
  const Field revenue{"revenue", &KelvoAdInfo::revenue};
  const std::vector<Field> showing{placement, revenue, network, country};
  // A placeholder here needs a field of the same name in the list, or formatting throws when the
  // ad event arrives. A field without a placeholder does no harm: AdShow sends the network but
  // does not log it.
  const std::string showingDetails = ", placement:{placement}, revenue:{revenue}, network:{network}, country:{country}";

  Report(_ads->AdDownloadStarted, "AdDownloadStarted", "ad_download_start", {country}, " country:{country}");
  Report(_ads->AdDownloadReady, "AdDownloadReady", "ad_download_ready", {network, country},
         ", network:{network} country:{country}");
  Report(_ads->AdDownloadFail, "AdDownloadFail", "ad_download_fail", {network, reason, country},
         ", network:{network}, reason{reason} country:{country}");
  Report(_ads->AdShow, "OnShow", "ad_button_click", {placement, network, country, revenue},
         ", placement:{placement} country:{country}");
  Report(_ads->AdShowFail, "OnShowFail", "ad_show_fail", {country, placement, network, reason, revenue},
         " placement:{placement} network:{network} reason:{reason} country:{country}");
  Report(_ads->AdStart, "LogAdEvent", "ad_start", showing, showingDetails);
  Report(_ads->AdClick, "LogAdEvent", "ad_direct", showing, showingDetails);
  Report(_ads->AdComplete, "LogAdEvent", "ad_complete", showing, showingDetails);
  Report(_ads->AdClose, "LogAdEvent", "ad_close", showing, showingDetails);
  _ads->AdRevenuePaid.Subscribe(this, &AdMonetizationAnalytics::OnAdRevenuePaid);
  // A second subscription to the same step, beside the one for ad_complete. One ad raises two
  // counts, so if the first five ads share a type, the fifth sends two milestones.
  _ads->AdComplete.Subscribe(this, [this](const KelvoAdInfo& ad) {
    PersistAdWatch("ad_watch_" + ad.adType);
    PersistAdWatch("ad_watch_total");
  });
}

void AdMonetizationAnalytics::Report(Event<KelvoAdInfo>& step, std::string tag, std::string eventName,
                                     std::vector<Field> fields, std::string details) {
  // Captures copies of the arguments, since the handler runs long after Report has returned.
  step.Subscribe(this, [=, this](const KelvoAdInfo& ad) {
    Platform::Parameters parameters{TownParameter(), Level(), {"ad_type", ad.adType}, {"tracking_id", ad.trackingId}};
    fmt::dynamic_format_arg_store<fmt::format_context> texts;
    for (const auto& [name, text] : fields) {
      parameters.push_back({name, ad.*text});
      // Named arguments let the log text use the fields in an order of its own.
      texts.push_back(fmt::arg(name, ad.*text));
    }
    KelvoLogger::Info("[AdMonetizationAnalytics][{}][{}] town:{} ad_Type:{} tracking_Id:{}{}", tag, eventName,
                      _town->Id(), ad.adType, ad.trackingId, fmt::vformat(details, texts));
    Send(eventName, std::move(parameters));
  });
}

// Sends the raw number as the value, where the other events carry the revenue as text.
void AdMonetizationAnalytics::OnAdRevenuePaid(const KelvoAdInfo& ad) {
  Send("ad_impression", {{"ad_platform", _sdk->PlatformName()},
                         {"ad_source", ad.network},
                         {"ad_unit_name", ad.adUnit},
                         {"ad_format", ad.adFormat},
                         {"value", ad.rawRevenue},
                         {"currency", "USD"}});
}

void AdMonetizationAnalytics::PersistAdWatch(const std::string& eventName) {
  // Must stay sorted, because it is searched with binary_search.
  constexpr std::array Milestones{5, 10, 25, 50, 75, 100};
  const int count = _persistence->GetInt(eventName) + 1;
  // Stored on each ad, before the milestone test, so the count goes on across runs and passes each
  // milestone once. A stored 9 becomes 10 and sends the name ending in "_10"; 11 sends nothing,
  // and neither does a count above 100.
  _persistence->SetInt(eventName, count, /*addToDeletionList=*/true);
  KelvoLogger::Info("[AdMonetizationAnalytics][PersistAdWatchByType] Ad Watch {0} Persisted: {1}", eventName, count);
  if (!std::ranges::binary_search(Milestones, count)) return;
  SendMilestone(fmt::format("{0}_{1}", eventName, count));
  KelvoLogger::Info("[AdMonetizationAnalytics][PersistAdWatchByType][{}]", eventName);
}

}  // namespace Kelvo::Lumora::Services
