#pragma once

#include "engine/core.h"
#include "kit/icons/i_main_icon_controller.h"
#include "meta/ladybug/i_lady_bug_progress_controller.h"
#include "meta/ladybug/view/lady_bug_progress_view.h"

namespace Kelvo::KelvoLib::inline Persistence {
class IDataPersistenceWithDeletionList;
}

namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::Lumora::Player {
class IPlayerRewardApplier;
}

namespace Kelvo::Lumora::Town {
class ITownController;
}

namespace Kelvo::Lumora::LadyBug {

class ILadyBugAnalytics;
class ILadyBugMainController;
class LadyBugCacheHelper;
class LadyBugModel;
class LadyBugProgressBarModel;
class LadyBugRewardAnimationController;
class LadyBugRewardAnimationView;

// Owns the town's bar, adds the bugs of a won level to it and plays the claim of the steps they complete. The steps'
// rewards are the player's in the same commit that stores the new total, before anything moves: the bugs' flight, the
// fill and the rewards' flights only show what has already happened, so a game killed during them loses nothing and
// pays nothing twice.
class LadyBugProgressController final : public Object,
                                        public ILadyBugProgressController,
                                        public ILadyBugProgressDelegate {
 public:
  // Under `canvas`, which stays for the main scene's life.
  explicit LadyBugProgressController(Ref<Node> canvas) : _canvas(std::move(canvas)) {}

  Task<> Show(float duration) override;
  Task<> Hide(float duration) override;
  Task<> UpdateProgress(int amount) override;
  void TryToCreateProgressBar() override;
  void TryToRemoveProgressBar() override;

  void OnEventTimerComplete() override;
  void OnShowIntroPopupClicked() override;
  bool HasProgressBar() const { return _progressView != nullptr; }

 private:
  Task<> CreateProgressBar();
  // The first bar of a run takes, in its turn in the town, the bugs of a win whose game was killed before it got there;
  // also a bar that comes while the town is away takes them on its return.
  Task<> TakeUnpaidCatchInTown(Ref<LadyBugProgressView> bar);
  Task<> TakeUnpaidCatch(Ref<LadyBugProgressView> bar);
  // Gives the player every step that the last increase completed; the rewards of several are one update.
  void GrantCompletedSteps(const std::vector<LadyBugStepModel>& steps);
  Task<> ClaimSequence(std::vector<LadyBugStepModel> steps, int amount, bool eventCompleted);
  Task<> PlayStepRewards(LadyBugStepModel step);
  void RemoveViews();
  static void Log(std::string_view message);

  Inject<LadyBugProgressBarModel> _progressBar{this};
  Inject<LadyBugModel> _ladyBug{this};
  Inject<LadyBugCacheHelper> _cache{this};
  Inject<ILadyBugMainController> _main{this};
  Inject<ILadyBugAnalytics> _analytics{this};
  Inject<Player::IPlayerRewardApplier> _rewards{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<MainScene::IMainIconController> _icons{this};
  Inject<KelvoLib::IQueueController> _queue{this};
  Inject<LadyBugRewardAnimationController> _celebration{this};
  Lazy<Town::ITownController> _town{this};
  Ref<Node> _canvas;
  Ref<LadyBugProgressView> _progressView;
  Ref<LadyBugRewardAnimationView> _rewardAnimation;
  bool _viewInitializing = false;
  bool _rewardsClaiming = false;
};

}  // namespace Kelvo::Lumora::LadyBug
