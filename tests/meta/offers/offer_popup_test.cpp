#include "analytics/i_special_offer_analytics.h"
#include "app/player/i_player_reward_applier.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/model/pm_purchase_model.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/store/i_purchase_service.h"
#include "kit/time/time_model.h"
#include "meta/main_scene/icons/icon_score_animation_manager.h"
#include "meta/main_scene/icons/main_icon_controller.h"
#include "meta/offers/controller/choose_one_offer_popup_controller.h"
#include "meta/offers/controller/endless1_popup_controller.h"
#include "meta/offers/controller/endless_offer_claims.h"
#include "meta/offers/controller/generic_offer_popup_controller.h"
#include "meta/offers/controller/offer_picker.h"
#include "meta/offers/controller/offer_popup_manager.h"
#include "meta/offers/view/endless1_popup.h"
#include "tests/meta/cards/silent_card_collection_analytics.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/meta/main_scene/header_test.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"
#include "ui/ui_installer.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Offers {
namespace {

// A store that has not started: it answers every purchase at once, inside the call, with a failure. Or, refusing, a
// store whose sale the server turned down.
struct UnstartedStore final : Object, Services::IPurchaseService {
  Task<Products> Initialize(std::set<std::string>) override { return Completed(Products()); }
  bool IsInitialized() const override { return false; }
  void Purchase(const std::string& productId, std::int64_t) override {
    if (refusing) {
      OnResult.Raise({.isRefused = true,
                      .sku = productId,
                      .failReason = Services::KelvoPurchaseFailureReason::VerificationFailed});
      return;
    }
    OnResult.Raise({.sku = productId, .failReason = Services::KelvoPurchaseFailureReason::InitializationFailed});
  }
  bool refusing = false;
  bool PurchaseInitiated() const override { return false; }
};

struct Purchases final : Object,
                         Shop::IPMPurchaseController,
                         Cards::SilentCardCollectionAnalytics,
                         Analytics::ISpecialOfferAnalytics {
  Task<bool> UpdatePurchaseItems() override { return Completed(true); }
  void SetEarnLocation(Analytics::EarnLocation, Shop::ShopPlacement) override {}
  void Purchase(Shop::ShopPlacement, const std::string& sku, std::int64_t) override { store->Purchase(sku); }

  void LogSpecialOfferOpen(const PMPopupOffer&, SpecialOfferLocation) override {}
  void LogSpecialOfferSuccess(const PMPopupOffer&, const Shop::PMPurchaseItem&, SpecialOfferLocation) override {}
  void LogChooseOneOfferOpen(const PMPopupOffer&, SpecialOfferLocation) override {}
  void LogChooseOneOfferSuccess(const PMPopupOffer&, const Shop::PMPurchaseItem&, SpecialOfferLocation) override {}

  Inject<Services::IPurchaseService> store{this};
};

// What the endless offer's claims reach beyond the store, none of which a refused purchase touches.
struct EndlessClaims final : Object,
                             Player::IPlayerRewardApplier,
                             Popups::IBadNetworkPopupController,
                             Shop::IPurchaseItemFetcher {
  void ApplyRewardsList(std::span<const Shop::RewardBaseModel>) override {}
  Task<> ShowNoNetwork(bool, std::string) override { return Completed(); }
  Task<> ShowForLevel(bool) override { return Completed(); }
  Task<> ShowForTown(bool) override { return Completed(); }
  Task<> ShowNoLevel() override { return Completed(); }
  Task<> ShowTownNetwork() override { return Completed(); }
  void FetchShopItemsImmediately() override {}
  void Pause() override {}
  void Resume(bool) override {}
  bool IsActive() const override { return true; }
};

class OfferPopupTest : public MainScene::HeaderTest {
 protected:
  OfferPopupTest() {
    game->Bind<Ui::ViewHierarchyManager>();
    game->BindInstance<Ui::IPopupCanvas>(Show<Ui::PopupCanvasView>("PopupCanvas"));
    game->Bind<Ui::PopupProvider, Ui::IPopupProvider>();
    game->Bind<MainScene::SilentDevice, Ui::IMainAudioController>();
    game->Bind<MainScene::FakeDevice, INetworkChecker>();
    game->Bind<UnstartedStore, Services::IPurchaseService>();
    game->Bind<Purchases, Shop::IPMPurchaseController, Cards::ICardCollectionAnalytics,
               Analytics::ISpecialOfferAnalytics>();
    game->Bind<EndlessClaims, Player::IPlayerRewardApplier, Popups::IBadNetworkPopupController,
               Shop::IPurchaseItemFetcher>();
    game->Bind<Shop::PopupOfferKinds>();
    game->Bind<Shop::PMPurchaseModel>();
    game->Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    game->Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    game->Bind<EndlessOfferClaims>();
    game->Bind<BuyFreeEndlessOfferTask>();
    game->Bind<EndlessOfferOpenChestTask>();
    // The endless popups' chest tooltips close at a touch.
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<Popups::GenericTextPopupController, Popups::IGenericTextPopupController>();
  }

