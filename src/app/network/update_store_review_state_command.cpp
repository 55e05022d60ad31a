/*
 * Reads hasMadeReview from the shared StoreReviewModel when Send is called, so the answer has to
 * be stored there first.
 */
#include "app/network/update_store_review_state_command.h"

#include "app/popups/store_review_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {

void UpdateStoreReviewStateCommand::Send() {
  Wire::UserSeenStoreReviewPopupRequestT request;
  request.made_review = _storeReview->hasMadeReview;
  PostRaw("/user-seen-store-review-popup", request).RunSilent();
}

}  // namespace Kelvo::Lumora::Network
