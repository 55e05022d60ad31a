/*
 * Wires the first profile set-up together: it is a start-up object, a menu item and the set-up
 * popup's delegate in one. Control enters through the show methods, comes back from the popup
 * through `TryConfirm`, and leaves towards the server through `ProfileUpdateTask`.
 * `IPlayerInfoProvider` holds a confirmed set-up that the server has not received yet, so it
 * outlives this object, whereas the flags below do not.
 */
#pragma once

#include <string>

#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/profile/i_player_setup_profile_controller.h"
#include "meta/profile/view/player_setup_profile_popup.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora {
namespace Analytics {
class IPlayerProfileAnalytics;
}
namespace Player {
class PlayerModel;
}
namespace Tutorials {
class TutorialModel;
}
namespace Ui {
class InGameNotificationController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Profile {

class AvatarModel;
class IProfileAvatarTutorialMainController;
class IPlayerInfoProvider;
class ProfileUpdateTask;

// Offers the first choice of a name and an avatar once a session, and sends it. A choice made offline is applied at
// once, kept on the device and sent when the connection is back, or at the next start.
class PlayerSetupProfileController final : public Object,
                                           public IPlayerSetupProfileController,
                                           public IPlayerSetupProfilePopupDelegate,
                                           public IInitializable {
 public:
  void Initialize() override;

  Task<> TryShow(bool showInternal, bool skipFreshUserCheck, std::function<void()> onShown) override;
  // Passes true for `skipFreshUserCheck`, so the answer can differ from that of a `TryShow` called
  // with false.
  bool ShouldShowPopup() const override { return CanShowPopup(true); }
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override;

  void TryConfirm(std::string name, int avatarId, int bundleId) override;
  std::string GetFullName() const override;

 private:
  bool CanShowPopup(bool skipFreshUserCheck) const;
  PlayerSetupProfileData GeneratePopupData() const;
  // The name is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference could dangle once the caller goes on.
  Task<> SetNameAndAvatarRequest(std::string name, int avatarId, int bundleId);
  void OnLateSetup();
  void AfterProfileUpdate();
  void SaveRequest(std::string name, int avatarId, int bundleId);
  Task<> ProcessSavedRequest(std::string name, int avatarId, int bundleId);
  static void Log(std::string_view message);

  Inject<Player::PlayerModel> _player{this};
  Inject<AvatarModel> _avatars{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
  // False from its `Execute` may mean only that the time ran out. A set-up that succeeds after
  // that is announced by `LateSuccess`, not by the awaited result.
  Inject<ProfileUpdateTask> _profileUpdateTask{this};
  Inject<Ui::IPMProfilePictureProvider> _pictureProvider{this};
  Inject<IQueueController> _queue{this};
  Inject<INetworkChecker> _networkChecker{this};
  Inject<Ui::InGameNotificationController> _notifications{this};
  Inject<Analytics::IPlayerProfileAnalytics> _analytics{this};
  Inject<GlyphPredrawer> _glyphs{this};
  Lazy<IProfileAvatarTutorialMainController> _profileTutorial{this};

  Ref<IPlayerInfoProvider> _playerInfoProvider;
  Ref<IPlayerSetupProfilePopup> _popup;
  bool _isEnqueued = false;
  bool _hasRegisterPlayerInfo = false;
  bool _isSettling = false;
};

}  // namespace Kelvo::Lumora::Profile
