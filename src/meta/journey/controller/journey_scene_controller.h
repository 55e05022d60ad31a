#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/journey/model/journey_constants.h"
#include "meta/journey/view/journey_scene_view.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}
namespace Kelvo::Lumora::Cards {
class ISwitchBetweenSceneTask;
}
namespace Kelvo::Lumora::LiveEvents {
class IPMEventController;
}
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
class IRewardClaimController;
}  // namespace Kelvo::Lumora::MainScene
namespace Kelvo::Lumora::Shop {
class IChestAnimationController;
}
namespace Kelvo::Lumora::Player {
class ILifeCountdownService;
class IPlayerRewardApplier;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics;
class IJourneyCacheHelper;
class IJourneyMainController;
class JourneyIconController;
class JourneyNetworkController;
}  // namespace Kelvo::Lumora::Journey
namespace Kelvo::Lumora::Cards {
class ICardCollectionProjectController;
}
namespace Kelvo::Lumora::Journey {

// The journey scene's controller, and the one place where a reward of the road is given: it is marked claimed in the
// season's state and saved together with the player's change, and only then synced. While the scene is open the
// header is away and the live events are not polled.
class JourneySceneController final : public Object,
                                     public IInitializable,
                                     public IDisposable,
                                     public IJourneySceneViewDelegate,
                                     public IJourneyRewardClaimViewDelegate {
 public:
  static constexpr std::string_view NewSeasonShownKey = JourneyConstants::JourneyEventShowNewSeasonEventKey;
  static constexpr std::string_view TutorialKey = JourneyConstants::JourneyTutorialPrefsKey;

  void Initialize() override;
  void Dispose() override;
  // The season has ended while the scene is open.
  void OnEventEnded() { _view->OnEventEnded(); }

  void OnDismissButtonClicked() override { Dismiss().RunSilent(); }
  void OnSceneDidStart() override;
  // As the town's icon does when its countdown runs out: the season ends here too.
  void OnSeasonCountdownEnded() override;
  void SceneViewOnActivateGoldPassButtonClicked(std::string location) override {
    ActivateGoldPass(std::move(location)).RunSilent();
  }
  void OnCollectAllCompleted(std::vector<int> collectedIds) override;
  Task<> ClaimMegaChest(Shop::RewardList rewards, Vec2 from) override;
  Task<> OnRewardClaimPlayChest(std::shared_ptr<JourneyStepRewardModel> reward, Shop::ChestAnimationData data,
                                bool isCollectAll) override;
  Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams params) override;
  Task<> OnRewardClaimRewardCollected(std::shared_ptr<JourneyStepRewardModel> reward, bool isCollectAll) override;
  Task<> OnCardPackClaimAfterSkip(std::shared_ptr<JourneyStepRewardModel> reward) override;
  Task<> OnRewardClaimSkipComplete(std::vector<std::shared_ptr<JourneyStepRewardModel>> skipped) override;
  bool ShouldShowTutorial() override { return _persistence->GetInt(TutorialKey, 0) == 0; }
  void MarkTutorialSeen() override { _persistence->SetInt(TutorialKey, 1, true); }

 private:
  Task<> Dismiss();
  Task<> ActivateGoldPass(std::string location);
  Task<> SaveCacheAndSync();
  // Ends once its rewards have been claimed and have landed; it gives nothing itself.
  Task<> PlayChest(Shop::ChestAnimationData data);
  // Marks the reward claimed and saves that before giving `rewards`, so that a kill never pays twice, then syncs.
  Task<> Give(int rewardId, Shop::RewardList rewards);
  // Whether the season holds the reward for the player, unclaimed.
  bool IsWaiting(const JourneyStepRewardModel& reward) const;

  Inject<JourneySceneView> _view{this};
  Inject<GlyphPredrawer> _glyphs{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<JourneyMainModel> _model{this};
  Inject<MainScene::IRewardClaimController> _rewardClaim{this};
  Inject<JourneyIconController> _icon{this};
  Inject<LiveEvents::IPMEventController> _events{this};
  Inject<Player::IPlayerRewardApplier> _rewardApplier{this};
  Inject<Cards::ISwitchBetweenSceneTask> _switchScenes{this};
  Inject<IJourneyCacheHelper> _cache{this};
  Inject<JourneyNetworkController> _network{this};
  Inject<IJourneyMainController> _main{this};
  Inject<Player::ILifeCountdownService> _lives{this};
  Inject<IJourneyAnalytics> _analytics{this};
  Inject<Cards::ICardCollectionProjectController> _collection{this};
  Inject<Shop::IChestAnimationController> _chests{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  // The passes have been offered on this visit, so leaving does not offer them again.
  bool _isPassOffered = false;
};

}  // namespace Kelvo::Lumora::Journey
