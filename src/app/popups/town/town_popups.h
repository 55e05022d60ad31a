// The popups behind the header's hammer and star counters.
#pragma once

#include "app/popups/i_popup_controllers.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Lumora {
namespace Analytics {
class TutorialAnalytics;
}
namespace Leaderboard {
class ILeaderboardAnalytics;
class IOpenLeaderboardSceneTask;
}  // namespace Leaderboard
namespace MainScene {
class IGameHeaderController;
}
namespace Town {
class ITownController;
}
namespace Tutorials {
class ITutorialController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

class IBadNetworkPopupController;
class StarsPopup;

// Says that hammers are won in levels, and offers the next one.
class GetHammersPopupController final : public Object, public IGetHammersPopupController {
 public:
  // Returns at once; the showing goes on in the background.
  void ShowPopup() override { Show().RunSilent(); }

 private:
  Task<> Show();
  // Has to be called with false on each path that ends the popup, or the header stays without
  // interaction.
  void SetHeader(bool isPopupOpen);

  Inject<IQueueController> _queue{this};
  Inject<Analytics::TutorialAnalytics> _analytics{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  // Used only when Play is pressed, unlike the members above, which Show needs from the start.
  Lazy<Town::ITownController> _town{this};
};

// Says what stars are for, and leads to their leaderboard.
class StarsPopupController final : public Object, public IStartsPopupController {
 public:
  void ShowPopup(StarsPopupLocation location) override { Show(location).RunSilent(); }
  // Ends when Show has finished waiting for its popup, whether or not there is one.
  // LeaderboardButtonPosition tells the two apart.
  Task<> GetPopupShownAwaiter() const override { return _popupShown.GetTask(); }
  void DismissInternalPopup() override;
  // Set by the first leaderboard tap without a connection, and not reset for the life of the
  // controller.
  bool DidShowNoConnectionPopupOnce() const override { return _didShowNoConnectionPopupOnce; }
  // Empty before the first showing, after the popup has left for the leaderboard, and once its
  // node is destroyed.
  std::optional<Vec2> LeaderboardButtonPosition() const override;

 private:
  Task<> Show(StarsPopupLocation location);
  Task<> OnLeaderboardButtonClicked();

  Inject<IQueueController> _queue{this};
  Inject<INetworkChecker> _network{this};
  Inject<IBadNetworkPopupController> _badNetwork{this};
  Inject<Leaderboard::IOpenLeaderboardSceneTask> _openScene{this};
  Inject<Leaderboard::ILeaderboardAnalytics> _analytics{this};
  Inject<Tutorials::ITutorialController> _tutorials{this};
  // Set when the task hands the popup over and cleared on the way to the leaderboard. An ordinary
  // dismissal leaves it set, so a value here does not prove that the popup still exists.
  Ref<StarsPopup> _popup;
  Completion<> _popupShown;
  bool _didShowNoConnectionPopupOnce = false;
};

}  // namespace Kelvo::Lumora::Popups
