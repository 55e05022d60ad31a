/*
 * Checks the journey's gold pass popup from its offer data to the purchase and the close. A tap on
 * the buy button goes through Purchases to Store, whose result event the test raises by hand or
 * lets fail at once. The popup reports each outcome to a callback that fills a list, and the
 * analytics side notes which pass was sold. The season has to be started before the popup is asked
 * for its data.
 */
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "app/shop/model/popup_offer_kinds.h"
#include "kit/store/i_purchase_service.h"
#include "meta/journey/controller/journey_gold_pass_popup_controller.h"
#include "meta/journey/i_journey_analytics.h"
#include "protocol/messages.h"
#include "tests/meta/journey/journey_season.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/meta/main_scene/header_test.h"
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Journey {
namespace {

using Testing::Season;

// A store whose answers the test gives; one that has not started answers inside the call, with a failure.
struct Store final : Object, Services::IPurchaseService {
  // Completes at once with no products, so the popup is tested without loaded store prices.
  Task<Products> Initialize(std::set<std::string>) override { return Completed(Products()); }
  bool IsInitialized() const override { return isStarted; }
  // A started store stays silent here, and the test raises the result later. One that has not
  // started raises it before this call returns, so the caller hears the failure while still inside
  // its own purchase step.
  void Purchase(const std::string& productId, std::int64_t) override {
    if (!isStarted)
      OnResult.Raise({.sku = productId, .failReason = Services::KelvoPurchaseFailureReason::InitializationFailed});
  }
  bool PurchaseInitiated() const override { return false; }

  bool isStarted = true;
};

// One object stands in for both the shop's controller and the analytics. Purchases pass straight
// to the store, and only the pass type of a successful sale is kept, as the other events play no
// part in these tests.
struct Purchases final : Object, Shop::IPMPurchaseController, IJourneyAnalytics {
  Task<bool> UpdatePurchaseItems() override { return Completed(true); }
  void SetEarnLocation(Analytics::EarnLocation, Shop::ShopPlacement) override {}
  void Purchase(Shop::ShopPlacement, const std::string& sku, std::int64_t) override { store->Purchase(sku); }

  void OpenEvent() override {}
  void StepWinEvent(int) override {}
  void PointEvent() override {}
  void GoldPassOpenEvent(std::string_view) override {}
  void GoldPassSuccessEvent(std::string_view, std::string_view passType, std::string_view, std::string_view) override {
    sold.emplace_back(passType);
  }
  void CollectEvent(int) override {}
  void CollectAllEvent(const std::vector<int>&) override {}
  void GoldChestWinEvent(std::int64_t) override {}
  void ShopOfferEvent(std::string_view) override {}

  Inject<Services::IPurchaseService> store{this};
  std::vector<std::string> sold;
};

class JourneyGoldPassTest : public MainScene::HeaderTest {
 protected:
  JourneyGoldPassTest() {
    Downloaded("JourneyEvent");
    game->Bind<Ui::ViewHierarchyManager>();
    game->BindInstance<Ui::IPopupCanvas>(Show<Ui::PopupCanvasView>("PopupCanvas"));
    game->Bind<Ui::PopupProvider, Ui::IPopupProvider>();
    game->Bind<MainScene::FakeDevice, Ui::IMainAudioController, INetworkChecker>();
    game->Bind<Store, Services::IPurchaseService>();
    game->Bind<Purchases, Shop::IPMPurchaseController, IJourneyAnalytics>();
    game->Bind<Shop::PMPurchaseModel>();
    game->Bind<Shop::PopupOfferKinds>();
    game->Bind<JourneyGoldPassPopupController>();
  }

  void SetUp() override {
    HeaderTest::SetUp();
    StartSeason(1);
    game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
    game->Resolve<IQueueController>().Start();
  }

  void StartSeason(int step) {
    const Season season(3600, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    Model().Update(season.event, season.config);
    const auto state = Season::State(step, 0);
    Model().UpdateUserState(&state);
  }

  JourneyMainModel& Model() { return game->Resolve<JourneyMainModel>(); }
  JourneyGoldPassPopupController& Controller() { return game->Resolve<JourneyGoldPassPopupController>(); }
  // The same instance serves as the store of Purchases, so changing isStarted or raising a result
  // here reaches the popup.
  Store& TheStore() { return game->Resolve<Store>(); }

  Task<> ShowPopup() {
    return Controller().TryToShowPopup("active_button", false, [this](bool isSuccess, JourneyTicket ticket) {
      heard.emplace_back(isSuccess, ticket);
    });
  }
  // Returns nothing because a fatal assertion can only be used in a void function. If it fails, it
  // leaves this helper but not the test that called it.
  void OpenAndBuyGold() {
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("JourneyGoldPassPopup/Gold/Buy") != nullptr; }, 5));
    RunFor(1);
    Tap("JourneyGoldPassPopup/Gold/Buy");
    Step(2);
  }

  std::vector<std::pair<bool, JourneyTicket>> heard;
};

