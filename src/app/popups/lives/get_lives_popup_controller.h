/*
 * Declares the controller behind the get-lives popup. ShowPopup is its one public method; the
 * private ones fall into building the popup's data, listening and ceasing to listen, answering the
 * three buttons, and adding lives with their flight. They work on shared state: a reference to the
 * popup, a particle task and three flags. That state belongs to the controller and not to the
 * popup, so it carries over from one showing to the next until something resets it.
 */
#pragma once

#include "app/popups/i_popup_controllers.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Lumora {
namespace App {
// The injected types are only named here. Code that calls their members has to include their own
// headers.
class LanguageModel;
}
namespace Game {
class IPebblemoorParticleSystem;
}
namespace MainScene {
class IGameHeaderController;
}
namespace Offers {
class ISpecialOfferManager;
}
namespace Player {
class ILifeCountdownService;
class PlayerModel;
}  // namespace Player
namespace Services {
class AdMonModel;
class AdWatchTask;
class IAdMonetizationController;
struct KelvoAdInfo;
}  // namespace Services
namespace Shop {
class IInGamePurchaseController;
class IShopController;
}  // namespace Shop
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

// A return type in a declaration may be incomplete, so GetPopupData can return the data by value
// with no more than this. Its definition and its callers need the full struct.
class GetLivesPopup;
struct GetLivesPopupData;

// Gets a player without lives back into the game: by coins, by an ad, by the shop, or by waiting.
class GetLivesPopupController final : public Object, public IGetLivesPopupController {
 public:
  Task<> ShowPopup(bool showInternal) override;

 private:
  GetLivesPopupData GetPopupData() const;
  void Listen();
  void StopListening();
  bool FollowsAd(const Services::KelvoAdInfo& ad) const;
  // For what closes the popup without the player's doing.
  void DismissUnlessBehindShop();
  Task<> DismissPopup();

  Task<> OnRefillButtonClicked();
  Task<> OnAdWatchButtonClicked();
  Task<> OnDismissButtonClicked();
  Task<> ShowShop();
  void GrantAdReward();
  Task<> LifeAdded(int lifeToAdd);
  Task<> FlyLivesOverLevel();

  Inject<IQueueController> _queue{this};
  Inject<App::LanguageModel> _language{this};
  Inject<Player::ILifeCountdownService> _countdown{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Services::AdMonModel> _adModel{this};
  Inject<Services::AdWatchTask> _adWatchTask{this};
  Inject<Services::IAdMonetizationController> _ads{this};
  Inject<Shop::IInGamePurchaseController> _purchases{this};
  Inject<Shop::IShopController> _shop{this};
  Inject<Offers::ISpecialOfferManager> _offers{this};
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<Game::IPebblemoorParticleSystem> _particles{this};

  Ref<GetLivesPopup> _popup;
  // A member and not a local, so the task can outlast the call that starts it.
  Task<> _particleTask;
  bool _isWatchingAd = false;
  bool _isShopOpenedInternally = false;
  bool _showAfterShop = false;
};

}  // namespace Kelvo::Lumora::Popups
