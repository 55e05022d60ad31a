/*
 * Drives the shop controller on a working action queue with a real shop view, while recording
 * fakes stand in for the store, the header and the features around the shop. The fixture binds
 * everything, starts the services, waits for the network, fills the catalogue and then starts the
 * queue in the town's context. A test opens the shop with TryShowShop, taps cells by their node
 * path and plays the store's answer by raising OnSuccess on the fake purchases. The game moves on
 * only as a test runs the host, so checks come after a run, and the task from TryShowShop tells
 * when the showing is over.
 */
#include "app/shop/controller/shop_controller.h"

#include "app/queue_tasks/action_queue_installer.h"
#include "app/services/analytics/firebase_controller.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
#include "engine/text/font.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "kit/popups/flow_task.h"
#include "kit/popups/queue_contexts.h"
#include "protocol/messages.h"
#include "tests/app/services/services_test.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/meta/town/quiet_town.h"

namespace Kelvo::Lumora::Shop {
namespace {

namespace Contexts = App::QueueContexts;

// The card pack test brings the player to 299 coins, which must not be enough, and then to exactly
// 300, which must be.
constexpr int64_t PackPrice = 300;

// Notes each product asked for and never answers by itself. A purchase therefore stays under way
// until the test raises its outcome, which leaves time to look at the shop in between.
struct FakePurchases final : Object, IPMPurchaseController {
  Task<bool> UpdatePurchaseItems() override { return Completed(true); }
  void SetEarnLocation(Analytics::EarnLocation, ShopPlacement) override {}
  void Purchase(ShopPlacement, const std::string& sku, std::int64_t) override { bought.push_back(sku); }

  // One entry for each call, repeats included, so a second tap that slipped through would show as
  // a second "coins".
  std::vector<std::string> bought;
};

// A header that only remembers its settings.
struct FakeHeader final : Object, MainScene::QuietHeader {
  bool IsInteractable() const override { return isInteractable; }
  void SetInteraction(bool state) override { isInteractable = state; }
  IGameHeaderController& SetHeaderSettings(MainScene::GameHeaderSettings value) override {
    settings = value;
    return *this;
  }
  MainScene::GameHeaderSettings GetHeaderSettings() const override { return settings; }

