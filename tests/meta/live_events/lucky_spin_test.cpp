/*
 * Checks the lucky spin's model, the arithmetic of its wheel and the label of its timed rewards.
 * The fixture builds responses of stages, each with a cost, a number of spins and the pieces they
 * win; the model unrolls them into one entry per spin, and the current spin count picks the entry
 * that gives cost and reward. The wheel's tests call static functions and need no fixture.
 */
#include "kit/time/time_model.h"
#include "meta/live_events/lucky_spin/luck_spin_view.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "meta/live_events/lucky_spin/lucky_spin_wheel_animation_provider.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

using namespace std::chrono_literals;

class LuckySpinModelTest : public Testing::RuntimeTest {
 protected:
  LuckySpinModelTest() {
    scope.Bind<Player::TimeModel>();
    scope.Bind<LuckySpinModel>();
    scope.Build();
  }

  // The eight rewards are 10 to 80 coins in steps of 10, so piece n pays 10 * (n + 1): piece 4
  // pays 50 and piece 7 pays 80. The tests tell by the amount which piece was won.
  static std::unique_ptr<Wire::LuckySpinConfigT> Stage(int spins, Wire::CostT cost, std::vector<int> results) {
    auto stage = std::make_unique<Wire::LuckySpinConfigT>();
    stage->spin_limit = spins;
    stage->cost = std::make_unique<Wire::CostT>(std::move(cost));
    for (int coins = 10; coins <= 80; coins += 10) {
      auto item = std::make_unique<Wire::ItemT>();
      item->type = Wire::ItemType::COIN;
      item->data.Set(Wire::CoinT{.amount = coins});
      stage->rewards.push_back(std::move(item));
    }
    stage->results = std::move(results);
    return stage;
  }
  static Wire::CostT Ads() {
    Wire::CostT cost;
    cost.cost_type = Wire::CostType::AD;
    cost.cost_data.Set(Wire::AdCostT{.required_ad_watch_count = 1});
    return cost;
  }
  static Wire::CostT Coins(int64_t amount) {
    Wire::ItemCostT price;
    price.item = std::make_unique<Wire::ItemT>();
    price.item->type = Wire::ItemType::COIN;
    price.item->data.Set(Wire::CoinT{.amount = amount});
    Wire::CostT cost;
    cost.cost_type = Wire::CostType::ITEM;
    cost.cost_data.Set(std::move(price));
    return cost;
  }
  // An ad for one spin that wins piece 4, then two at 100 coins that win pieces 0 and 7.
  static Wire::LuckySpinStateResponseT Response(int spins) {
    Wire::LuckySpinStateResponseT response;
    response.eligible = true;
    response.event_id = 5;
    response.spins = spins;
    response.remaining_seconds = 3600;
    response.stages.push_back(Stage(1, Ads(), {4}));
    response.stages.push_back(Stage(2, Coins(100), {0, 7}));
    return response;
  }

  LuckySpinModel& Model() { return scope.Resolve<LuckySpinModel>(); }
};

TEST_F(LuckySpinModelTest, StagesUnrollIntoOneEntryPerSpinAndTheStoredCountWins) {
  EXPECT_TRUE(Model().CostAvailable()) << "the empty entry of no event";
  EXPECT_FALSE(Model().IsEventActive());

  const auto response = Response(1);
  // The response counts 1 spin and the stored count is 2, so 2 is kept and a sync is asked for.
  // Entry 2, counted from 0, is the second spin of the second stage: it costs coins, begins no new
  // step and wins piece 7.
  Model().Update(&response, 2);
  EXPECT_EQ(Model().totalSpinCount, 3);
  EXPECT_EQ(Model().currentSpinCount, 2);
  EXPECT_TRUE(Model().shouldSyncAfterResponse);
  EXPECT_FALSE(Model().currentConfig.newStep);
  EXPECT_EQ(Model().currentConfig.cost->type, Shop::CostType::Coin);
  EXPECT_EQ(Model().WonReward().amount, 80);
  EXPECT_TRUE(Model().IsEventActive());

  // The count reaches the total of 3, where no entry exists, so the model must hold on to the last
  // one rather than read past the end.
  Model().SpinCompleted();
  EXPECT_FALSE(Model().IsEventActive()) << "no spin is left";
  EXPECT_EQ(Model().WonReward().amount, 80) << "the last entry stays current";
}

