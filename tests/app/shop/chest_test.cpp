/*
 * Plays chest openings in a test scene and checks when the rewards leave the chest, in what order
 * and how many. The bound controller and player do the work, while a recorder stands in for the
 * particle flights that would carry rewards to the header. An opening runs up to a prompt, waits
 * there for a tap, and then sends its rewards off. The last test shows the chest view alone, for
 * its skins and its taps.
 */
#include "app/shop/chests/chest_animation_controller.h"
#include "app/shop/view/chest_reward_skin_view.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/popups/popup_canvas_view.h"

namespace Kelvo::Lumora::Shop {
namespace {

using Reward = RewardBaseModel;

struct RecordedClaims final : Object, MainScene::IRewardClaimController {
  Task<> PlayParticleAnimation(MainScene::RewardAnimationParams params) override {
    // The flight is noted before the delay, so a test can count it from the moment it is asked
    // for, while the caller still waits as it would for particles.
    flights.push_back(params);
    co_await Delay(1.5f);
  }

  std::vector<MainScene::RewardAnimationParams> flights;
};

class ChestTest : public Testing::SceneTest {
 protected:
  ChestTest() {
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<RecordedClaims, MainScene::IRewardClaimController>();
    // The canvas exists before Build, because it is bound as a finished instance and not made by
    // the scope.
    game->BindInstance<Ui::IPopupCanvas>(Show<Ui::PopupCanvasView>("PopupCanvas"));
    game->Bind<ChestAnimationPlayer, IChestAnimationPlayer>(layer);
    game->Bind<ChestAnimationController, IChestAnimationController>();
    game->Build();
  }

  Task<> Open(ChestAnimationData data) { return game->Resolve<IChestAnimationController>().Play(data, 100, false); }
  const auto& Flights() { return game->Resolve<RecordedClaims>().flights; }
  void Claim(const Task<>& opening) {
    // Four seconds bring the opening to its prompt, and the tap answers it. One more frame after
    // the end, nothing of the chest may be left on the layer.
    host.RunFor(4);
    host.Tap({0, 0});
    Await(opening, 5);
    host.Step();
    EXPECT_TRUE(layer->Children().empty());
  }

  Ref<Node> layer = Show("ChestLayer");
};

TEST_F(ChestTest, RewardsLeaveTheirSlotsOnlyAfterThePrompt) {
  int claims = 0;
  const Task<> opening = Open({.type = ChestType::Red,
                               .rewards = {Reward::CardPack({}), Reward::Coins(50)},
                               .spawnPos = {400, 700},
                               .onClaim = [&] { ++claims; }});
  host.RunFor(1.5f);
  // This tap comes before the prompt and must not count as the claim: three seconds later the lid
  // is open and onClaim has still not run.
  host.Tap({0, 0});
  host.RunFor(3);
  EXPECT_EQ(claims, 0);
  ASSERT_TRUE(host.FindVisible("OpenLid"));
  // The chest started at x 400 and has moved to the middle.
  EXPECT_NEAR(host.FindVisible("Chest")->WorldPosition().x, 0, 1);

  Claim(opening);
  EXPECT_EQ(claims, 1);
  ASSERT_EQ(Flights().size(), 2u);
  // The card pack was listed first, yet the coins fly first, at delay 0, and the pack follows at
  // delay 1.
  EXPECT_EQ(Flights()[0].reward.type, PMPurchaseItemType::Coin);
  EXPECT_FLOAT_EQ(Flights()[0].spawnPoint.x, -210);
  EXPECT_EQ(Flights()[0].speed, 1.5f);
  EXPECT_EQ(Flights()[0].delay, 0);
  EXPECT_EQ(Flights()[1].delay, 1);
  EXPECT_FALSE(Flights()[1].setToModelValues);
}

TEST_F(ChestTest, OddChestsFromTheServerStillPayOut) {
  // Eleven rewards are more than the chest has slots for, and each must still get its flight.
  const RewardList moreThanTheSlots(11, Reward::Coins(5));
  const std::optional<RemoteChestSettings> cases[] = {std::nullopt, RemoteChestSettings{.customChestSkin = "chest_3-1"},
                                                      RemoteChestSettings{"NoSuchChest", "Gold"}};
  for (const auto& settings : cases) {
    // The recorder keeps flights from the earlier cases, so each case is measured by the
    // difference.
    const size_t before = Flights().size();
    Claim(Open({.type = ChestType::Remote, .rewards = moreThanTheSlots, .remoteChestSettings = settings}));
    EXPECT_EQ(Flights().size() - before, moreThanTheSlots.size());
  }
}

TEST_F(ChestTest, EndsWithoutFlightsWhenNoneAreWanted) {
  // The prompt and the tap are the same as with particles. Only the flights are skipped.
  Claim(Open({.type = ChestType::Gold, .rewards = {Reward::Coins(5)}, .playParticles = false}));
  EXPECT_TRUE(Flights().empty());
}

TEST_F(ChestTest, AShutChestHasEverySkinAndReportsTaps) {
  const auto view = Show<ChestRewardSkinView>("ChestRewardSkin");
  const Animator& figure = view->GetNode().Find("Chest")->Get<Animator>();
  for (const std::string_view skin : ChestSkinType::AllChests) EXPECT_TRUE(figure.HasSkin(skin)) << skin;

  std::optional<Vec2> tapped;
  view->GetNode().SetWorldPosition({100, 200});
  view->ChestClicked.Subscribe(view.Get(), [&](Vec2 position) { tapped = position; });
  host.Tap({110, 210});
  // The view reports its own position, (100, 200), and not the point of the tap, (110, 210).
  EXPECT_EQ(tapped, Vec2(100, 200));
}

}  // namespace
}  // namespace Kelvo::Lumora::Shop