  // Tests also write this directly, to play a header that changes while the shop still waits in
  // the queue.
  MainScene::GameHeaderSettings settings;
  bool isInteractable = true;
};

// The features around the shop that these tests do not reach.
struct Neighbours final : Object,
                          IInGamePurchaseController,
                          IRewardSpriteAnimationController,
                          IShopCardPackSeller,
                          IShopPassOffer,
                          Popups::IBadNetworkPopupController,
                          MainScene::IRewardClaimController,
                          Town::QuietTownController {
  bool PurchaseLifeRefill() override { return false; }
  bool PurchaseBooster(BoosterType, bool) override { return false; }
  bool PurchasePlayOn(int) override { return false; }
  // Agrees to any cost and notes it. The shop's own card packs must not come through here:
  // BuyCardPack both pays and delivers, so a charge here as well would take the coins twice.
  bool PurchaseCardPack(int64_t cost, CardPackType) override {
    charged.push_back(cost);
    return true;
  }
  Task<> AutoPlay(RewardList, bool, float, int, bool, bool) override { return {}; }
  Task<> AutoPlayParticlesOnly(RewardList, bool, bool, bool) override { return {}; }
  // Counts the request before it answers, so a request that sells nothing is still seen. The
  // answer is whatever pack holds at that moment, which lets a test change it between two taps.
  Task<std::optional<RewardBaseModel>> BuyCardPack(PMCardPackPurchaseItem) override {
    ++packsAsked;
    co_return pack;
  }
  void OnCardPackSold(const RewardBaseModel&, std::string_view) override {}
  Task<> ShowNoNetwork(bool, std::string) override { return {}; }
  Task<> ShowForLevel(bool) override { return {}; }
  Task<> ShowForTown(bool) override { return {}; }
  Task<> ShowNoLevel() override { return {}; }
  Task<> ShowTownNetwork() override { return {}; }
  Task<> PlayParticleAnimation(MainScene::RewardAnimationParams params) override {
    flights.push_back(params);
    return {};
  }
  Task<std::string> GetCellAssetKey() override { return Completed(std::string()); }
  void LogShopOffer(std::string_view) override {}
  Task<> OfferPass(std::string, bool, std::function<void(bool)>) override { return {}; }
  Task<> OpenPass() override { return {}; }
  Task<> ShowBottomContainer() override {
    footer.push_back("show");
    return {};
  }
  Task<> HideBottomContainer() override {
    footer.push_back("hide");
    return {};
  }
  bool BuildViewActive() const override { return buildView; }

  // What the server sells, if it answers.
  std::optional<RewardBaseModel> pack;
  // Kept apart from flights, since a pack may be asked for without being sold.
  int packsAsked = 0;
  std::vector<int64_t> charged;
  std::vector<MainScene::RewardAnimationParams> flights;
  bool buildView = false;
  // The town's Play and Build buttons coming and going.
  std::vector<std::string> footer;
};

// The shop on the town's queue, with a catalogue of one coin pack.
class ShopControllerTest : public Services::ServicesTest {
 protected:
  ShopControllerTest() {
    root->Bind<Services::FirebaseController, Services::IFirebaseController>();
    root->Bind<Analytics::MonetizationAnalytics>();
    root->Bind<MainScene::FakeDevice, Ui::IMainAudioController>();
    root->Bind<PMPurchaseModel>();
    root->Bind<PopupOfferKinds>();
    root->Bind<Popups::GenericTextPopupController>();
    root->BindInstance<IPMPurchaseController>(purchases);
    root->BindInstance<MainScene::IGameHeaderController>(header);
    // One object answers for all seven interfaces, so a test finds whatever reached any of them in
    // the one place.
    root->BindInstance<IInGamePurchaseController, IRewardSpriteAnimationController, IShopCardPackSeller, IShopPassOffer,
                       Popups::IBadNetworkPopupController, MainScene::IRewardClaimController, Town::ITownController>(
        around);
    App::InstallActionQueue(*root);
    screen = scope.Resolve<Stage>().AddRoot(*root, "Screen");
    root->BindInstance(Instantiate<ShopView>(*screen, "Shop", *screen));
    root->Bind<ShopController>();
    Start();
    Get<INetworkChecker>().Init();
    // Runs the host until the checker reports a connection, so that the tests begin online.
    host.RunUntil([&] { return Get<INetworkChecker>().IsConnected(); }, 10);

    Wire::ListPurchasePackagesResponseT catalogue;
    // The same id stands in this list, in the package and in the store's product further down, and
    // it is the id that the tests expect to be bought.
    catalogue.product_ids = {"coins"};
    catalogue.shop_purchase_packages.push_back(std::make_unique<Wire::PurchasePackageT>());
    catalogue.shop_purchase_packages.back()->product_id = "coins";
    catalogue.card_pack_packages.push_back(std::make_unique<Wire::CardPackPackageT>());
    catalogue.card_pack_packages.back()->coin = PackPrice;
    catalogue.card_pack_packages.back()->card_pack = std::make_unique<Wire::CardPackT>();
    catalogue.card_pack_packages.back()->card_pack->pack_type = Wire::CardPackType::BIG;
    Get<PMPurchaseModel>().Update(catalogue);
    Get<PMPurchaseModel>().SetProducts({{.productId = "coins", .price = "1.99", .currency = "EUR"}});
    // The context is chosen before the queue starts, so that what the tests enqueue belongs to the
    // town and goes when that context is cleared.
    Queue().SwitchContext(Contexts::Town);
    Queue().Start();
    // The panels of the town are not loaded here.
    scope.Resolve<Ui::PanelManager>().RemoveBlocker("PanelManager");
  }