  std::shared_ptr<PMPopupOffer> Offer() {
    auto offer = std::make_shared<PMPopupOffer>();
    offer->offerId = 7;
    offer->popupOfferType = Shop::PopupOfferType::SpecialPopupOffer;
    offer->offerAssetConfig.emplace("Meadow", "Template1", "Meadow");
    auto item = std::make_shared<Shop::PMPurchaseItem>();
    item->product = {.productId = "offer_meadow_pm", .price = "4.99", .currency = "USD"};
    item->rewards.push_back({Shop::RewardBaseModel::Coins(500)});
    offer->items.push_back(item);
    return offer;
  }

  Ref<GenericOfferPopupController> Controller(std::shared_ptr<PMPopupOffer> offer = nullptr) {
    const auto controller = game->Make<GenericOfferPopupController>();
    controller->Init(offer ? std::move(offer) : Offer());
    return controller;
  }
  // Four packs of 500 coins, or the given rewards for the first column's.
  Ref<ChooseOneOfferPopupController> ChooseOneController(int secondsLeft, std::vector<Shop::RewardBaseModel> first) {
    auto offer = std::make_shared<ChooseOneOfferModel>();
    offer->offerId = 8;
    offer->popupOfferType = Shop::PopupOfferType::ChooseOneOffer;
    offer->offerAssetConfig.emplace("Garden", "ChooseOne", "Garden");
    offer->expireSeconds = secondsLeft;
    offer->expireDate = game->Resolve<Player::TimeModel>().Now() + std::chrono::seconds(secondsLeft);
    for (const char* id : {"choose_small_pm", "choose_medium_pm", "choose_big_pm", "choose_all_pm"}) {
      auto item = std::make_shared<Shop::PMPurchaseItem>();
      item->product = {.productId = id, .price = "1.99", .currency = "USD"};
      if (offer->items.empty() && !first.empty()) {
        for (const Shop::RewardBaseModel& reward : first) item->rewards.push_back({reward});
      } else {
        item->rewards.push_back({Shop::RewardBaseModel::Coins(500)});
      }
      offer->items.push_back(item);
    }
    const auto controller = game->Make<ChooseOneOfferPopupController>();
    controller->Init(offer);
    return controller;
  }
  // An endless offer of the given art key and layout, with no cells.
  template <class Model>
  static std::shared_ptr<Model> EndlessOffer(int64_t id, const char* key, const char* layout) {
    auto offer = std::make_shared<Model>();
    offer->offerId = id;
    offer->popupOfferType = Shop::PopupOfferType::EndlessOffer;
    offer->offerAssetConfig.emplace(key, layout, "Meadow");
    return offer;
  }
  // The column layout with one paid cell.
  Ref<Endless1PopupController> EndlessController() { return EndlessOf<Endless1Model, Endless1PopupController>(1); }
  // The layout whose chests are cells, with the seven paid cells that it shows at least.
  Ref<Endless2PopupController> EndlessTwoController() { return EndlessOf<Endless2Model, Endless2PopupController>(7); }
  template <class Model, class Controller>
  Ref<Controller> EndlessOf(int cells) {
    auto offer = EndlessOffer<Model>(9, "Endless", std::is_same_v<Model, Endless1Model> ? "Endless1" : "Endless2");
    for (int cell = 0; cell < cells; ++cell) {
      auto item = std::make_shared<Shop::PMPurchaseItem>();
      item->product = {.productId = "endless_cell_pm", .price = "2.99", .currency = "USD"};
      item->rewards.push_back({Shop::RewardBaseModel::Coins(600)});
      offer->items.push_back(item);
    }
    const auto controller = game->Make<Controller>();
    controller->Init(offer);
    return controller;
  }
  // The town's scope with its icon columns and the offers' manager.
  std::shared_ptr<Scope> Town() {
    const std::shared_ptr<Scope> town = game->CreateChild("Town");
    Ui::InstallPanelFramework(*town);
    town->BindInstance<INetworkChecker>(town->Make<MainScene::FakeDevice>());
    town->BindInstance(ShowXml<MainScene::MainIconView>(R"(<MainIconView size="1080 1365">
        <Node name="LeftColumn" anchor="left" pivot="left" stretch="y"/>
        <Node name="RightColumn" anchor="right" pivot="right" stretch="y"/></MainIconView>)"));
    town->Bind<MainScene::IconScoreAnimationManager, MainScene::IIconScoreAnimationManager>();
    town->Bind<MainScene::MainIconController, MainScene::IMainIconController>();
    town->Bind<OfferPicker>();
    town->Bind<OfferPopupManager>();
    town->Build();
    return town;
  }
  // The town with its queue running, where offers open.
  std::shared_ptr<Scope> TownWithQueue() {
    std::shared_ptr<Scope> town = Town();
    game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
    game->Resolve<IQueueController>().Start();
    return town;
  }
  Task<> ShowOffer(GenericOfferPopupController& controller) {
    return controller.ShowAndAwaitUntilDismiss(
        SpecialOfferPopupData(controller.OfferModel(), SpecialOfferLocation::Icon));
  }
};

TEST_F(OfferPopupTest, AShowWithoutAQueueEndsAndTheOfferOpensLater) {
  const Ref<GenericOfferPopupController> controller = Controller();
  Await(ShowOffer(*controller));
  EXPECT_FALSE(controller->IsShowStarted()) << "the offer could never open again";

  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  const Task<> show = ShowOffer(*controller);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }));
  EXPECT_TRUE(controller->IsShowStarted());
  RunFor(1);
  Tap("Template1-Meadow-OfferPopup/Close");
  Await(show);
  EXPECT_FALSE(controller->IsShowStarted());
}

