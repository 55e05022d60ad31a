/*
 * Declares the class that joins the SDK's login, the account model and the game server's link and
 * token commands into one flow behind IFacebookController. Callers reach just the start-up hook,
 * LinkFb and the connection state; the login, link and switch steps are private coroutines. The
 * dependencies come in through members bound to this object, so it has no constructor arguments of
 * its own.
 */
#pragma once

#include "app/services/social/i_facebook_controller.h"
#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::Lumora {
namespace Analytics {
// Forward declarations are enough here because these types appear just as arguments of Inject and
// Lazy. Code that uses their members must include the full headers.
class FirebaseRecommendedAnalytics;
class SessionAnalytics;
}  // namespace Analytics
namespace MainScene {
class ILoadingViewController;
}
namespace Network {
class FacebookLinkWebCommand;
class FacebookTokenWebCommand;
}  // namespace Network
namespace Player {
class AuthModel;
class PlayerModel;
class PlayerSwitchModel;
}  // namespace Player
namespace Popups {
class IBadNetworkPopupController;
}
namespace Profile {
class IAvatarController;
}
namespace Shop {
class IRewardSpriteAnimationController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Services {

class FacebookModel;
class FacebookSDKService;
class IPictureService;

// Restores the linked account at start-up, refreshes it after every login, and runs the link and the account switch.
class FacebookController final : public Object, public IFacebookController, public IInitializable {
 public:
  void Initialize() override;
  // Fails while another link is under way.
  Task<FacebookLinkTaskState> LinkFb(FacebookLinkLocation location) override;
  // The connect popup invites a player on None alone, so a link known just to the server has to
  // come back as Shadow, or a linked player would be invited again.
  FacebookConnectionState GetFacebookConnectionState() const override;

 private:
  // Outcome of the link step by itself. SwitchAccountRequired has no counterpart in
  // FacebookLinkTaskState, where a switch shows up by its end, as SwitchAccepted or
  // SwitchDeclined.
  enum class FacebookLinkResult { SwitchAccountRequired, AccountLinkingFailed, AccountLinked, Canceled };

  Task<> Load();
  Task<bool> AutoLogin();
  Task<> OnAuth();
  Task<> ResendPendingLink();
  Task<FacebookLinkResult> Link(FacebookLinkLocation location);
  Task<FacebookLinkTaskState> OfferSwitch();
  void DropSwitch();
  Task<bool> ConfirmSwitch();
  Task<> OnAccountLinked(FacebookLinkLocation location);

  Inject<FacebookSDKService> _sdk{this};
  Inject<FacebookModel> _model{this};
  Inject<IPictureService> _pictures{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::PlayerSwitchModel> _switch{this};
  Inject<Network::FacebookLinkWebCommand> _linkCommand{this};
  Inject<Network::FacebookTokenWebCommand> _tokenCommand{this};
  Inject<Profile::IAvatarController> _avatars{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<Analytics::SessionAnalytics> _sessionAnalytics{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currencyAnalytics{this};
  Inject<IBasicDataPersistence> _persistence{this};
  Inject<INetworkChecker> _network{this};
  Inject<SignalBus> _signals{this};
  Lazy<MainScene::ILoadingViewController> _loading{this};
  Lazy<Shop::IRewardSpriteAnimationController> _rewardAnimation{this};
  Task<> _load;
  bool _isLinking = false;
};

}  // namespace Kelvo::Lumora::Services
