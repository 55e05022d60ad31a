/*
 * Sends the player's next level to the server and copies the answer about rewarded and
 * interstitial ads into AdMonModel. The model is written on both paths, so an earlier permission
 * does not outlast a failed request.
 */
#include "app/network/ad_mon_available_web_command.h"

#include "app/player/player_model.h"
#include "kit/ads/ad_mon_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> AdMonAvailableWebCommand::Send() {
  KelvoLogger::Info("[AdMonAvailableWebCommand] start");
  Wire::AdMonAvailableRequestT request;
  request.current_level = _player->NextLevel();
  const auto reply = co_await Post<Wire::AdMonAvailableResponseT>("/ad-mon-available", request);
  if (!reply) {
    _adMon->SetValue(false, false, nullptr);
    KelvoLogger::Error("[AdMonAvailableWebCommand] failed");
    co_return reply;
  }
  // The config pointer is borrowed: the reply goes on owning the object, and an absent config
  // arrives as null, just as on failure.
  _adMon->SetValue(reply->rewarded_ads_available, reply->interstitial_ads_available, reply->config.get());
  KelvoLogger::Info("[AdMonAvailableWebCommand] success RewardedAdsAvailable {0} InterstitialAdsAvailable {1}",
                    BoolText(reply->rewarded_ads_available), BoolText(reply->interstitial_ads_available));
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
