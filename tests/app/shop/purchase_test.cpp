/*
 * Follows purchases from the controller through the store to the player's coins, with the app
 * ended and started again in between. The first fixture keeps the catalogue and the player in a
 * lasting scope and the store in one that Launch replaces, so a test can see what survives.
 * Signals from the controller and the store are gathered in lists that the tests then compare. The
 * offline store is tried alone, and the second fixture counts how often the fetcher asks for a new
 * catalogue.
 */
#include <nlohmann/json.hpp>

#include "analytics/firebase_recommended_analytics.h"
#include "analytics/monetization_analytics.h"
#include "app/services/analytics/firebase_controller.h"
#include "app/services/store/purchase_service.h"
#include "app/shop/controller/pm_purchase_controller.h"
#include "app/shop/controller/purchase_item_fetcher.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "app/shop/network/mock_native_purchase_service.h"
#include "app/shop/network/shop_services.h"
#include "app/startup/project_controller.h"
#include "platform/desktop/record_file.h"
#include "tests/app/services/services_test.h"

namespace Kelvo::Lumora::Shop {
namespace {

constexpr const char* Coins = "mini_coin_pack_pm";
// What one purchase of the pack must add to the player's coins, however often the store delivers
// it.
constexpr int64_t CoinsInPack = 500;

// The catalogue and the player live in `root`; the store and the purchase controller in a run that a kill ends.
class Purchases : public Services::ServicesTest {
 protected:
  Purchases() {
    // These bindings go into root before Start, so they outlast each run that Launch creates.
    root->Bind<Services::FirebaseController, Services::IFirebaseController>();
    root->Bind<Analytics::FirebaseRecommendedAnalytics>();
    root->Bind<Analytics::MonetizationAnalytics>();
    root->Bind<PMPurchaseModel>();
    root->Bind<PopupOfferKinds>();
    root->Bind<RemoteItemRetrieveService, Services::IItemRetrieveService>();
    root->Bind<RemoteReceiptVerificationService, Services::IReceiptVerificationService>();
    Start();
  }

  // Ends the former run abruptly and starts the store and the controller afresh.
  void Launch() {
    // The old run is closed to the end before its successor exists, so two stores are not at work
    // on the same saved purchases. The controller is new after this, which is why the signals
    // below are subscribed again on each launch.
    if (run) Finish(run->Close());
    run = root->CreateChild("Run");
    run->Bind<Services::PurchaseService, Services::IPurchaseService>();
    run->Bind<PMPurchaseController, IPMPurchaseController>();
    run->Build();
    Controller().OnSuccess.Subscribe(probe.Get(), [this](const std::string& sku, const auto&, const auto& rewards) {
      successes.push_back(sku);
      // The lists are not emptied by a launch. A test that wants to see one run alone has to clear
      // them itself.
      granted.insert(granted.end(), rewards.begin(), rewards.end());
    });
    Controller().OnFailure.Subscribe(probe.Get(), [this](const std::string& sku) { failures.push_back(sku); });
    Run().OnResult.Subscribe(probe.Get(), [this](const Services::PurchaseResult& result) {
      // Results without a transaction id, as a refusal may have, must not wipe out the last id
      // seen.
      if (!result.transactionId.empty()) lastTransaction = result.transactionId;
    });
  }
  IPMPurchaseController& Controller() { return run->Resolve<IPMPurchaseController>(); }
  Services::IPurchaseService& Run() { return run->Resolve<Services::IPurchaseService>(); }
  // The saved state maps transaction ids to product ids, and a missing record reads as an empty
  // object.
  Platform::Json OpenPurchases() { return Platform::LoadState(*probe, "open_purchases", Platform::Json::object()); }

