/*
 * Declares the controller that shows generic texts and, built on it, the one that explains a bad
 * network or missing content. The second keeps no popup state of its own: it reads the network
 * status at each call and passes a text on.
 */
#pragma once

#include "app/popups/messages/generic_text_popup.h"
#include "app/popups/messages/i_generic_text_popup_controller.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"

namespace Kelvo::Lumora::Popups {

class GenericTextPopupController final : public Object, public IGenericTextPopupController {
 public:
  Task<> Show(GenericTextPopupData data, std::string_view context, bool addToFirst) override;
  Task<> ShowInternal(GenericTextPopupData data) override;

 private:
  Inject<IQueueController> _queue{this};
};

class BadNetworkPopupController final : public Object, public IBadNetworkPopupController {
 public:
  Task<> ShowNoNetwork(bool isInternal, std::string context) override;
  Task<> ShowForLevel(bool isInternal) override;
  Task<> ShowForTown(bool isInternal) override;
  // This and the next method skip Blame, so their text is shown whatever the network status is.
  Task<> ShowNoLevel() override { return ShowInTurn(GenericTextPopupType::NoLevel, false); }
  Task<> ShowTownNetwork() override { return ShowInTurn(GenericTextPopupType::TownNetwork, false); }

 private:
  // What to say if the connection is at fault; nothing if it is not.
  std::optional<GenericTextPopupType> Blame(GenericTextPopupType offlineText) const;
  // Queued texts go by priority into the current context, while ShowNoNetwork puts its text at the
  // front.
  Task<> ShowInTurn(GenericTextPopupType text, bool isInternal);

  Inject<GenericTextPopupController> _texts{this};
  Inject<IQueueController> _queue{this};
  Inject<INetworkChecker> _network{this};
};

}  // namespace Kelvo::Lumora::Popups
