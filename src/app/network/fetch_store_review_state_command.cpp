/*
 * Asks the server for the store-review settings and writes both answers straight into the shared
 * StoreReviewModel. A failed request leaves that model as it was and goes back to the caller as
 * the result.
 */
#include "app/network/fetch_store_review_state_command.h"

#include "app/popups/store_review_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

Task<WebResult> FetchStoreReviewStateCommand::Send() {
  const auto reply = co_await Post<Wire::GetUserStoreReviewStateResponseT>("/user-store-review-state",
                                                                           Wire::GetUserStoreReviewStateRequestT());
  if (!reply) {
    KelvoLogger::Info("[FetchStoreReviewStateCommand] Failed! error : {0}", reply.Failure().ToString());
    co_return reply;
  }
  _storeReview->minLevelToShow = reply->min_level;
  _storeReview->isReviewAvailable = reply->can_see_popup;
  KelvoLogger::Info("[FetchStoreReviewStateCommand] Success!");
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