// A catalogue rebuild leaves out an offer whose layout the game lacks; the others open, then and after the next one.
TEST_F(OfferPopupTest, ARebuildSkipsAnOfferOfAnUnknownLayout) {
  const std::shared_ptr<Scope> town = TownWithQueue();
  const auto unknown = EndlessOffer<EndlessOfferModel>(6, "Meadow", "Endless9");
  unknown->items = Offer()->items;
  const std::shared_ptr<PMPopupOffer> good = Offer();
  auto& manager = town->Resolve<OfferPopupManager>();
  for (const char* rebuild : {"first", "second"}) {
    Await(manager.ResetPopupOffers({unknown, good}, {.rightSide = 8, .leftSide = 5}));
    const Task<> show = manager.OnSaleIconClicked(good);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5))
        << rebuild << " rebuild";
    RunFor(1);
    Tap("Template1-Meadow-OfferPopup/Close");
    Await(show);
  }
}

// A chain claimed to its end stays in the catalogue while its reached chest is unpaid, and has no popup left: an offer
// that opens by itself is picked among the others.
TEST_F(OfferPopupTest, AnOpeningByItselfPassesOverAChainClaimedToItsEnd) {
  const std::shared_ptr<Scope> town = TownWithQueue();
  const auto finished = EndlessOffer<Endless2Model>(6, "Endless", "Endless2");
  finished->currentCount = 9;
  auto& manager = town->Resolve<OfferPopupManager>();
  Await(manager.ResetPopupOffers({finished, Offer()}, {.rightSide = 8, .leftSide = 5}));
  // The picker takes each ready offer once before any twice.
  for (const char* pick : {"first", "second"}) {
    const Task<bool> shown = manager.TryShowRandomOffer(SpecialOfferLocation::SessionStart);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5))
        << pick << " pick";
    RunFor(1);
    Tap("Template1-Meadow-OfferPopup/Close");
    EXPECT_TRUE(Await(shown)) << pick << " pick";
  }
}

