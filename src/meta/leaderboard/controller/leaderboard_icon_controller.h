#pragma once

#include "engine/core.h"
#include "meta/leaderboard/i_open_leaderboard_scene_task.h"
#include "meta/main_scene/i_footer_icons_controller.h"

namespace Kelvo::Lumora::Cards {
class IOpenSceneTask;
}
namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
}
namespace Kelvo::KelvoLib::inline ActionQueue {
class QueueController;
}
namespace Kelvo::Lumora::MainScene {
class IFooterIconsView;
}
namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}
namespace Kelvo::Lumora::Town {
class ITownCanvasView;
}

namespace Kelvo::Lumora::Leaderboard {

class ILeaderboardAnalytics;
class LeaderboardModel;

// Leaves the town for the leaderboard's scene: the town stops taking taps, the queue moves to the scene's context, the
// header and the icons slide away, and the tutorial hears that the scene is open.
class OpenLeaderboardSceneTask final : public Object, public IOpenLeaderboardSceneTask {
 public:
  Task<bool> Execute() override;

 private:
  Inject<Cards::IOpenSceneTask> _openScene{this};
};

// The footer's trophy: a tap opens the leaderboard from a quiet town, and a dot says that a week's prize waits.
class LeaderboardIconController final : public Object, public MainScene::IFooterIconController, public IInitializable {
 public:
  void Initialize() override;
  MainScene::FooterIconType IconType() const override { return MainScene::FooterIconType::Leaderboard; }
  void OnIconClicked() override;
  Task<> OnButtonClicked();

 private:
  void OnStateUpdated();

  Inject<LeaderboardModel> _leaderboardModel{this};
  Inject<KelvoLib::QueueController> _queue{this};
  Inject<MainScene::IFooterIconsView> _footer{this};
  Lazy<Town::ITownCanvasView> _townCanvas{this};
  Inject<ILeaderboardAnalytics> _analytics{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<IOpenLeaderboardSceneTask> _openScene{this};
  bool _isOpening = false;
};

}  // namespace Kelvo::Lumora::Leaderboard
