#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora {
namespace Player {
class PlayerModel;
}
namespace Popups {
class IBadNetworkPopupController;
}
namespace Shop {
class IShopController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Duel {

class DuelEventModel;
class DuelMainController;
class DuelPopup;
class IDuelAnalytics;

// What the entry popup shows, read from the event when it is queued.
struct DuelPopupData : Ui::IPopupData {
  int64_t cost = 0;
  int64_t reward = 0;
  bool isPreview = false;
  int previewLocalizationId = 0;
  int64_t previewLimit = 0;
};

// Queues the entry popup, answers its buttons and passes the search's progress on to it.
class DuelPopupController final : public Object {
 public:
  // Ends when the popup has been dismissed, or at once when it was not shown.
  Task<> ShowPopup(bool addToFirst);
  // Once a run of the app, among the session's first popups.
  Task<> TryShowFirstTime();
  void UpdateCountdown(float remaining);
  Task<> OnMatchmakingSuccess();
  void ShowPlayButton();
  void ShowReelDefault();
  Task<> Dismiss();

  // The popup's buttons.
  Task<> PlayClicked();
  void DismissClicked();

 private:
  bool CanShow() const;
  bool CanShowFirstTime() const { return CanShow() && !_didShowOnce; }
  DuelPopupData GetPopupData() const;
  Task<> Show(Ref<QueueTask> task);

  Inject<DuelEventModel> _event{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<IQueueController> _queue{this};
  Inject<INetworkChecker> _network{this};
  Lazy<Popups::IBadNetworkPopupController> _noNetwork{this};
  Lazy<Shop::IShopController> _shop{this};
  Lazy<DuelMainController> _main{this};
  Inject<IDuelAnalytics> _analytics{this};
  Weak<DuelPopup> _popup;
  bool _didShowOnce = false;
};

}  // namespace Kelvo::Lumora::Duel