// The rebuild gives the first offers icons in the right column, the next ones in the left, as far as each has room, and
// the rest none; a catalogue without offers takes every icon away.
TEST_F(OfferPopupTest, SaleIconsTakeTheRoomOfTheColumnsInTurn) {
  const std::shared_ptr<Scope> town = Town();
  auto& manager = town->Resolve<OfferPopupManager>();
  auto& icons = town->Resolve<MainScene::IMainIconController>();
  std::vector<std::shared_ptr<PMPopupOffer>> offers;
  for (int64_t id = 1; id <= 5; ++id) {
    offers.push_back(Offer());
    offers.back()->offerId = id;
  }
  Await(manager.ResetPopupOffers(offers, {.rightSide = 2, .leftSide = 2}));
  icons.UpdateIcons();
  RunFor(1);
  EXPECT_EQ(icons.ActiveIconsOnSide(MainScene::IconSide::Right), 2);
  EXPECT_EQ(icons.ActiveIconsOnSide(MainScene::IconSide::Left), 2);
  EXPECT_TRUE(manager.HasActiveOffers()) << "the fifth is still on sale, without an icon";

  Await(manager.ResetPopupOffers({}, {.rightSide = 2, .leftSide = 2}));
  icons.UpdateIcons();
  RunFor(1);
  EXPECT_EQ(icons.ActiveIconsOnSide(MainScene::IconSide::Right), 0);
  EXPECT_EQ(icons.ActiveIconsOnSide(MainScene::IconSide::Left), 0);
  EXPECT_FALSE(manager.HasActiveOffers());
}

TEST_F(OfferPopupTest, AStoreThatFailsWithinThePurchaseTakesTheSpinnerAway) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  const Ref<GenericOfferPopupController> controller = Controller();
  const Task<> show = ShowOffer(*controller);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5));
  RunFor(1);
  Tap("Template1-Meadow-OfferPopup/Buy");
  Step(2);
  EXPECT_EQ(host.FindVisible("Template1-Meadow-OfferPopup/Loading"), nullptr);
  EXPECT_NE(host.FindVisible("Template1-Meadow-OfferPopup/Buy"), nullptr) << "the popup stays for another try";
  EXPECT_FALSE(show.IsDone());
}

// The server refuses a second package of an offer bought this round: the player is told so, as in the shop, and the
// offer closes rather than selling again.
TEST_F(OfferPopupTest, AnOfferWhoseSaleTheServerRefusesTellsSoAndCloses) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  dynamic_cast<UnstartedStore&>(game->Resolve<Services::IPurchaseService>()).refusing = true;
  const Ref<GenericOfferPopupController> controller = Controller();
  const Task<> show = ShowOffer(*controller);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5));
  RunFor(1);
  Tap("Template1-Meadow-OfferPopup/Buy");
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("GenericTextPopup/Continue") != nullptr; }, 5))
      << "the refusal is told";
  EXPECT_EQ(Shown("GenericTextPopup/Message"), "The purchase was not completed.");
  EXPECT_EQ(host.FindVisible("Template1-Meadow-OfferPopup/Buy"), nullptr) << "the offer does not sell again";
  RunFor(1);
  Tap("GenericTextPopup/Continue");
  EXPECT_TRUE(RunUntil([&] { return show.IsDone(); }, 5));
}

// An offer that ends while its popup waits in the queue behind another does not open: the show ends with nothing on
// the screen, and a later one of a running offer opens again.
TEST_F(OfferPopupTest, AnOfferThatEndsInTheQueueDoesNotOpen) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  auto& clock = game->Resolve<Player::TimeModel>();
  const Ref<GenericOfferPopupController> first = Controller();
  const Task<> firstShow = ShowOffer(*first);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5));
  constexpr int SecondsLeft = 2;
  const std::shared_ptr<PMPopupOffer> ending = Offer();
  ending->offerId = 8;
  ending->expireSeconds = SecondsLeft;
  ending->expireDate = clock.Now() + std::chrono::seconds(SecondsLeft);
  const Ref<GenericOfferPopupController> second = Controller(ending);
  const Task<> secondShow = ShowOffer(*second);
  RunUntil(
      [&] {
        clock.UpdateTime();
        return ending->IsExpired(clock.Now());
      },
      SecondsLeft + 2);
  RunFor(1);
  Tap("Template1-Meadow-OfferPopup/Close");
  Await(firstShow);
  ASSERT_TRUE(RunUntil([&] { return secondShow.IsDone(); }, 5)) << "the ended offer's show is over";
  EXPECT_EQ(host.FindVisible("Template1-Meadow-OfferPopup/Buy"), nullptr);
  EXPECT_FALSE(second->IsShowStarted());

  const Task<> again = ShowOffer(*first);
  EXPECT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5));
  RunFor(1);
  Tap("Template1-Meadow-OfferPopup/Close");
  Await(again);
}

