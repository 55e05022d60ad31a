#include "analytics/firebase_recommended_analytics.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "app/services/analytics/i_apps_flyer_service.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "app/shop/i_shop_controller.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/queue/queue_priority_resolver.h"
#include "kit/popups/queue_contexts.h"
#include "meta/car_race/car_race_scene_tasks.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/controller/car_race_retry_controller.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_commands.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/town/model/town_model.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/protocol/command_test.h"
#include "ui/panels/i_swipe_manager.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/panel_settings.h"
#include "ui/panels/scene_loader.h"
#include "ui/panels/scene_manager.h"
#include "ui/popups/popup_provider.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// What the retry's offer stands on, but the race itself: no popup can be had, nothing is sold, and what is reported is
// only kept.
struct Surroundings final : Object,
                            Ui::IPopupProvider,
                            Ui::ISwipeManager,
                            Shop::IShopController,
                            MainScene::QuietHeader,
                            Services::IAppsFlyerService,
                            Services::IFirebaseController,
                            Cards::ICardCollectionAnalytics,
                            IQueuePriorityMapping {
  // Completes at once with a null popup rather than failing or waiting, which is how the first
  // test gets an offer that cannot be shown.
  Task<Ref<Ui::IPopup>> Create(std::string, CancellationToken) override { return Completed(Ref<Ui::IPopup>()); }
  bool IsCached(std::string_view) const override { return false; }
  Task<bool> Cache(std::string) override { return Completed(false); }
  void SetSensitivity(Ui::SwipeSensitivity) override {}
  void EnableInput(bool) override {}
  Task<> ShowInternalFromMenu(std::function<void()>) override { return {}; }
  Task<> TryShowShop(Shop::ShopRequest) override { return {}; }
  void LogEvent(const std::string&, const Platform::Parameters&) override {}
  void LogPurchaseSuccess(const Services::PurchaseItem&, const Services::PurchaseResult&) override {}
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  // Of the two LogEvent overloads this one keeps its arguments, and the other drops them. They
  // differ only in taking values or references, so a direct call with a string and parameters
  // would be ambiguous; calls have to come through one of the interfaces.
  void LogEvent(std::string name, Platform::Parameters parameters) override {
    reported.emplace_back(std::move(name), std::move(parameters));
  }
  void RecordException(std::string) override {}
  void LogEventCollectionOpen(std::string_view) override {}
  void LogEventInfoOpen() override {}
  void LogEventPageOpen(const Cards::CardBookModel&) override {}
  void LogEventTradeCornerOpen() override {}
  void LogEventGiftBoxOpen(int, int64_t, bool, const Shop::RewardList&) override {}
  // Keeps the size of the whole list, not the number of packs in it: five rewards with one pack
  // among them are recorded as 5.
  void LogPossibleCardPackWin(const Shop::RewardList& rewards, std::string_view location) override {
    packWins.emplace_back(rewards.size(), std::string(location));
  }
  void LogSetComplete(const std::vector<Cards::SetCompleteModel>&) override {}
  std::vector<QueueItemType> Items() const override { return {}; }

  // Each event's name with its value and location, where it has them.
  std::vector<std::string> Reported() const {
    std::vector<std::string> lines;
    for (const auto& [name, parameters] : reported) {
      std::string line = name;
      for (const Platform::Parameter& parameter : parameters) {
        // Other parameters are left out so that expected lines stay short. Those kept appear in
        // the order in which they were reported, so an event with location "car_race" and then
        // value 300 ends in " location=car_race value=300".
        if (parameter.name != "value" && parameter.name != "location") continue;
        line += " " + parameter.name + "=" +
                std::visit(
                    [](const auto& value) -> std::string {
                      using T = std::decay_t<decltype(value)>;
                      // The lambda is compiled once for each type that the parameter can hold, and
                      // if constexpr discards the branches that do not fit, such as returning a
                      // number as a string.
                      if constexpr (std::is_same_v<T, std::string>)
                        return value;
                      else if constexpr (std::is_same_v<T, std::nullptr_t>)
                        return "null";
                      else
                        return fmt::format("{0}", value);
                    },
                    parameter.value);
      }
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<std::pair<std::string, Platform::Parameters>> reported;
  // The count of rewards and the location of each look for a card pack among them.
  std::vector<std::pair<size_t, std::string>> packWins;
};

class CarRaceRetryTest : public Network::CommandTest {
 protected:
  CarRaceRetryTest() {
    scope.BindInstance<Ui::IPopupProvider, Ui::ISwipeManager, Shop::IShopController, MainScene::IGameHeaderController,
                       Services::IAppsFlyerService, Services::IFirebaseController, Cards::ICardCollectionAnalytics>(
        surroundings);
    scope.BindInstance<INetworkChecker>(device);
    // No scene is drawn: the town is the strip's one panel, which is on the screen.
    scope.Bind<Ui::PanelSettings>(Ui::PanelSettings::Table{.panels = {"Town"}});
    scope.Bind<Ui::SceneLoader>();
    scope.Bind<Ui::PanelManager>();
    scope.Bind<PictureGate>();
    scope.Bind<Ui::SceneManager>();
    App::InstallActionQueue(scope);
    scope.BindInstance<IQueuePriorityMapping>(surroundings);
    scope.Bind<Town::TownModel>();
    scope.Bind<Analytics::FirebaseRecommendedAnalytics>();
    scope.Bind<CarRaceEventModel>();
    scope.Bind<CarRaceRewardModel>();
    scope.Bind<CarRaceCacheHelper, ICarRaceCacheHelper>();
    scope.Bind<CarRaceAnalytics>();
    scope.Bind<CarRaceClaimAndExitCommand>();
    scope.Bind<CarRaceClaimAndExitTask>();
    scope.Bind<CloseCarRaceSceneTask>();
    scope.Bind<CarRaceRetryController>();
  }

  // Made by member initializers, which run before the constructor's body, so both objects exist by
  // the time the body binds them. Keeping the reference lets a test read the records afterwards.
  Ref<Surroundings> surroundings = scope.Make<Surroundings>();
  Ref<MainScene::FakeDevice> device = scope.Make<MainScene::FakeDevice>();
};

TEST_F(CarRaceRetryTest, AnOfferThatCannotBeShownLeavesTheRaceAsOffline) {
  auto& queue = Get<IQueueController>();
  // Puts the queue in the race's context first, so that finding it in the town's afterwards shows
  // that ShowPopup itself led out of the race.
  queue.SwitchContext(App::QueueContexts::CarRace);
  Answer(Get<CarRaceRetryController>().ShowPopup());
  EXPECT_EQ(queue.CurrentContextType(), App::QueueContexts::Town) << "the race would be left with no way out";
  EXPECT_TRUE(server.Requests("/car-race-exit").empty()) << "the race stays lost for the next showing";
}

// Only a claim with rewards is a win; of its coins and stars only the first of each is reported as earned at the race.
TEST_F(CarRaceRetryTest, AClaimReportsTheWinWithTheFirstCoinsAndStarsEarnedAndLooksForCardPacks) {
  // The result is not used: asking for the analytics is what brings it into being, so that it is
  // there to hear the signals. Nothing else in this test asks for it, and without it the checks
  // for an empty record would prove nothing.
  Get<CarRaceAnalytics>();
  auto& signals = Get<SignalBus>();
  signals.Fire(CarRaceClaimExitSignal{});
  EXPECT_TRUE(surroundings->reported.empty()) << "a lost race's exit";
  EXPECT_TRUE(surroundings->packWins.empty());

  using Shop::RewardBaseModel;
  // The signal carries no rewards, so they must be in the model before it is fired. The amounts
  // are chosen to tell the rules apart: the first coins give 300 where a sum would give 350, and
  // the first stars give 2 where a sum would give 9.
  Get<CarRaceRewardModel>().rewards = {RewardBaseModel::Coins(300), RewardBaseModel::Stars(2),
                                       RewardBaseModel::Coins(50), RewardBaseModel::Stars(7),
                                       RewardBaseModel::CardPack({})};
  signals.Fire(CarRaceClaimExitSignal{});
  EXPECT_EQ(surroundings->Reported(),
            (std::vector<std::string>{"cr_win", "earn_virtual_currency location=car_race value=300",
                                      "earn_star_currency location=car_race value=2"}));
  // A single entry: the list is handed over once as a whole, not once for each reward, and the
  // earlier signal without rewards added nothing.
  EXPECT_EQ(surroundings->packWins, (std::vector<std::pair<size_t, std::string>>{{5, "car_race"}}));
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
