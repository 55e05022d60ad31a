/*
 * Binds the journey's classes in two scopes and adapts the journey to two interfaces of the shop
 * and the player. The root scope holds the season's model and its cache, and the main scope holds
 * the controllers and the network code that work on them. JourneyLocalCache fills the model from
 * the device, and the shop offer reads that same model to decide whether the pass gets a cell.
 * Purchases and opening the road go through IJourneyMainController.
 */
#include "meta/journey/journey_installer.h"

#include "app/player/i_local_player_cache.h"
#include "app/player/player_model.h"
#include "app/shop/i_shop_offers.h"
#include "engine/runtime/scope.h"
#include "meta/journey/controller/journey_analytics.h"
#include "meta/journey/controller/journey_asset_controller.h"
#include "meta/journey/controller/journey_gold_pass_popup_controller.h"
#include "meta/journey/controller/journey_icon_controller.h"
#include "meta/journey/controller/journey_main_controller.h"
#include "meta/journey/i_journey_analytics.h"
#include "meta/journey/i_journey_asset_controller.h"
#include "meta/journey/i_journey_cache_helper.h"
#include "meta/journey/i_journey_main_controller.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/network/journey_cache_helper.h"
#include "meta/journey/network/journey_sync.h"
#include "meta/live_events/i_event_intro.h"
#include "meta/live_events/i_event_network_controller.h"
#include "meta/live_events/i_live_event_receiver.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Journey {
namespace {

// The season's pass in the shop, while the season runs for the player and the pass is not theirs yet.
class JourneyShopPassOffer final : public Object, public Shop::IShopPassOffer {
 public:
  Task<std::string> GetCellAssetKey() override {
    // A preview counts by the next level: with a minimum of 20, a player whose next level is 19
    // gets no offer, and at 20 the offer can appear.
    const bool isOffered =
        !_model->EventFinished() && !_model->UserStateModel().HasGoldPass() && !_model->IsPreview(_player->NextLevel());
    // The model's checks come first, so the assets are not waited for when there is nothing to
    // offer.
    if (!isOffered || !co_await _assets->AllAssetsReady()) co_return "";
    // A season without a cell of its own is not offered in the shop.
    std::string key = _model->AssetConfig().GetShopTemplateKey();
    co_return Services::RemoteAssetHelpers::IsValid(*this, key) ? key : "";
  }
  void LogShopOffer(std::string_view action) override { _analytics->ShopOfferEvent(action); }
  // The shop wants to know whether a pass was bought, not which, so the ticket is dropped.
  // `onResult` is moved into the callback because the popup answers after this call has returned
  // its task.
  Task<> OfferPass(std::string location, bool showInternal, std::function<void(bool)> onResult) override {
    return _journey->OnActivateGoldPassButtonClicked(
        std::move(location), showInternal,
        [onResult = std::move(onResult)](bool isBought, JourneyTicket) { onResult(isBought); });
  }
  Task<> OpenPass() override { return _journey->OpenJourneyScene(); }

 private:
  Inject<JourneyMainModel> _model{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<IJourneyAssetController> _assets{this};
  Inject<IJourneyAnalytics> _analytics{this};
  Inject<IJourneyMainController> _journey{this};
};

// The season's state as this device saw it last, before the server's reply: a gold pass raises the lives' capacity.
class JourneyLocalCache final : public Object, public Player::ILocalPlayerCache {
 public:
  // With nothing cached the model is left untouched; passing it null would clear its initialised
  // flags. No season record is needed yet: until one arrives, the model takes over an unfinished
  // state and leaves a finished one.
  void RestoreFromCache() override {
    if (const auto state = _cache->GetUserState()) _model->UpdateUserState(state.get());
  }

 private:
  Inject<IJourneyCacheHelper> _cache{this};
  Inject<JourneyMainModel> _model{this};
};

}  // namespace

void InstallJourney(Scope& main) {
  main.Bind<JourneyStateSyncRequestCommand>();
  main.Bind<JourneyStateSyncTask>();
  main.Bind<JourneyNetworkController, LiveEvents::IEventNetworkController>().Export();
  main.Bind<JourneyEventReceiver, LiveEvents::ILiveEventReceiver>();
  main.Bind<JourneyAnalytics, IJourneyAnalytics>().Export();
  main.Bind<JourneyAssetController, IJourneyAssetController>().Export();
  main.Bind<JourneyIconController>();
  main.Bind<JourneyGoldPassPopupController>().Export();
  main.Bind<JourneyIntroPopupController>();
  main.Bind<JourneyMainController, IJourneyMainController, Game::ILevelLifecycle, LiveEvents::IEventIntro>().Export();
  main.Bind<JourneyShopPassOffer, Shop::IShopPassOffer>();
}

// JourneyLocalCache injects both the model and the cache helper, so all three are bound together
// here, where restoring does not depend on the main scene's bindings.
void InstallJourneyCache(Scope& root) {
  root.Bind<JourneyMainModel, Player::ISeasonPass>();
  root.Bind<JourneyUserEventStateProvider>();
  root.Bind<JourneyCacheHelper, IJourneyCacheHelper>();
  root.Bind<JourneyLocalCache, Player::ILocalPlayerCache>();
}

}  // namespace Kelvo::Lumora::Journey