// Template 1 shows up to five rewards side by side and the rest of a larger package in a block of two rows after
// the first two; the row is as wide as what it holds, and the frame around one or two of them three of the last wide.
TEST_F(OfferPopupTest, TemplateOneLaysItsRewardsOutByTheirCount) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  using Shop::RewardBaseModel;
  const std::vector<RewardBaseModel> all = {
      RewardBaseModel::Coins(2000),
      RewardBaseModel::InfiniteLife(std::chrono::hours(1)),
      RewardBaseModel::Boosters(BoosterType::Undo, 2),
      RewardBaseModel::Boosters(BoosterType::Shuffle, 2),
      RewardBaseModel::Boosters(BoosterType::MagicWand, 2),
      RewardBaseModel::Boosters(BoosterType::ExtraSlot, 1),
      RewardBaseModel::Boosters(BoosterType::TileReturn, 1),
  };
  constexpr float Item = 190;
  constexpr float SmallItem = Item * 0.5f;
  const struct {
    int rewards;
    int singles;
    // Rewards in the block's upper and lower rows.
    int upper, lower;
    float scale, textScale;
    // Of the row, with its margins, and of the frame around it.
    float width, frame;
  } cases[] = {
      {1, 1, 0, 0, 1, 1, Item, 3 * Item},
      {2, 2, 0, 0, 1, 1, 2 * Item + 15, 3 * Item},
      {4, 4, 0, 0, 0.9f, 1, 4 * Item + 3 * 15, 840},
      {5, 5, 0, 0, 0.76f, 1.15f, 5 * Item, 840},
      {6, 2, 2, 2, 1, 1, 2 * Item + 2 * SmallItem + 2 * 15, 840},
      {7, 2, 2, 3, 1, 1, 2 * Item + 3 * SmallItem + 2 * 15, 840},
  };
  for (const auto& test : cases) {
    const std::shared_ptr<PMPopupOffer> offer = Offer();
    offer->items.front()->rewards.clear();
    for (int index = 0; index < test.rewards; ++index) offer->items.front()->rewards.push_back({all[index]});
    const Ref<GenericOfferPopupController> controller = Controller(offer);
    const Task<> show = ShowOffer(*controller);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template1-Meadow-OfferPopup/Buy") != nullptr; }, 5));
    RunFor(1);
    Node& frame = *host.FindVisible("Template1-Meadow-OfferPopup/MainRewards");
    Node& row = *frame.Find("Rewards");
    int singles = 0;
    Node* block = nullptr;
    for (const Ref<Node>& child : row.Children()) {
      if (child->TryGet<BoosterContainer>()) {
        block = child.Get();
      } else {
        ++singles;
        EXPECT_FLOAT_EQ(child->Find("Content/Amount")->Scale().x, test.textScale) << test.rewards << " rewards";
      }
    }
    EXPECT_EQ(singles, test.singles) << test.rewards << " rewards";
    EXPECT_EQ(block ? block->Find("Upper")->Children().size() : 0u, static_cast<std::size_t>(test.upper))
        << test.rewards << " rewards";
    EXPECT_EQ(block ? block->Find("Lower")->Children().size() : 0u, static_cast<std::size_t>(test.lower))
        << test.rewards << " rewards";
    EXPECT_FLOAT_EQ(row.Scale().x, test.scale) << test.rewards << " rewards";
    EXPECT_FLOAT_EQ(row.Size().x, test.width) << test.rewards << " rewards";
    EXPECT_FLOAT_EQ(frame.Size().x, test.frame) << test.rewards << " rewards";
    Tap("Template1-Meadow-OfferPopup/Close");
    Await(show);
  }
}