  std::shared_ptr<Scope> run;
  std::vector<std::string> successes, failures;
  RewardList granted;
  std::string lastTransaction;
};

TEST_F(Purchases, AStoreThatHasNotStartedRefusesAndTheWaitingScreenHearsOfIt) {
  // There is no login and no catalogue update before the purchase, so the store has not been
  // started. The refusal must still come as a failure signal, or a screen waiting for an answer
  // would wait on.
  Launch();
  Controller().Purchase(ShopPlacement::HeaderCoin, Coins);
  host.Step(2);
  EXPECT_EQ(failures, std::vector<std::string>{Coins});
  EXPECT_TRUE(successes.empty());
}

TEST_F(Purchases, OverlappingCatalogueUpdatesAnswerEveryCaller) {
  LogIn();
  Launch();
  int fetched = 0;
  Controller().OnProductsFetched.Subscribe(probe.Get(), [&] { ++fetched; });
  const Task<bool> first = Controller().UpdatePurchaseItems();
  const Task<bool> second = Controller().UpdatePurchaseItems();
  // The second call is awaited first, so neither may depend on the other's caller. Two signals are
  // expected, one for each update.
  EXPECT_TRUE(Finish(second));
  EXPECT_TRUE(Finish(first));
  EXPECT_EQ(fetched, 2);
  EXPECT_TRUE(Get<PMPurchaseModel>().ItemByProductId(Coins)->product.IsValid());
}

// A kill after the grant was saved and before the store heard of it leaves the purchase open, as here.
TEST_F(Purchases, APurchaseSavedButNotConfirmedIsConfirmedOnItsReturnAndPaidOnce) {
  LogIn();
  Launch();
  ASSERT_TRUE(Finish(Controller().UpdatePurchaseItems()));
  const int64_t before = Me().Coin();
  Controller().Purchase(ShopPlacement::HeaderCoin, Coins);
  Tap("Buy");
  ASSERT_TRUE(host.RunUntil([&] { return !successes.empty(); }, 10));
  ASSERT_EQ(Me().Coin(), before + CoinsInPack);
  // By the time success is signalled, the normal path has closed the purchase.
  ASSERT_TRUE(OpenPurchases().empty());
  // Putting the record back by hand gives the state that a kill would have left: the coins are
  // saved, but the purchase is still open.
  Platform::SaveState(*probe, "open_purchases", {{lastTransaction, Coins}});

  // Cleared so that the success counted below can come from the second run alone.
  successes.clear();
  Launch();
  ASSERT_TRUE(Finish(Controller().UpdatePurchaseItems()));
  EXPECT_TRUE(host.RunUntil([&] { return OpenPurchases().empty(); }, 10)) << "the redelivered purchase stays open";
  EXPECT_EQ(Me().Coin(), before + CoinsInPack);
  // Success is signalled again for the redelivered purchase, although nothing is paid for it.
  EXPECT_EQ(successes, std::vector<std::string>{Coins});
  // This list was not cleared, so its single reward is from the first run and the second success
  // brought none.
  EXPECT_EQ(granted.size(), 1u) << "granted again";
}

// The local server sells only test purchases, which the attribution service never hears of; a real sale is told once,
// and the first on the device once ever, whoever plays on it.
TEST_F(Purchases, ARealSaleReportsItsRevenueOnceAndTheDevicesFirstSaleOnlyOnce) {
  LogIn();
  Launch();
  ASSERT_TRUE(Finish(Controller().UpdatePurchaseItems()));
  const auto deliver = [&](std::string transaction, bool isTest) {
    // The result is raised on the store's own signal, so no purchase dialog or server takes part
    // and the test chooses whether the sale counts as a test.
    Run().OnResult.Raise({.isSuccess = true, .isTest = isTest, .sku = Coins, .transactionId = std::move(transaction)});
  };
  const auto reported = [&](std::string_view event) {
    std::vector<Platform::Json> found;
    // The records are read again on each call, so the result covers everything reported up to that
    // moment.
    for (Platform::Json& record : Platform::LoadRecords(*probe, "attribution")) {
      if (record.value("event", "") == event) found.push_back(std::move(record));
    }
    return found;
  };
  const auto& product = Get<PMPurchaseModel>().ItemByProductId(Coins)->product;

  deliver("sale-1", false);
  const std::vector<Platform::Json> revenue = reported("af_purchase");
  ASSERT_EQ(revenue.size(), 1u);
  // The parameters are an array of pairs and not an object, so the comparison also fixes their
  // order. Quantity, order id and receipt id are expected as empty strings, not left out.
  Platform::Json parameters = Platform::Json::array();
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"af_revenue", product.price},
                                    {"af_currency", product.currency},
                                    {"af_quantity", ""},
                                    {"af_content_id", Coins},
                                    {"af_order_id", ""},
                                    {"af_receipt_id", ""}}) {
    parameters.push_back(Platform::Json::array({name, value}));
  }
  EXPECT_EQ(revenue[0].at("parameters"), parameters);
  EXPECT_EQ(reported("first_unique_purchase").size(), 1u);

  // Another player's data replaces this one's; the device has bought before all the same.
  Get<IDataPersistenceWithDeletionList>().DeleteDataWithDeletionList();
  deliver("sale-2", false);
  // The last delivery is a test sale and adds nothing: the first two make the two revenue reports,
  // and the first alone makes the device's first sale.
  deliver("sale-3", true);
  EXPECT_EQ(reported("af_purchase").size(), 2u);
  EXPECT_EQ(reported("first_unique_purchase").size(), 1u);
}

