#include "app/player/i_life_countdown_service.h"
#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/player/time_model.h"
#include "app/popups/popup_controllers.h"
#include "app/queue_tasks/queue_contexts.h"
#include "app/shop/i_shop_controller.h"
#include "app/startup/game_config.h"
#include "meta/dormant/dormant_journey_cache_helper.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/main_scene/countdown_helper.h"
#include "meta/main_scene/header/game_header_controller.h"
#include "meta/main_scene/header/infinite_life_mod_controller.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using namespace std::chrono_literals;

// What the header listens to and opens.
struct Neighbours final : Object,
                          Player::ILifeCountdownService,
                          Shop::IShopController,
                          Popups::IGetLivesPopupController {
  int64_t GetRemaining() const override { return -1; }
  int64_t GetNow() const override { return 0; }
  void StartCountdownUpdate() override {}
  void MaxLifeIncreased() override {}
  void AdjustMaxLife() override {}
  Task<> ShowInternalFromMenu(std::function<void()>) override { return {}; }
  Task<> TryShowShop(Shop::ShopRequest request) override { return Open(EnumName(request.placement)); }
  Task<> ShowPopup(bool) override { return Open("GetLives"); }
  Task<> Open(std::string screen) {
    opened.push_back(std::move(screen));
    return {};
  }

  std::vector<std::string> opened;
};

class HeaderTest : public Testing::SceneTest {
 protected:
  HeaderTest() {
    game->Bind<Player::TimeModel>();
    game->Bind<Player::PlayerModel>();
    game->Bind<Player::MaxLifeProvider>();
    game->Bind<App::GameConfig>();
    game->Bind<Journey::JourneyMainModel>();
    game->Bind<Journey::DormantJourneyCacheHelper, Journey::IJourneyCacheHelper>();
    App::InstallActionQueue(*game);
    game->BindInstance<Player::ILifeCountdownService, Shop::IShopController, Popups::IGetLivesPopupController>(around);
    game->BindInstance<IGameHeaderView>(view);
    game->Bind<GameHeaderViewModel>();
    game->Bind<GameHeaderController>();
    game->Bind<InfiniteLifeModController, IInfiniteLifeController>();
    Me().Update({.coinToAdd = 100, .lifeToAdd = 5});
    game->Build();
    Step();
  }

  Player::PlayerModel& Me() { return game->Resolve<Player::PlayerModel>(); }
  GameHeaderController& Header() { return game->Resolve<GameHeaderController>(); }
  std::string Shown(std::string_view path) {
    const Node* node = host.FindVisible(path);
    return node ? node->Get<Text>().GetText() : "(hidden)";
  }

  Ref<Neighbours> around = game->Make<Neighbours>();
  Ref<GameHeaderView> view = Show<GameHeaderView>("GameHeader");
};

TEST_F(HeaderTest, CountsFromWhatItShowsAndSettlesOnThePlayer) {
  const Task<> counting = Header().UpdateCoin(2000, true);
  RunFor(0.2f);
  EXPECT_FALSE(counting.IsDone());
  Await(counting);
  EXPECT_EQ(Shown("Coins/Value"), "2,100");

  const Task<> cutShort = Header().UpdateCoin(50, true);
  Header().UpdateAll();
  EXPECT_TRUE(cutShort.IsDone());
  RunFor(1);
  EXPECT_EQ(Shown("Coins/Value"), "100");

  Await(Header().UpdateCoin(999'899, false));
  EXPECT_EQ(Shown("Coins/Value"), "999,999");
  Await(Header().UpdateCoin(1, false));
  EXPECT_EQ(Shown("Coins/Value"), "1M");
}

TEST_F(HeaderTest, TheLifeButtonSellsLivesOnlyWhenNoneAreLeft) {
  Tap("Lives");
  Me().Update({.lifeToAdd = -5});
  Tap("Lives");
  Header().SetInteraction(false);
  Tap("Coins");
  Header().SetInteraction(true);
  Tap("Coins");
  EXPECT_EQ(around->opened, (std::vector<std::string>{"HeaderLife", "GetLives", "HeaderCoin"}));
}

TEST_F(HeaderTest, PlusIconsGoASecondAfterLeavingTheTown) {
  IQueueController& queue = game->Resolve<IQueueController>();
  queue.SwitchContext("Game");
  RunFor(0.5f);
  queue.SwitchContext("Town");
  RunFor(2);
  EXPECT_TRUE(host.FindVisible("Coins/Plus"));
  EXPECT_FALSE(host.FindVisible("Lives/Plus")) << "lives are full";

  queue.SwitchContext("Game");
  RunFor(1.1f);
  EXPECT_FALSE(host.FindVisible("Coins/Plus"));
}

TEST_F(HeaderTest, InfiniteLivesThatEndWhileItIsHiddenGiveWayToTheCount) {
  Me().ExtendInfiniteLife(1h);
  game->Resolve<IInfiniteLifeController>().UpdateHeader();
  EXPECT_EQ(Shown("Lives/Countdown"), "01:00:00");
  EXPECT_EQ(Shown("Lives/Value"), "(hidden)");

  Await(Header().Hide(0.35f, 0));
  runtime.GetWallClock().Advance(2h);
  game->Resolve<Player::TimeModel>().UpdateTime();
  Await(Header().Show(0.35f, 0));
  EXPECT_EQ(Shown("Lives/Value"), "5");
  EXPECT_EQ(Shown("Lives/Countdown"), "Full");
}

TEST_F(HeaderTest, SlidesMayBeCutShortAndLeaveTheTargetsInPlace) {
  const HeaderElementView& coins = view->Element(HeaderViewType::Coin);
  const Vec2 target = coins.GetParticlePosition();
  const Task<> hiding = Header().Hide(0.35f, 0);
  RunFor(0.3f);
  EXPECT_NEAR(coins.GetParticlePosition().y, target.y, 0.01f);
  Await(Header().Show(0.35f, 0));
  EXPECT_TRUE(hiding.IsDone());
  EXPECT_TRUE(view->IsVisible());

  Await(Header().SwitchHeaderToHammer(true));
  EXPECT_EQ(Shown("Hammers/Value"), "0");
  EXPECT_EQ(Shown("Lives/Value"), "(hidden)");
  Await(Header().SwitchHeaderToHammer(false));
  EXPECT_EQ(Shown("Lives/Value"), "5");
}

TEST(CountdownHelperTest, ShowsHoursOnlyWhenThereAreAny) {
  EXPECT_EQ(CountdownHelper::GetRemaining(3599), "59:59");
  EXPECT_EQ(CountdownHelper::GetRemaining(3600), "01:00:00");
  EXPECT_EQ(CountdownHelper::GetRemaining(360'000), "100:00:00");
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