  IQueueController& Queue() { return Get<IQueueController>(); }
  ShopController& Shop() { return Get<ShopController>(); }
  bool SwipesAllowed() { return scope.Resolve<Ui::PanelManager>().IsSwipeEnabled(); }
  // Holds the queue until the test lets go.
  Completion<> HoldQueue() {
    // The queued lambda holds a copy that shares its state with the one returned, so resolving the
    // caller's copy ends the task and lets the queue move on.
    Completion<> release;
    Queue().Enqueue(App::PebblemoorQueueItemType::Popup,
                    root->Make<App::FlowTask>("Hold", [release] { return release.GetTask(); }));
    return release;
  }

  // Members are initialised before the constructor's body, which binds these three, and after the
  // base class, which supplies root.
  Ref<FakePurchases> purchases = root->Make<FakePurchases>();
  Ref<FakeHeader> header = root->Make<FakeHeader>();
  Ref<Neighbours> around = root->Make<Neighbours>();
  Ref<Node> screen;
};

// The shop's words, as they read in the player's language, are drawn ahead of its first frames once the prices are
// known and again after the language changes, which asks for every word anew: the bold weight of the hours' word
// comes from nothing else that is drawn ahead.
TEST_F(ShopControllerTest, ItsWordsAreDrawnAheadInThePlayersLanguage) {
  GlyphPredrawer& glyphs = scope.Resolve<GlyphPredrawer>();
  glyphs.SetFrameBudget({});
  glyphs.Start();
  // Looks the picture up by glyph id in the bold font, the weight that the comment above speaks
  // of. If shaping gave no glyph, at(0) would throw and fail the test instead of passing for an
  // answer.
  const auto isDrawn = [](std::string_view character) {
    Font& font = Font::Get(FontWeight::Bold);
    return font.HasPicture(font.Shape(character).at(0).id);
  };
  purchases->OnProductsFetched.Raise();
  host.RunFor(1);
  // The product costs 1.99 EUR, which may be written with the sign or with the code, so either one
  // proves that the price was drawn.
  EXPECT_TRUE(isDrawn("€") || isDrawn("E")) << "the price";
  // Without this check, the same character found after the change of language would prove nothing.
  ASSERT_FALSE(isDrawn("時"));
  scope.Resolve<Terms>().SetLanguage(Terms::Japanese);
  host.RunFor(1);
  EXPECT_TRUE(isDrawn("時"));
  EXPECT_TRUE(isDrawn("間"));
}

// The showing waits behind the held item and is dropped before it ever starts. Its task must end
// all the same, or a caller that awaits it would wait for good, and swipes must not stay blocked
// for a shop that never appeared.
TEST_F(ShopControllerTest, AShowingThatTheQueueDropsReleasesItsCaller) {
  const Completion<> hold = HoldQueue();
  const Task<> showing = Shop().TryShowShop({.placement = ShopPlacement::HeaderCoin});
  host.RunFor(1);
  EXPECT_FALSE(showing.IsDone());
  Queue().ClearQueueContext(Contexts::Town);
  host.Step();
  EXPECT_TRUE(showing.IsDone());
  EXPECT_TRUE(SwipesAllowed());
  hold.Resolve();
}

// The header to restore is the one in place when TryShowShop was called, not the one found when
// the queue reaches the showing. Here the town has coins and main menu, the header drops to coins
// alone during the wait, and closing the shop must bring back both.
TEST_F(ShopControllerTest, AQueuedShowingGivesBackTheHeaderThatThePlayerLeft) {
  const MainScene::GameHeaderSettings town{.enableCoin = true, .enableMainMenu = true};
  header->settings = town;
  const Completion<> hold = HoldQueue();
  const Task<> showing = Shop().TryShowShop({.placement = ShopPlacement::HeaderCoin});
  header->settings = {.enableCoin = true};
  hold.Resolve();
  // FindVisible gives null while the button is hidden, so it is tested before it is dereferenced.
  // The wait then goes on until the button also takes taps.
  ASSERT_TRUE(host.RunUntil(
      [&] { return host.FindVisible("CloseShop") && host.IsTappable(*host.FindVisible("CloseShop")); }, 5));
  // The header is still not the town's while the shop is open, so the equality after closing can
  // only come from a restore.
  EXPECT_NE(header->settings, town);
  Tap("CloseShop");
  host.RunFor(1);
  EXPECT_TRUE(showing.IsDone());
  EXPECT_EQ(header->settings, town);
}

// The callback throws in the middle of the showing. The error must still end the caller's task,
// free the queue for the next item and give the swipes back.
TEST_F(ShopControllerTest, AShowingThatFailsLetsTheQueueAndTheSwipesGo) {
  const Task<> showing =
      Shop().TryShowShop({.placement = ShopPlacement::HeaderCoin, .onShown = [] { throw std::runtime_error("odd"); }});
  bool nextHasRun = false;
  // Enqueued behind the failing showing, so it runs only if that item has let go of the queue.
  Queue().Enqueue(App::PebblemoorQueueItemType::Popup, root->Make<App::FlowTask>("Next", [&] {
    nextHasRun = true;
    return Task<>();
  }));
  host.RunFor(2);
  EXPECT_TRUE(showing.IsDone());
  EXPECT_TRUE(nextHasRun);
  EXPECT_TRUE(SwipesAllowed());
}

// The second tap comes while the first purchase has no outcome yet, so the list must hold one
// "coins" and not two. Until the outcome the spinner shows and the shop cannot be closed.
TEST_F(ShopControllerTest, APurchaseUnderWayTakesNoMoreTapsUntilItsOutcome) {
  const Task<> showing = Shop().TryShowShop({.placement = ShopPlacement::HeaderCoin, .internalShow = true});
  host.RunFor(1);
  EXPECT_FALSE(SwipesAllowed());
  Tap("Coins1/Buy");
  host.RunFor(0.5f);
  Tap("Coins1/Buy");
  host.RunFor(0.5f);
  EXPECT_EQ(purchases->bought, std::vector<std::string>{"coins"});
  EXPECT_TRUE(host.FindVisible("Spinner"));
  EXPECT_FALSE(host.IsTappable(*host.FindVisible("CloseShop")));

  purchases->OnSuccess.Raise("coins", Get<PMPurchaseModel>().ItemByProductId("coins"), RewardList());
  ASSERT_TRUE(host.RunUntil(
      [&] {
        return !host.FindVisible("Spinner") && host.FindVisible("CloseShop") &&
               host.IsTappable(*host.FindVisible("CloseShop"));
      },
      5));
  // The shop must sell again after an outcome: this tap makes two purchases in all.
  Tap("Coins1/Buy");
  host.RunFor(0.5f);
  EXPECT_EQ(purchases->bought.size(), 2u);
  // An outcome may come without its item, and the shop must be freed then too.
  purchases->OnSuccess.Raise("coins", nullptr, RewardList());
  ASSERT_TRUE(host.RunUntil(
      [&] { return host.FindVisible("CloseShop") && host.IsTappable(*host.FindVisible("CloseShop")); }, 5));
  Tap("CloseShop");
  host.RunFor(1);
  EXPECT_TRUE(showing.IsDone());
  EXPECT_TRUE(SwipesAllowed());
}

// The build view is active here, so the town's buttons should come up only for a reward that lands
// on them. Coins alone leave the footer untouched, while coins with two Undo boosters give one
// "show" followed by one "hide".
TEST_F(ShopControllerTest, OverTheBuildViewOnlyBoostersBringBackThePlayButtonTheyLandOn) {
  around->buildView = true;
  const Task<> showing = Shop().TryShowShop({.placement = ShopPlacement::HeaderCoin, .internalShow = true});
  host.RunFor(1);
  // Buys and answers at once, then waits until the shop can be closed, which marks the end of the
  // reward's animation. A failing ASSERT_TRUE returns from this lambda only, and that needs a
  // lambda that returns nothing.
  const auto buy = [&](RewardList rewards) {
    Tap("Coins1/Buy");
    host.RunFor(0.5f);
    purchases->OnSuccess.Raise("coins", Get<PMPurchaseModel>().ItemByProductId("coins"), rewards);
    ASSERT_TRUE(host.RunUntil(
        [&] { return host.FindVisible("CloseShop") && host.IsTappable(*host.FindVisible("CloseShop")); }, 10));
  };

  buy({RewardBaseModel::Coins(500)});
  EXPECT_TRUE(around->footer.empty());
  buy({RewardBaseModel::Coins(800), RewardBaseModel::Boosters(BoosterType::Undo, 2)});
  EXPECT_EQ(around->footer, (std::vector<std::string>{"show", "hide"}));
  Tap("CloseShop");
  host.RunFor(1);
  EXPECT_TRUE(showing.IsDone());
}

TEST_F(ShopControllerTest, ACardPackIsAskedForOnlyWithTheCoinsAndFliesOnceTheServerHasSoldIt) {
  const Task<> showing = Shop().TryShowShop({.placement = ShopPlacement::CardCollection, .internalShow = true});
  host.RunFor(1);
  // The update adds to the balance, so the present coins are subtracted to end at 299 whatever the
  // player began with. From 50 coins, for example, it adds 249.
  Me().Update({.coinToAdd = PackPrice - 1 - Me().Coin()});
  Tap("CardPacks/Buy");
  host.RunFor(1);
  EXPECT_EQ(around->packsAsked, 0) << "too few coins";

  // Reaches exactly 300. The seller is asked now, but pack is still empty, so nothing may fly.
  Me().Update({.coinToAdd = 1});
  Tap("CardPacks/Buy");
  host.RunFor(2);
  EXPECT_EQ(around->packsAsked, 1);
  EXPECT_TRUE(around->flights.empty()) << "the server sold nothing";

  CardPackRewardModel bought{.packType = CardPackType::Big};
  // From here on the seller has a pack to give. The unsold request took no coins, so the player
  // can still afford this third tap.
  around->pack = RewardBaseModel::CardPack(bought);
  Tap("CardPacks/Buy");
  host.RunFor(2);
  EXPECT_TRUE(around->charged.empty()) << "the seller takes the coins where it gives the pack";
  ASSERT_EQ(around->flights.size(), 1u);
  EXPECT_EQ(around->flights[0].duringAnimationHeaderState, MainScene::HeaderState::Show);
  EXPECT_TRUE(around->flights[0].inShop);
  Tap("CloseShop");
  host.RunFor(1);
  EXPECT_TRUE(showing.IsDone());
}

// The event belongs to the no-ads bundle alone: a coin pack bought in the same showing must leave
// the count at 0, and the bundle then raises it to 1.
TEST_F(ShopControllerTest, OnlyTheNoAdsBundleTellsTheOfferItWasBought) {
  auto item = std::make_shared<PMPurchaseItem>();
  // This product is not in the fixture's catalogue and reaches the shop only through the cell data
  // set below.
  item->product = {.productId = "ad_remove_bundle", .price = "2.99", .currency = "EUR"};
  Shop().SetRemoveAdOfferShopCellData({.purchaseItem = item, .isActive = true});
  int told = 0;
  Shop().PurchasedRemoveAdOffer.Subscribe(probe.Get(), [&] { ++told; });
  const Task<> showing = Shop().TryShowShop({.placement = ShopPlacement::HeaderCoin, .internalShow = true});
  host.RunFor(1);

  Tap("Coins1/Buy");
  host.RunFor(0.5f);
  purchases->OnSuccess.Raise("coins", Get<PMPurchaseModel>().ItemByProductId("coins"), RewardList());
  host.RunFor(1);
  EXPECT_EQ(told, 0);
  Tap("RemoveAdOffer/Buy");
  host.RunFor(0.5f);
  // The coin pack is already in the list, so only the last entry is compared.
  EXPECT_EQ(purchases->bought.back(), "ad_remove_bundle");
  purchases->OnSuccess.Raise("ad_remove_bundle", item, RewardList());
  host.RunFor(1);
  EXPECT_EQ(told, 1);

  // Checked without running the host in between, so the cell has to vanish at once from a shop
  // that is still open.
  Shop().HideRemoveAdOffer();
  EXPECT_FALSE(host.FindVisible("RemoveAdOffer/Buy"));
  Tap("CloseShop");
  host.RunFor(1);
  EXPECT_TRUE(showing.IsDone());
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