TEST_F(LuckySpinModelTest, TheEventEndsThreeSecondsBeforeItsEnd) {
  const auto response = Response(0);
  Model().Update(&response, 0);
  EXPECT_EQ(Model().WonReward().amount, 50);
  // Exactly three seconds left already counts as over; one millisecond more makes the event active
  // again.
  Model().endDate = scope.Resolve<Player::TimeModel>().Now() + 3s;
  EXPECT_FALSE(Model().IsEventActive());
  Model().endDate += 1ms;
  EXPECT_TRUE(Model().IsEventActive());
}

TEST_F(LuckySpinModelTest, AMalformedResponseIsRefusedWholeAndAnEmptyOneKeepsTheSpins) {
  const auto good = Response(0);
  Model().Update(&good, 0);
  // With eight pieces, 8 is one past the last and -1 is before the first; the empty list lacks the
  // result of the stage's one spin.
  for (const std::vector<int>& results : {std::vector<int>{8}, std::vector<int>{-1}, std::vector<int>{}}) {
    auto bad = Response(0);
    bad.stages.front()->results = results;
    Model().Update(&bad, 0);
    EXPECT_FALSE(Model().IsEventActive());
    EXPECT_EQ(Model().totalSpinCount, 3) << "the entries before stay";
  }
  // This response has no stages, yet its count of 2 is taken over the stored 1.
  Wire::LuckySpinStateResponseT empty;
  empty.spins = 2;
  Model().Update(&empty, 1);
  EXPECT_EQ(Model().currentSpinCount, 2);
  EXPECT_FALSE(Model().IsEventActive());
}

TEST(LuckSpinWheel, TheTurnEndsOnTheDrawnPieceWhereverTheWheelStands) {
  // Piece 4 of 8 lies at 180 degrees; less the offset of -2 that is 182, reached backwards as
  // -178. Piece 0 with offset 3 takes a whole turn more, -363 rather than -3.
  EXPECT_FLOAT_EQ(LuckySpinWheelAnimationProvider::SpinDelta(0, 8, 0, 0, 3), -363);
  EXPECT_FLOAT_EQ(LuckySpinWheelAnimationProvider::SpinDelta(4, 8, 0, 0, -2), -178);
  for (const float start : {0.f, 17.f, -400.f, 1234.5f}) {
    for (int result = 0; result < 7; ++result) {
      const float end = start + LuckySpinWheelAnimationProvider::SpinDelta(result, 7, start, 3, 5);
      // The remainder keeps the sign of its operand, hence the second one after adding 360. Seven
      // pieces are 51 whole degrees apart, and piece 0 ends at -5, which reads as 355.
      EXPECT_NEAR(std::fmod(std::fmod(end, 360.f) + 360.f, 360.f), 51 * result - 5 + (result == 0 ? 360 : 0), 0.01f)
          << start << " " << result;
      // The wheel turns backwards, and by more than the three full turns asked for.
      EXPECT_LT(end - start, -3 * 360.f);
    }
  }
}

TEST(LuckSpinWheel, InfiniteLifeShowsHoursOrWholeMinutes) {
  // Hours begin at exactly 60 minutes and may have a fraction; below that, seconds are cut off, so
  // 30 minutes and 59 seconds read as 30.
  EXPECT_EQ(LuckSpinPieceView::GetDurationFormat(59min), "59\nmin");
  EXPECT_EQ(LuckSpinPieceView::GetDurationFormat(60min), "1h");
  EXPECT_EQ(LuckSpinPieceView::GetDurationFormat(90min), "1.5h");
  EXPECT_EQ(LuckSpinPieceView::GetDurationFormat(30min + 59s), "30\nmin");
}

}  // namespace
}  // namespace Kelvo::Lumora::LiveEvents