TEST_F(JourneyGoldPassTest, TheUltimatePassesRoadShowsTheStepsThatItSkips) {
  struct Case {
    int step;
    std::vector<int> steps;
    int stepCount;
  };
  // The season has 16 steps and skips 5.
  for (const Case& each : {Case{1, {1, 3, 6}, 5}, Case{5, {4, 6, 9}, 5}, Case{15, {14, 15}, 1}, Case{16, {0}, 5}}) {
    StartSeason(each.step);
    const JourneyGoldPassPopupData data = Controller().GetPopupData();
    EXPECT_EQ(data.steps, each.steps) << "at step " << each.step;
    EXPECT_EQ(data.stepCount, each.stepCount) << "at step " << each.step;
  }
}

TEST_F(JourneyGoldPassTest, TheUltimatePassCountsASingleStepInTheSingular) {
  for (const auto& [step, text] : {std::pair{15, "The gold pass, and 1 step ahead at once!"},
                                   std::pair{1, "The gold pass, and 5 steps ahead at once!"}}) {
    StartSeason(step);
    // Runs without being awaited, since the popup stays open until the tap on Close below.
    ShowPopup().RunSilent();
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("JourneyGoldPassPopup/Ultimate/SkipInfo") != nullptr; }, 5));
    EXPECT_EQ(host.FindVisible("JourneyGoldPassPopup/Ultimate/SkipInfo")->Get<Text>().GetText(), text)
        << "at step " << step;
    RunFor(1);
    Tap("JourneyGoldPassPopup/Close");
    // The popup must be gone before the next round, or the search would find the old one with the
    // text of step 15.
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("JourneyGoldPassPopup") == nullptr; }, 5));
  }
}

TEST_F(JourneyGoldPassTest, AStoreThatFailsWithinThePurchaseTakesTheSpinnerAwayAndLetsThePopupClose) {
  // Set before the purchase, so that the failure arrives during the tap itself. A spinner put up
  // only after the purchase call would then have no later result to remove it.
  TheStore().isStarted = false;
  const Task<> show = ShowPopup();
  OpenAndBuyGold();
  EXPECT_EQ(host.FindVisible("JourneyGoldPassPopup/Loading"), nullptr);
  EXPECT_EQ(heard, (std::vector<std::pair<bool, JourneyTicket>>{{false, JourneyTicket::None}}));
  Tap("JourneyGoldPassPopup/Close");
  Await(show);
  // The list holds the failed purchase first and the close second.
  EXPECT_EQ(heard.size(), 2u) << "the close was not heard";
}

TEST_F(JourneyGoldPassTest, AnotherProductsResultIsNotThePasses) {
  const Task<> show = ShowPopup();
  OpenAndBuyGold();
  // This result is a success too, so only its product id tells it from the pass. The popup must
  // keep waiting with its spinner on.
  TheStore().OnResult.Raise({.isSuccess = true, .isRetry = true, .sku = "coins_pm"});
  Step(2);
  EXPECT_TRUE(heard.empty()) << "an earlier purchase passed for the pass";
  EXPECT_NE(host.FindVisible("JourneyGoldPassPopup/Loading"), nullptr);

  // The matching id ends the wait: the show task finishes without a tap on Close, and the callback
  // is heard exactly once.
  TheStore().OnResult.Raise({.isSuccess = true, .sku = "gold"});
  Await(show);
  EXPECT_EQ(heard, (std::vector<std::pair<bool, JourneyTicket>>{{true, JourneyTicket::Gold}}));
  EXPECT_EQ(game->Resolve<Purchases>().sold, std::vector<std::string>{"gold"});
}

}  // namespace
}  // namespace Kelvo::Lumora::Journey
