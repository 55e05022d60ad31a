/*
 * Checks which levels and towns a player may enter, given the highest ids the game knows, the
 * assets on the device and the state of the network. The fixture ships one level and the view of
 * town 2 without its data, and the test surroundings record popups and download orders in place of
 * real screens. Checks run as tasks, so a test can change the network while one is waiting.
 */
#include "app/player/groups/player_group_model.h"
#include "app/player/limits/limit_model.h"
#include "app/startup/limits/level_cache_controller.h"
#include "app/startup/limits/town_cache_controller.h"
#include "app/startup/startup_tasks.h"
#include "meta/town/model/town_model.h"
#include "tests/app/player/player_test.h"
#include "tests/support/town_data.h"

namespace Kelvo::Lumora::Player {
namespace {

class Limits : public PlayerTest {
 protected:
  Limits() {
    Ship("shipped_level", "level");
    Ship("Town_2", "view");
  }

  void MoveToTown(int id) { Get<Town::TownModel>().Update(Testing::TownData(id, {{1}})); }
};

TEST_F(Limits, NeverGoDown) {
  Get<LimitModel>().Update(5000, 40);
  Restart();
  // 5000 is above the known last level and is kept over the restart; 40 is below the known 50
  // towns and is ignored.
  EXPECT_EQ(std::pair(Get<LimitModel>().MaxLevelId(), Get<LimitModel>().MaxTownId()), std::pair(5000, 50));
}

TEST_F(Limits, ALevelMayOpenWhenItExistsAndCanBeHad) {
  // Written straight into the model, so no group has to be drawn. Level 3 is left out on purpose
  // of the lookup that has to fail.
  Get<PlayerGroupModel>().levelGroup = {{1, "shipped_level"}, {2, "remote"}, {4528, "remote"}, {4600, "shipped_level"}};
  struct Case {
    int level;
    NetworkStatus status;
    bool mayOpen;
    std::string popup;
  };
  using enum NetworkStatus;
  // A shipped level opens without a network, a remote one is refused when the network is
  // NotReachable. Level 4528 still gets the network popup, so it is within the limit, while 4600
  // is beyond it and refused though its asset is on the device.
  for (const Case& each : {Case{1, NotReachable, true, ""},
                           {2, Disconnected, true, ""},
                           {2, NotReachable, false, "ForLevel"},
                           {4528, NotReachable, false, "ForLevel"},
                           {3, Connected, false, "NoLevel"},
                           {4600, Connected, false, "NoLevel"}}) {
    around->status = each.status;
    // A popup left from the case before would otherwise hide that none was shown.
    around->popup.clear();
    EXPECT_EQ(Await(Get<LevelCacheController>().Check(each.level, true)), each.mayOpen) << each.level;
    EXPECT_EQ(around->popup, each.popup) << each.level;
  }
}

TEST_F(Limits, ATownNeedsBothItsAssetsAndTellsWhenTheNetworkIsBack) {
  MoveToTown(1);
  auto& towns = Get<TownCacheController>();
  bool isRestored = false;
  towns.OnConnectionRestored.Subscribe(probe.Get(), [&] { isRestored = true; });
  // The check has to be started before the status changes, for it is the waiting check that
  // notices the return of the network.
  const Task<bool> check = towns.Check(2, false);
  around->status = NetworkStatus::Connected;
  // The return of the network does not turn this check into a success; it is told through the
  // event.
  EXPECT_FALSE(Await(check));
  EXPECT_EQ(around->popup, "TownNetwork");
  EXPECT_TRUE(isRestored);

  MoveToTown(51);
  // Town 52 lies past the last known town, 50, so the popup is about the town and not the network.
  EXPECT_FALSE(Await(towns.Check(52, true)));
  EXPECT_EQ(around->popup, "ForTown");
}

TEST_F(Limits, TheTownsAheadAreDownloadedWhileConnected) {
  MoveToTown(49);
  Get<TownCacheController>().Init();
  around->status = NetworkStatus::Connected;
  // Raising the event hands the status to subscribers but does not set the field, so both are
  // done. Init comes first, or nobody would be listening.
  around->OnConnectionStatusChanged.Raise(NetworkStatus::Connected);
  // Orders start at the current town and stop at the last known one, the view before the data for
  // each.
  EXPECT_EQ(around->orders, (std::vector<std::string>{"Town_49", "TownData_49", "Town_50", "TownData_50"}));
  EXPECT_TRUE(around->isDownloading);
  around->OnConnectionStatusChanged.Raise(NetworkStatus::Maintenance);
  EXPECT_FALSE(around->isDownloading);
}

TEST_F(Limits, TheTownsDataLoadsOnlyWhenItIsThere) {
  const Bytes town = Testing::TownData(2, {{4, 5}});
  // The length is passed along because binary data may hold zero bytes, at which a plain C string
  // would end.
  Ship("TownData_2", std::string_view(reinterpret_cast<const char*>(town.data()), town.size()));
  Restart();
  MoveToTown(9);
  EXPECT_FALSE(Await(Make<App::TownDataLoadTask>()->Execute())) << "the player's town 1 has no data";
  // A failed load leaves the model as it was, still at the town set by hand.
  EXPECT_EQ(Get<Town::TownModel>().Id(), 9);

  Me().Update({.userTownData = UserTownData{2, {1, 0}}});
  EXPECT_TRUE(Await(Make<App::TownDataLoadTask>()->Execute()));
  EXPECT_EQ(Get<Town::TownModel>().Id(), 2);
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