// Template 6's rows move their rewards right together, away from the discount badge, when any of them has one.
TEST_F(OfferPopupTest, TemplateSixAlignsItsRowsByTheirDiscounts) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  const struct {
    const char* name;
    std::vector<Shop::PMDiscountType> discounts;
    // The rewards' place in each row, and the left edge of their row within it.
    float x, left;
  } cases[] = {
      {"no discount", {Shop::PMDiscountType::None, Shop::PMDiscountType::None}, 20, 0},
      {"one discount", {Shop::PMDiscountType::None, Shop::PMDiscountType::Price}, 30, 30},
  };
  for (const auto& test : cases) {
    const std::shared_ptr<PMPopupOffer> offer = Offer();
    offer->offerAssetConfig.emplace("Sunset", "Template6", "Sunset");
    offer->items.clear();
    for (const Shop::PMDiscountType discount : test.discounts) {
      offer->items.push_back(Offer()->items.front());
      offer->items.back() = std::make_shared<Shop::PMPurchaseItem>(*offer->items.back());
      offer->items.back()->discountType = discount;
    }
    const Ref<GenericOfferPopupController> controller = Controller(offer);
    const Task<> show = ShowOffer(*controller);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Template6-Sunset-OfferPopup/Close") != nullptr; }, 5));
    RunFor(1);
    for (const char* row : {"Row1", "Row2"}) {
      Node& items = *host.FindVisible(fmt::format("Template6-Sunset-OfferPopup/{}/Items", row));
      EXPECT_FLOAT_EQ(items.AnchoredPosition().x, test.x) << test.name << ", " << row;
      EXPECT_EQ(items.Find("Slots")->Offsets().min, Vec2(test.left, 0)) << test.name << ", " << row;
    }
    Tap("Template6-Sunset-OfferPopup/Close");
    Await(show);
  }
}

// The store fails before the purchase starts, which the purchase controller never passes on: the choose-one popup must
// still know that nothing is being bought, or the end of the offer would leave it open for good.
TEST_F(OfferPopupTest, AChooseOneOfferThatTheStoreRefusesClosesWhenItEnds) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  constexpr int SecondsLeft = 4;
  const auto controller = ChooseOneController(SecondsLeft, {});
  const Task<> show = ShowOffer(*controller);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("ChooseOne-Garden-OfferPopup/BuyAll") != nullptr; }, 5));
  RunFor(1);
  Tap("ChooseOne-Garden-OfferPopup/BuyAll");
  Step(2);
  EXPECT_EQ(host.FindVisible("ChooseOne-Garden-OfferPopup/Loading"), nullptr);
  EXPECT_FALSE(show.IsDone()) << "the popup stays for another choice";
  // The game clock moves with the time service, which this test stands in for.
  const auto ended = [&] {
    game->Resolve<Player::TimeModel>().UpdateTime();
    return show.IsDone();
  };
  EXPECT_TRUE(RunUntil(ended, SecondsLeft + 2)) << "the offer ended, and nothing is being bought";
}

// The endless popup blocks its input from a claim until the claim's outcome; a store that fails before the purchase
// starts must give it back too.
TEST_F(OfferPopupTest, AnEndlessCellThatTheStoreRefusesGivesThePopupBack) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  struct Case {
    std::string popup;
    std::string cell;
    // What the popup shows while it waits.
    std::string waiting;
  };
  for (const Case& test : {Case{"Endless1", "Endless1/Panel/Cells/Cell1", "Endless1/Panel/Cells/Cell1/Waiting"},
                           Case{"Endless2", "Endless2/Panel/Window/Column/Cell1", "Endless2/Loading"}}) {
    SCOPED_TRACE(test.popup);
    const Ref<EndlessBasePopupController> controller = test.popup == "Endless1"
                                                           ? Ref<EndlessBasePopupController>(EndlessController())
                                                           : Ref<EndlessBasePopupController>(EndlessTwoController());
    const Task<> show = ShowOffer(*controller);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible(test.cell + "/Buy") != nullptr; }, 5));
    RunFor(1);
    Tap(test.cell + "/Buy");
    Step(2);
    RunFor(1);
    EXPECT_EQ(host.FindVisible(test.popup + "/Blocker"), nullptr) << "the popup takes taps again";
    EXPECT_EQ(host.FindVisible(test.waiting), nullptr);
    EXPECT_NE(host.FindVisible(test.cell + "/Buy/Label"), nullptr) << "the price is back";
    EXPECT_FALSE(show.IsDone());
    controller->OnDismissClicked().RunSilent();
    RunFor(2);
    EXPECT_TRUE(show.IsDone());
  }
}