TEST_F(Purchases, TheOfflineStoreListsItsSixPacksAndGrantsAnything) {
  const auto store = root->Make<MockNativePurchaseService>();
  // The id asked for is not among the packs. The offline store lists its own six whatever it is
  // given.
  const Task<Services::IPurchaseService::Products> products = store->Initialize({"elsewhere"});
  host.RunFor(0.9f);
  // Initialising takes time, and until it ends the store must not claim to be ready.
  EXPECT_FALSE(store->IsInitialized());
  ASSERT_EQ(Finish(products)->size(), 6u);
  EXPECT_TRUE(store->IsInitialized());
  EXPECT_EQ(products.Result()->at(3).productId, "mini_coin_pack_pm");
  EXPECT_EQ(products.Result()->at(3).price, "36.30");

  std::vector<Services::PurchaseResult> results;
  store->OnResult.Subscribe(probe.Get(), [&](const Services::PurchaseResult& result) { results.push_back(result); });
  // The product was never listed, and the purchase still succeeds. PurchaseInitiated holds from
  // the call until the result has been raised.
  store->Purchase("never_listed", 0);
  EXPECT_TRUE(store->PurchaseInitiated());
  host.RunFor(0.6f);
  EXPECT_FALSE(store->PurchaseInitiated());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].isSuccess);
  EXPECT_EQ(results[0].sku, "never_listed");
}

struct CountedUpdates final : Object, IPMPurchaseController {
  Task<bool> UpdatePurchaseItems() override {
    ++count;
    // The task is already complete when it is returned, so the fetcher's timing is the only timing
    // in play.
    return Completed(true);
  }
  void SetEarnLocation(Analytics::EarnLocation, ShopPlacement) override {}
  void Purchase(ShopPlacement, const std::string&, std::int64_t) override {}

  int count = 0;
};

class Fetcher : public Services::ServicesTest {
 protected:
  Fetcher() {
    // The counter is made as a member before this body runs, and is bound in place of the purchase
    // controller.
    root->BindInstance<IPMPurchaseController>(updates);
    root->Bind<PurchaseItemFetcher, IPurchaseItemFetcher>();
    Start();
  }
  IPurchaseItemFetcher& Fetches() { return Get<IPurchaseItemFetcher>(); }

  Ref<CountedUpdates> updates = root->Make<CountedUpdates>();
};

TEST_F(Fetcher, FetchesAtEachLoginAndThenOnThe901stFrame) {
  // Without a login the fetcher is idle, and frames alone do not make it fetch.
  host.Step(5);
  EXPECT_EQ(updates->count, 0);
  EXPECT_FALSE(Fetches().IsActive());
  LogIn();
  ASSERT_EQ(updates->count, 1);
  EXPECT_TRUE(Fetches().IsActive());
  Fetches().FetchShopItemsImmediately();
  ASSERT_EQ(updates->count, 2);
  // After the immediate fetch 900 frames pass without another, and the next frame brings it.
  host.Step(900);
  EXPECT_EQ(updates->count, 2);
  host.Step();
  EXPECT_EQ(updates->count, 3);

  Fetches().Resume(true);
  EXPECT_EQ(updates->count, 3) << "resumed while active";
  Fetches().Pause();
  // More frames than a full interval, so a fetcher that kept counting while paused would show
  // itself.
  host.Step(1000);
  EXPECT_EQ(updates->count, 3);
  scope.Resolve<App::ProjectController>().SetSwitchSceneProgressState(true);
  // Resuming has no effect during a scene switch and is not remembered, so it must be called again
  // afterwards. That later call fetches at once, which takes the count from 3 to 4.
  Fetches().Resume(true);
  EXPECT_FALSE(Fetches().IsActive()) << "resumed during a scene switch";
  scope.Resolve<App::ProjectController>().SetSwitchSceneProgressState(false);
  Fetches().Resume(true);
  EXPECT_TRUE(Fetches().IsActive());
  EXPECT_EQ(updates->count, 4);
  Fetches().Pause();
  LogIn();
  EXPECT_TRUE(Fetches().IsActive()) << "a login resumes";
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
