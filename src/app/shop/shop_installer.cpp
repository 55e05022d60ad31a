/*
 * Fills two scopes: the purchase model, the services behind it and the purchase controllers go to
 * the root scope, and the shop's screen with its controllers to the main scope. InstallPurchases
 * binds types alone, while InstallShop also instantiates templates under the given parent.
 */
#include "app/shop/shop_installer.h"

#include "app/shop/chests/chest_animation_controller.h"
#include "app/shop/controller/in_game_purchase_controller.h"
#include "app/shop/controller/pm_purchase_controller.h"
#include "app/shop/controller/purchase_item_fetcher.h"
#include "app/shop/controller/reward_sprite_animation_controller.h"
#include "app/shop/controller/shop_controller.h"
#include "app/shop/network/shop_services.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Shop {

void InstallPurchases(Scope& root) {
  root.Bind<PMPurchaseModel>();
  root.Bind<RemoteItemRetrieveService, Services::IItemRetrieveService>();
  root.Bind<RemoteReceiptVerificationService, Services::IReceiptVerificationService>();
  root.Bind<PMPurchaseController, IPMPurchaseController>();
  root.Bind<PurchaseItemFetcher, IPurchaseItemFetcher>();
  root.Bind<InGamePurchaseController, IInGamePurchaseController>();
}

void InstallShop(Scope& main, Node& parent) {
  // The view is made here and bound as an instance, whereas the bindings below name types; the
  // chest layer is made here too and handed to its player as an argument.
  main.BindInstance(Instantiate<ShopView>(parent, "Shop", parent));
  main.Bind<ShopController, IShopController, IShopRemoveAdOfferBundle>().Export();
  main.Bind<RewardSpriteAnimationController, IRewardSpriteAnimationController>().Export();
  main.Bind<ChestAnimationPlayer, IChestAnimationPlayer>(Instantiate<Node>(parent, "ChestLayer", parent)).Export();
  main.Bind<ChestAnimationController, IChestAnimationController>().Export();
}

}  // namespace Kelvo::Lumora::Shop
