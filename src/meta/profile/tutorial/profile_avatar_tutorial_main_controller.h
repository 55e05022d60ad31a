#pragma once

#include <optional>
#include <vector>

#include "board/session/i_level_lifecycle.h"
#include "engine/scene/node.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/profile/i_profile_avatar_tutorial_main_controller.h"
#include "tutorials/framework/overlay_tutorial_helper.h"

namespace Kelvo::Lumora {
namespace LiveEvents {
class IPMEventController;
}
namespace Player {
class IFeatureTutorialController;
class IPlayerSyncController;
class PlayerModel;
}  // namespace Player
namespace Shop {
class IPurchaseItemFetcher;
class PMPurchaseModel;
}  // namespace Shop
namespace Tutorials {
class ITutorialController;
class TutorialModel;
}  // namespace Tutorials
}  // namespace Kelvo::Lumora
namespace Kelvo::KelvoLib::inline Persistence {
class IBasicDataPersistence;
}

namespace Kelvo::Lumora::Profile {

class AvatarModel;
class GetShopBundlesTask;
class IAvatarController;
class PlayerProfilePopupController;
class ProfileAvatarTutorialView;

// Teaches a player who has a profile, but no bundle beyond the free one, where more avatars are: after the second win
// of a session. It also fetches the bundles on sale once a run, and keeps them on the device for the tutorial to show
// offline.
class ProfileAvatarTutorialMainController final : public Object,
                                                  public IProfileAvatarTutorialMainController,
                                                  public Game::ILevelLifecycle,
                                                  public IInitializable,
                                                  public IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  std::string_view LifecycleName() const override { return "ProfileAvatarTutorial"; }
  void OnLevelCompleted() override;

  Task<> StartTutorial() override;
  // What `StartTutorial` paused runs again.
  void EndTutorial();
  std::optional<std::vector<ShopAvatarBundleData>> GetShopAvatarBundleListFromCache() override;
  void OnPlayerProfileSetupFromPopup() override { _isProfileSetupWithPopupInThisSession = true; }

 private:
  bool CanEnqueueTutorial() const;
  Task<> Enqueue();
  Task<> FetchShopList();
  void CacheShopList();
  void DisposeTutorial();

  Inject<AvatarModel> _avatarModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::IFeatureTutorialController> _featureTutorials{this};
  Inject<Player::IPlayerSyncController> _playerSync{this};
  Inject<Tutorials::TutorialModel> _tutorialModel{this};
  Inject<IBasicDataPersistence> _persistence{this};
  Inject<Shop::PMPurchaseModel> _catalogue{this};
  Lazy<LiveEvents::IPMEventController> _events{this};
  Lazy<Shop::IPurchaseItemFetcher> _purchaseItemFetcher{this};
  Lazy<IAvatarController> _avatarController{this};
  Lazy<IQueueController> _queue{this};
  Lazy<Tutorials::ITutorialController> _tutorialController{this};
  Lazy<PlayerProfilePopupController> _profilePopup{this};
  Lazy<GetShopBundlesTask> _getShopBundlesTask{this};
  bool _inQueue = false;
  bool _isProfileSetupWithPopupInThisSession = false;
  bool _paused = false;
  int _winCountInSession = 0;
};

// Holds the town's queue from the tutorial's start until the profile popup that it leads to has closed.
class ProfileAvatarTutorialTask final : public QueueTask {
 protected:
  Task<> Execute() override;
  void OnCancel() override;

 private:
  Inject<ProfileAvatarTutorialMainController> _mainController{this};
  Inject<Tutorials::ITutorialController> _tutorialController{this};
  Inject<PlayerProfilePopupController> _profilePopup{this};
};

// The main scene's part in the profile tutorial: its four steps, over a view made when it is first needed.
class ProfileAvatarTutorialHelper final : public Tutorials::OverlayTutorialHelper<ProfileAvatarTutorialView> {
 public:
  explicit ProfileAvatarTutorialHelper(Ref<Node> parent);

 private:
  std::vector<Tutorials::TutorialStepEntry> MakeSteps(const Ref<ProfileAvatarTutorialView>& view) override;
};

}  // namespace Kelvo::Lumora::Profile
