/*
 * Checks how the leaderboard model turns a ranking from the server into rows, places, rewards and
 * the player's own entry, and how it keeps the week's end and state. The rows are built by hand
 * and passed to Update, while StateUpdate takes the remaining seconds and the state. Subscribed
 * counters show how often each signal fires. The last tests push ranks and durations to the edge
 * of 64 bits.
 */
#include "meta/leaderboard/model/leaderboard_model.h"

#include "kit/time/time_model.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

using namespace LeaderboardEnums;

class LeaderboardModelTest : public Testing::RuntimeTest {
 protected:
  // The reward object exists when a chest or items are asked for and stays null otherwise. The
  // score falls as the rank grows, and 1000 - rank stays in range even for the largest 64-bit
  // rank.
  static std::unique_ptr<Wire::LeaderboardRankingT> Row(std::int64_t id, std::int64_t rank, bool chest, bool items) {
    auto row = std::make_unique<Wire::LeaderboardRankingT>();
    row->rank = rank;
    row->score = 1000 - rank;
    row->profile = std::make_unique<Wire::UserProfileSlimT>();
    row->profile->user_id = id;
    row->profile->name = "Hazel";
    row->profile->avatar =
        std::make_unique<Wire::UserAvatarT>(Wire::UserAvatarT{.avatar_id = 4, .avatar_bundle_id = 1});
    if (chest || items) row->reward = std::make_unique<Wire::LeaderboardRewardT>();
    if (items) {
      auto coins = std::make_unique<Wire::ItemT>();
      coins->type = Wire::ItemType::COIN;
      coins->data.Set(Wire::CoinT{.amount = 50});
      row->reward->rewards.push_back(std::move(coins));
    }
    if (chest) {
      row->reward->chest = std::make_unique<Wire::RemoteChestT>();
      row->reward->chest->skin = "chest_1-5";
    }
    return row;
  }

  // Must be declared before model, because members are initialized in order of declaration and
  // Built uses this scope.
  std::shared_ptr<Scope> main = scope.CreateChild("Main");
  LeaderboardModel& model = Built().Resolve<LeaderboardModel>();

 private:
  Scope& Built() {
    main->Bind<Player::TimeModel>();
    main->Bind<LeaderboardModel>();
    main->Build();
    return *main;
  }
};

TEST_F(LeaderboardModelTest, ABoardKeepsItsRowsAndThePlayersOwn) {
  Wire::LeaderboardT table;
  table.ranking.push_back(Row(-3, 0, true, true));
  table.ranking.push_back(Row(42, 1, false, true));
  // An index into the ranking, not a user id: it picks the row of user 42.
  table.player_index = 1;
  int fetched = 0;
  model.LeaderboardModelFetched.Subscribe(probe.Get(), [&] { ++fetched; });
  // The avatar differs from the 4 and 1 that Row writes, so the check below can tell which of the
  // two was used.
  const LeaderboardPlayerInfo me{.avatarId = 7, .bundleId = 2, .name = "Me"};
  model.Update(table, LeaderboardType::Weekly, me);
  EXPECT_EQ(fetched, 1);
  EXPECT_EQ(model.currentSubModel, &model.weeklyModel);
  const LeaderboardUserData& first = model.weeklyModel.userDataList.at(0);
  EXPECT_EQ(first.order, 1) << "ranks count from 0, places from 1";
  EXPECT_EQ(first.rewardModel.chest.skin, "chest_1-5");
  EXPECT_FALSE(first.rewardModel.rewards) << "a chest and items: only the chest";
  EXPECT_TRUE(model.weeklyModel.IsPlayerMemberOfLeaderboard());
  EXPECT_EQ(model.weeklyModel.player.avatarId, 7) << "the player's own look";
  EXPECT_TRUE(model.weeklyModel.player.HasReward());

  // A negative index means that the player is not on the board. The update still counts as a
  // fetch, the second one, while the None board after it adds none.
  table.player_index = -1;
  model.Update(table, LeaderboardType::Weekly, me);
  EXPECT_FALSE(model.weeklyModel.IsPlayerMemberOfLeaderboard());
  EXPECT_EQ(model.weeklyModel.player.id, 42) << "kept from before";
  model.Update(table, LeaderboardType::None, me);
  EXPECT_EQ(fetched, 2) << "a board of no type changes nothing";
  // An id that is not found gives an entry with id 0.
  EXPECT_EQ(model.FindUserWithId(99, model.globalModel).id, 0);
  // As the scene closes.
  model.ClearAll();
  // Capacity is checked, not size, since clearing a vector empties it but keeps its memory.
  EXPECT_EQ(model.weeklyModel.userDataList.capacity(), 0u) << "the rows of a closed scene are still held";
  EXPECT_EQ(model.weeklyModel.player.id, 42) << "the player's own row stays";
}

TEST_F(LeaderboardModelTest, TheWeeksStateSaysWhatWaits) {
  int updates = 0;
  int ends = 0;
  model.OnStateUpdated.Subscribe(probe.Get(), [&] { ++updates; });
  model.weeklyModel.EndDateUpdated.Subscribe(probe.Get(), [&] { ++ends; });
  // A remaining time below zero is raised to zero, so the week ends now and not five seconds ago.
  model.StateUpdate(-5, Wire::LeaderboardState::USER_WON_REWARD);
  EXPECT_EQ(model.weeklyModel.weeklyEndDate, main->Resolve<Player::TimeModel>().Now());
  EXPECT_TRUE(model.weeklyModel.HasResult());
  model.StateUpdate(60, static_cast<Wire::LeaderboardState>(9));
  EXPECT_FALSE(model.weeklyModel.HasResult()) << "an unknown state is none";
  // Each StateUpdate raises both signals once, the one with the unknown state included.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(ends, 2);
  model.weeklyModel.isFetched = true;
  model.ClearAll();
  EXPECT_FALSE(model.weeklyModel.isFetched);
  EXPECT_GT(model.weeklyModel.weeklyEndDate, main->Resolve<Player::TimeModel>().Now()) << "the week's end stays";
}

TEST_F(LeaderboardModelTest, TheLastRankThereIsStaysTheLastPlace) {
  // A place is the rank plus one, which would overflow here, so it is held at the maximum.
  auto row = Row(7, std::numeric_limits<int64_t>::max(), false, false);
  EXPECT_EQ(LeaderboardHelpers::GetUserData(*row, nullptr).order, std::numeric_limits<int64_t>::max());
}

TEST_F(LeaderboardModelTest, AWeekThatTheServerSaysHasNoEndStillEndsAfterNow) {
  const DateTime now = main->Resolve<Player::TimeModel>().Now();
  // The first value overflows when added to the present time. The second, about 1.15e18, fits as
  // seconds but not once it is converted to milliseconds or finer ticks. Both must still give an
  // end far in the future.
  for (const int64_t remaining : {std::numeric_limits<int64_t>::max(), int64_t{1} << 60}) {
    model.StateUpdate(remaining, Wire::LeaderboardState::NONE);
    EXPECT_GT(model.weeklyModel.weeklyEndDate, now + std::chrono::years(50)) << remaining << " seconds";
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Leaderboard
