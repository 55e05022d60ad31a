#pragma once

#include "kit/store/i_purchase_service.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Shop {

class PMPurchaseModel;

// Fetches what is on sale into the PMPurchaseModel.
class RemoteItemRetrieveService final : public Network::AbstractWebCommand, public Services::IItemRetrieveService {
 public:
  Task<std::optional<std::set<std::string>>> RetrieveItems() override;

 private:
  Inject<PMPurchaseModel> _model{this};
};

// Only a receipt that the server has accepted or expressly refused is finished; any other is tried again next time.
class RemoteReceiptVerificationService final : public Network::AbstractWebCommand,
                                               public Services::IReceiptVerificationService {
 public:
  Task<Services::VerificationResult> VerifyReceipt(Services::VerificationItem item) override;
};

}  // namespace Kelvo::Lumora::Shop