// A paid cell that reaches a chest, whose sale the server accepts only at a later start, leaves the chest reached and
// unpaid: the server's catalogue says so, and the bar keeps it closed, to be claimed before the next cell.
TEST_F(OfferPopupTest, AChestThatALateSaleReachedStaysClosedUntilItIsPaid) {
  struct Case {
    const char* name;
    bool isSecondOpened;
    bool isSecondTicked;
  };
  for (const Case& test : {Case{"unpaid", false, false}, Case{"paid", true, true}}) {
    SCOPED_TRACE(test.name);
    game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
    game->Resolve<IQueueController>().Start();
    const auto controller = EndlessController();
    // Cells 1, 2 free and 3 paid, then chests after 2, 4 and 6: the paid cell took the count from 3 to 4.
    const auto offer = std::dynamic_pointer_cast<Endless1Model>(controller->OfferModel());
    offer->currentCount = 4;
    for (const int target : {2, 4, 6}) offer->checkpoints.push_back({.targetScore = static_cast<int16_t>(target)});
    offer->checkpoints[0].isOpened = true;
    offer->checkpoints[1].isOpened = test.isSecondOpened;
    const Task<> show = ShowOffer(*controller);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Endless1/Panel/Cells/Cell1/Buy") != nullptr; }, 5));
    RunFor(1);
    EXPECT_EQ(controller->UnpaidChest(), test.isSecondTicked ? std::nullopt : std::optional(1));
    EXPECT_NE(host.FindVisible("Endless1/Panel/Bar/Points/Point1/Tick"), nullptr);
    EXPECT_EQ(host.FindVisible("Endless1/Panel/Bar/Points/Point2/Tick") != nullptr, test.isSecondTicked);
    EXPECT_EQ(host.FindVisible("Endless1/Panel/Bar/Points/Point3/Tick"), nullptr);
    Tap("Endless1/Panel/Close");
    RunFor(2);
    EXPECT_TRUE(show.IsDone());
  }
}

// A column gives its first two rewards that are not boosters a row each, and its boosters two to a row below them.
TEST_F(OfferPopupTest, AChooseOneColumnFillsItsRowsByKind) {
  game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
  game->Resolve<IQueueController>().Start();
  using Shop::RewardBaseModel;
  const struct {
    const char* name;
    std::vector<RewardBaseModel> rewards;
    std::vector<bool> rows;
  } cases[] = {
      {"two others and three boosters",
       {RewardBaseModel::Coins(500), RewardBaseModel::Boosters(BoosterType::Undo, 1),
        RewardBaseModel::InfiniteLife(std::chrono::minutes(30)), RewardBaseModel::Boosters(BoosterType::Shuffle, 1),
        RewardBaseModel::Boosters(BoosterType::MagicWand, 1)},
       {true, true, true, true}},
      {"boosters only", {RewardBaseModel::Boosters(BoosterType::Undo, 1)}, {false, false, true, false}},
  };
  for (const auto& test : cases) {
    const auto controller = ChooseOneController(3600, test.rewards);
    const Task<> show = ShowOffer(*controller);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("ChooseOne-Garden-OfferPopup/BuyAll") != nullptr; }, 5));
    RunFor(1);
    for (std::size_t row = 0; row < test.rows.size(); ++row) {
      const std::string path = fmt::format("ChooseOne-Garden-OfferPopup/Columns/Column1/Rows/Row{}", row);
      EXPECT_EQ(host.FindVisible(path) != nullptr, test.rows[row]) << test.name << ", row " << row;
    }
    Tap("ChooseOne-Garden-OfferPopup/Close");
    Await(show);
  }
}

// The bar has a section up to each checkpoint; a new count fills them in turn, a step in half a second, and the section
// of a checkpoint still ahead waits for the one before it.
TEST_F(OfferPopupTest, TheEndlessBarFillsItsSectionsOneAfterAnother) {
  const auto slider = ShowXml<EndlessOfferSlider>(
      R"(<EndlessOfferSlider size="300 20"><Node name="Fill" anchor="left" pivot="left" size="0 20"/></EndlessOfferSlider>)");
  const Node& fill = *slider->GetNode().Find("Fill");
  slider->SetData({2, 4, 6}, 1);
  EXPECT_FLOAT_EQ(fill.Size().x, 50) << "half of the first section, at once";
  slider->SetValue(5).RunSilent();
  RunFor(0.25f);
  EXPECT_NEAR(slider->SectionValue(0), 1.5f, 0.05f);
  EXPECT_EQ(slider->SectionValue(1), 2) << "the next section waits for the first to fill";
  RunFor(0.5f);
  EXPECT_EQ(slider->SectionValue(0), 2);
  EXPECT_NEAR(slider->SectionValue(1), 2.5f, 0.05f);
  RunFor(1.5f);
  EXPECT_EQ(slider->SectionValue(2), 5);
  EXPECT_FLOAT_EQ(fill.Size().x, 250);
  slider->SetData({2, 4, 6}, 7);
  EXPECT_FLOAT_EQ(fill.Size().x, 300) << "a count past the last checkpoint fills the bar";
}

