/*
 * Posts an empty request and hands each part of the reply to the model that keeps it: limits, fail
 * tracking, booster costs and feature unlocks. A failed request is logged and returned before the
 * first Update, so the four models keep the values they had.
 */
#include "app/network/fetch_game_config_request_web_command.h"

#include <fmt/ranges.h>

#include "app/player/limits/limit_model.h"
#include "app/player/unlocks/feature_unlock_model.h"
#include "app/shop/model/in_game_costs_model.h"
#include "board/model/level_fail_tracking_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> FetchGameConfigRequestWebCommand::Send() {
  const auto reply =
      co_await Post<Wire::FetchGameConfigResponseT>("/fetch-game-config", Wire::FetchGameConfigRequestT());
  if (!reply) {
    KelvoLogger::Error("[FetchGameConfigRequestWebCommand] Failed!: {0}", reply.Failure().statusCode);
    // Callers get the failure through WithoutErrorType, whereas the store-review fetch returns its
    // failed reply as it is.
    co_return reply.Failure().WithoutErrorType();
  }
  _limits->Update(reply->max_level, reply->max_town);
  _failTracking->Update(reply->level_fail_tracking);
  _costs->Update(reply->booster_costs);
  _featureUnlocks->Update(reply->feature_unlock_config);
  KelvoLogger::Info("[FetchGameConfigRequestWebCommand] Success! maxLevel:{0} maxTown:{1} failTrackingLevels:{2}",
                    reply->max_level, reply->max_town, reply->level_fail_tracking);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
