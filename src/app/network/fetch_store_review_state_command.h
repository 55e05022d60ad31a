#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Popups {
class StoreReviewModel;
}

namespace Kelvo::Lumora::Network {

// Asks whether the store-review popup may be shown, and from which level.
class FetchStoreReviewStateCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<Popups::StoreReviewModel> _storeReview{this};
};

}  // namespace Kelvo::Lumora::Network
