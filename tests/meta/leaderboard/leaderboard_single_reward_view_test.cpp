/*
 * Shows the single reward view in a test scene and checks which picture and amount it displays for
 * each kind of reward, and how it animates once collected. Shown finds the active picture by
 * looking through the view's named children, and both tests read the result through it. The
 * animations are tasks that move on as the test runs time forward, so each check depends on how
 * long has been run before it.
 */
#include "meta/leaderboard/view/leaderboard_single_reward_view.h"

#include <gtest/gtest.h>

#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

using Shop::RewardBaseModel;

class LeaderboardSingleRewardViewTest : public Testing::SceneTest {
 protected:
  LeaderboardSingleRewardViewTest() { game->Build(); }

  // The one picture on show, or none.
  static const LeaderboardRewardItem* Shown(const LeaderboardSingleRewardView& view) {
    // Goes through every name even after a hit, so that a second active picture is reported as a
    // failure. Each name must exist in the view, because the node is used without a null check.
    const LeaderboardRewardItem* shown = nullptr;
    for (const char* name : {"Coin", "Mod", "Undo", "Shuffle", "MagicWand", "TileReturn", "ExtraSlot"}) {
      const Node* item = view.GetNode().Find(name);
      if (!item->IsActiveSelf()) continue;
      EXPECT_EQ(shown, nullptr) << "a second picture shows: " << name;
      shown = item->TryGet<LeaderboardRewardItem>();
    }
    return shown;
  }
};

// Each kind shows its own picture with its amount; boosters are abbreviated past 999, kinds that a leaderboard row
// never pays show nothing, and reuse hides what another kind left.
TEST_F(LeaderboardSingleRewardViewTest, ShowsOnePictureForTheRewardsKind) {
  // A null item stands for a reward that must show no picture, and its amount is then not read.
  struct Case {
    RewardBaseModel reward;
    const char* item;
    const char* amount;
  };
  // The same 1500 is written out for coins but becomes x1.5K for a booster. A booster of type None
  // falls back to the Undo picture, and endless life shows its time in hours.
  const std::vector<Case> cases{
      {RewardBaseModel::Coins(1500), "Coin", "1500"},
      {RewardBaseModel::Boosters(BoosterType::Shuffle, 5), "Shuffle", "x5"},
      {RewardBaseModel::Boosters(BoosterType::MagicWand, 1500), "MagicWand", "x1.5K"},
      {RewardBaseModel::Boosters(BoosterType::TileReturn, 2), "TileReturn", "x2"},
      {RewardBaseModel::Boosters(BoosterType::ExtraSlot, 1), "ExtraSlot", "x1"},
      {RewardBaseModel::Boosters(BoosterType::None, 3), "Undo", "x3"},
      {RewardBaseModel::InfiniteLife(std::chrono::hours(2)), "Mod", "2h"},
      {RewardBaseModel::Stars(4), nullptr, nullptr},
      {RewardBaseModel::Lives(4), nullptr, nullptr},
  };
  for (const Case& test : cases) {
    const auto view = Show<LeaderboardSingleRewardView>("LeaderboardSingleReward");
    view->SetData(test.reward);
    const LeaderboardRewardItem* shown = Shown(*view);
    if (!test.item) {
      EXPECT_EQ(shown, nullptr) << test.reward.ToString();
    } else {
      ASSERT_NE(shown, nullptr) << test.reward.ToString();
      EXPECT_EQ(shown->GetNode().Name(), test.item);
      EXPECT_EQ(shown->Amount().GetText(), test.amount);
    }
    // The view is filled a second time with coins, after each kind, so a picture left active by
    // the first reward would be caught by Shown as a second one.
    view->PrepareForReuse();
    view->SetReward(RewardBaseModel::Coins(10));
    EXPECT_EQ(Shown(*view)->GetNode().Name(), "Coin") << "after " << test.reward.ToString();
    // The view is destroyed and a step run before the loop shows the next one.
    view->GetNode().Destroy();
    Step();
  }
}

// Collected: the picture dims to half, or to nothing, the amount fades out, and the picture dips and comes back to
// its size; the scale-out ends at nothing.
TEST_F(LeaderboardSingleRewardViewTest, FadesAsCollectedAndScalesOut) {
  for (const bool fully : {false, true}) {
    const auto view = Show<LeaderboardSingleRewardView>("LeaderboardSingleReward");
    view->SetReward(RewardBaseModel::Boosters(BoosterType::Undo, 2));
    // The item belongs to the view, so this reference is valid until the view is destroyed at the
    // end of the round.
    const LeaderboardRewardItem& item = *Shown(*view);
    const Task<> fade = view->PurchaseSuccessAnim(fully);
    // The dip is read at the end of the fade, before the picture has grown back. The extra 0.1
    // seconds of the next run leave a margin for the task to finish.
    RunFor(LeaderboardSingleRewardView::FadeSeconds);
    EXPECT_LT(item.Icon().GetNode().Scale().x, 0.85f) << "the picture dips";
    RunFor(LeaderboardSingleRewardView::SettleSeconds + 0.1f);
    EXPECT_TRUE(fade.IsDone());
    // The flag affects the picture alone: its alpha ends at 0 or at the half-faded value, while
    // the amount ends at 0 in both rounds.
    EXPECT_FLOAT_EQ(item.Icon().Alpha(), fully ? 0 : LeaderboardSingleRewardView::HalfFadedAlpha);
    EXPECT_FLOAT_EQ(item.Amount().Alpha(), 0);
    EXPECT_NEAR(item.Icon().GetNode().Scale().x, 1, 0.01f);

    // Started after the first animation is done, and it scales the whole view, where the dip
    // scaled just the icon.
    const Task<> out = view->ScaleOut();
    RunFor(0.45f);
    EXPECT_TRUE(out.IsDone());
    EXPECT_FLOAT_EQ(view->GetNode().Scale().x, 0);
    view->GetNode().Destroy();
    Step();
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Leaderboard
