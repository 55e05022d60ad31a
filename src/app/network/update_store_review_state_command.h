#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Popups {
class StoreReviewModel;
}

namespace Kelvo::Lumora::Network {

// Reports the player's answer to the store-review popup. Nobody hears whether it arrived.
class UpdateStoreReviewStateCommand final : public AbstractWebCommand {
 public:
  void Send();

 private:
  Inject<Popups::StoreReviewModel> _storeReview{this};
};

}  // namespace Kelvo::Lumora::Network