// A step's rewards: coins and lives above, boosters below with a card pack after them, a pack never without a booster,
// and boosters alone larger, in one row while three or fewer and taking turns between two rows beyond that.
TEST_F(OfferPopupTest, AnEndlessCellLaysOutItsRewardsByKind) {
  using Shop::RewardBaseModel;
  using Type = Shop::PMPurchaseItemType;
  const auto coins = RewardBaseModel::Coins(100);
  const auto life = RewardBaseModel::InfiniteLife(std::chrono::minutes(30));
  const auto booster = RewardBaseModel::Boosters(BoosterType::Undo, 1);
  const auto pack = RewardBaseModel::CardPack({.packType = Shop::CardPackType::Classic});
  const struct {
    const char* name;
    Shop::RewardList rewards;
    std::vector<Type> top, bottom;
    // Of the views, against coins alone; two rows take a little less room each.
    float scale;
  } cases[] = {
      {"coins", {coins}, {Type::Coin}, {}, 1},
      {"coins and life", {life, coins}, {Type::Coin, Type::Mod}, {}, 1},
      {"pack without a booster", {coins, pack}, {Type::Coin}, {}, 1},
      {"coins, booster, pack", {pack, coins, booster}, {Type::Coin}, {Type::Booster, Type::Card}, 0.857f},
      {"coins, life, two boosters",
       {coins, booster, life, booster},
       {Type::Coin, Type::Mod},
       {Type::Booster, Type::Booster},
       0.857f},
      {"two boosters", {booster, booster}, {Type::Booster, Type::Booster}, {}, 1.5f},
      {"three boosters", {booster, booster, booster}, {Type::Booster, Type::Booster, Type::Booster}, {}, 1.25f},
      {"three boosters and a pack",
       {booster, pack, booster, booster},
       {Type::Booster, Type::Booster},
       {Type::Booster, Type::Card},
       1.029f},
      {"booster and pack", {booster, pack}, {Type::Booster, Type::Card}, {}, 1.5f},
      {"five boosters",
       std::vector(5, booster),
       {Type::Booster, Type::Booster, Type::Booster},
       {Type::Booster, Type::Booster},
       1.029f},
  };
  std::string views;
  for (int index = 0; index < 3; ++index) views += "<GenericReward active=\"false\"/>";
  std::string bottomViews = views + views;
  const auto view = ShowXml<EndlessOfferRewardView>(fmt::format(
      R"(<EndlessOfferRewardView size="560 230"><Node name="Top" stretch="both">{}</Node><Node name="Bottom" stretch="both">{}</Node></EndlessOfferRewardView>)",
      views, bottomViews));
  const auto shown = [&](const char* row) {
    std::vector<Type> types;
    std::vector<float> scales;
    for (const Ref<Node>& child : view->GetNode().Find(row)->Children()) {
      if (!child->IsActiveSelf()) continue;
      types.push_back(child->Get<Shop::GenericRewardView>().Reward().type);
      scales.push_back(child->Scale().x);
    }
    return std::pair(types, scales);
  };
  view->SetRewards({coins});
  const float plain = shown("Top").second.at(0);
  for (const auto& test : cases) {
    view->PrepareForReuse();
    view->SetRewards(test.rewards);
    const auto [top, topScales] = shown("Top");
    EXPECT_EQ(top, test.top) << test.name;
    EXPECT_EQ(shown("Bottom").first, test.bottom) << test.name;
    if (!topScales.empty()) EXPECT_NEAR(topScales[0] / plain, test.scale, 0.01f) << test.name;
    EXPECT_EQ(view->CardPackView() != nullptr,
              std::ranges::count(test.top, Type::Card) + std::ranges::count(test.bottom, Type::Card) > 0)
        << test.name;
  }
  view->PrepareForReuse();
  view->SetRewards({});
  EXPECT_TRUE(shown("Top").first.empty()) << "an empty list shows nothing after a reset";
}

}  // namespace
}  // namespace Kelvo::Lumora::Offers
