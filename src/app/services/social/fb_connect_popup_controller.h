/*
 * Declares the controller that times the link invitation and carries it from the queue to the
 * player's answer. Its flags last as long as the object, while the tutorial invitation is
 * remembered in persistence.
 */
#pragma once

#include "app/services/social/i_fb_connect_popup_controller.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Tutorials {
class TutorialModel;
}

namespace Kelvo::Lumora::Services {

class FacebookModel;
class FbConnectPopup;
class IFacebookController;

class FbConnectPopupController final : public Object, public IFbConnectPopupController {
 public:
  void TryEnqueueToTown() override;
  void OnReturnToTown(bool isWin) override;

 private:
  bool CanShow() const;
  bool CanShowForTutorial() const;
  bool CanShowOnCoinOrLifeZero() const;
  Task<> EnqueueToTown();
  Task<> Connect(Ref<FbConnectPopup> popup);

  Inject<IQueueController> _queue{this};
  Inject<IFacebookController> _facebook{this};
  Inject<FacebookModel> _model{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
  Inject<INetworkChecker> _network{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  // True from queueing until the popup is obtained or the task yields none, which keeps a second
  // one out of the queue.
  bool _isEnqueued = false;
  // Set when the popup is obtained, not when it is queued, and not reset afterwards.
  bool _wasShown = false;
  // Result of the latest return to town; false until the first one.
  bool _didWin = false;
};

}  // namespace Kelvo::Lumora::Services
