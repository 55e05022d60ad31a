/*
 * Holds a countdown in frames and a flag that says whether it runs. `Tick` advances the count, and
 * `SecondsUntilTick` turns what is left of it into seconds. Logins, `Pause` and `Resume` change
 * the flag.
 */
#pragma once

#include "app/player/auth_model.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/startup/project_controller.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Lumora::Shop {

// Fetches the catalogue at each login, and then about every fifteen seconds.
class PurchaseItemFetcher final : public Object, public IPurchaseItemFetcher, public IInitializable, public ITickable {
 public:
  void Initialize() override;
  void Tick() override;
  double SecondsUntilTick() const override;

  // Doesn't look at `_isActive`, so it also fetches during a pause; the caller doesn't wait for
  // the catalogue.
  void FetchShopItemsImmediately() override { Fetch().RunSilent(); }
  void Pause() override;
  void Resume(bool fetchImmediately) override;
  bool IsActive() const override { return _isActive; }

 private:
  Task<> OnAuthCompleted();
  Task<> Fetch();

  Inject<SignalBus> _signals{this};
  Inject<INetworkChecker> _network{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<App::ProjectController> _project{this};
  Inject<IPMPurchaseController> _purchases{this};
  int _framesSinceFetch = 0;
  bool _isActive = false;
};

}  // namespace Kelvo::Lumora::Shop
