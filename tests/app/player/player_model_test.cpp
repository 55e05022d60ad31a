/*
 * Checks the player's state through its whole life: changes on the device, saving and loading, the
 * server's records, and the smaller models for login, credentials, version and language beside it.
 * Most tests change a model, call Restart and compare what the new run loads, since the stored
 * preferences and the data folder remain. RestartWith also edits the saved record in between,
 * which stands for a save that the game itself would not write. A new player starts with 20 coins,
 * five lives, level 1 and town 1, and the expected sums build on that.
 */
#include "app/player/auth_model.h"
#include "app/player/player_controller.h"
#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_switch_model.h"
#include "app/startup/language_model.h"
#include "app/startup/last_session_version_info_model.h"
#include "app/startup/project_controller.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"
#include "tests/app/player/player_test.h"

namespace Kelvo::Lumora::Player {
namespace {

using namespace std::chrono_literals;

template <class T>
T& Append(std::vector<std::unique_ptr<T>>& list) {
  // The reference stays good when the list grows, because the vector moves the pointers and not
  // the objects they own.
  return *list.emplace_back(std::make_unique<T>());
}

Wire::PlayerT ServerPlayer() {
  Wire::PlayerT player;
  player.user = std::make_unique<Wire::UserInfoT>();
  player.user->user_id = 42;
  player.user->name = "Remote";
  player.coin = 900;
  player.life = 2;
  player.level = 31;
  player.town = std::make_unique<Wire::TownT>();
  player.town->town_id = 4;
  // The -1 is there to be stored as a byte: it comes back as 255.
  player.town->items = {3, -1};
  auto& booster = Append(player.boosters);
  booster.type = Wire::BoosterType::TILE_RETURN;
  booster.amount = 6;
  return player;
}

TEST_F(PlayerTest, EveryChangeSurvivesARestart) {
  EXPECT_TRUE(Me().IsFreshUser());
  Me().PlayerBooster().GetBoosterModel(BoosterType::ExtraSlot)->Update(3);
  Me().PlayerCard().AddCard(CardData{12, 2, true});
  Me().ExtendInfiniteLife(1h);
  Me().SetName("Anna", "Smith");
  Me().Update({.userId = 7, .townItemLevels = {{1, 0, 2, 0, 0}}, .coinToAdd = 10, .starToAdd = 4, .hammerToAdd = 5});
  // Amounts are added to what is there, so 5 hammers become 3, while the level moves on by one
  // from 1 to 2.
  Me().Update({.hammerToAdd = -2, .updateToNextLevel = true});
  Me().UpdateAvatar(3, 1);
  Restart();

  EXPECT_EQ(std::tuple(Me().Id(), Me().Coin(), Me().Star(), Me().Hammer(), Me().Life(), Me().NextLevel()),
            std::tuple(7, 30, 4, 3, 5, 2));
  EXPECT_EQ(Me().TownData(), (UserTownData{1, {1, 0, 2, 0, 0}}));
  EXPECT_EQ(Me().PlayerBooster().Amount(BoosterType::ExtraSlot), 3);
  EXPECT_EQ(Me().PlayerCard().Cards().front(), (CardData{12, 2, true}));
  // The wall clock may move a little between the two runs, hence the tolerance of 100
  // milliseconds.
  EXPECT_NEAR(Me().InfiniteLifeMillisecondsLeft(), 3'600'000, 100);
  EXPECT_EQ(Me().GetFullName(), "Anna Smith");
  EXPECT_EQ(Me().AvatarData().avatarId, 3);
  EXPECT_EQ(Me().Country().countryCode, "US");
  EXPECT_FALSE(Me().IsFreshUser());
}

TEST_F(PlayerTest, LivesStayWithinTheirBoundsAndInfiniteLifeFillsAndFreezesThem) {
  std::string events;
  Me().OnPlayerOutOfLive.Subscribe(probe.Get(), [&] { events += "out "; });
  // Five lives less nine stop at 0 and do not go below it.
  Me().Update({.lifeToAdd = -9});
  EXPECT_EQ(Me().Life(), 0);

  // These are subscribed only now, so that the update that emptied the lives leaves nothing but
  // "out" in the record.
  Me().OnPlayerLifeRefilled.Subscribe(probe.Get(), [&] { events += "refilled "; });
  Me().OnLifeRefilledForInfiniteMode.Subscribe(probe.Get(), [&] { events += "infinite "; });
  Me().OnPlayerModelUpdated.Subscribe(probe.Get(), [&] { events += "updated "; });
  Me().ExtendInfiniteLife(1h);
  Me().Update({.modsChanged = true});
  // Under infinite life a spent life costs nothing: the five lives stay and no countdown begins.
  Me().Update({.lifeToAdd = -1});
  EXPECT_EQ(events, "out refilled infinite updated updated ");
  EXPECT_EQ(Me().Life(), 5);
  EXPECT_EQ(Me().LifeTimestamp(), NoLifeCountdown);
}

TEST_F(PlayerTest, TheServersRecordReplacesTheLocalOneAndIsSavedWithoutCausingASync) {
  Me().ExtendInfiniteLife(1h);
  Me().PlayerBooster().GetBoosterModel(BoosterType::Undo)->Update(3);
  int syncs = 0;
  Get<PlayerController>().OnPlayerDataPersisted.Subscribe(probe.Get(), [&] { ++syncs; });
  Wire::PlayerT player = ServerPlayer();
  player.life = 5;
  // Subscribers of OnPlayerDataPersisted are what leads to a sync, so the event stays silent here;
  // sending the server its own record back would serve nothing. The restart below shows that the
  // record was saved all the same.
  Me().UpdateWithNetworkPlayer(player);
  EXPECT_EQ(syncs, 0);

  Restart();
  EXPECT_EQ(std::tuple(Me().Id(), Me().Name(), Me().Coin(), Me().NextLevel()), std::tuple(42, "Remote", 900, 31));
  EXPECT_EQ(Me().TownData(), (UserTownData{4, {3, 255}}));
  EXPECT_EQ(Me().PlayerBooster().Amount(BoosterType::TileReturn), 6);
  // The server's list has no Undo, and a booster missing there drops to 0 and does not keep the
  // local 3. Infinite life goes the same way.
  EXPECT_EQ(Me().PlayerBooster().Amount(BoosterType::Undo), 0);
  EXPECT_FALSE(Me().IsInfiniteLifeActive());
}

// A change made offline waits on the device to be sent; the login that comes first must not undo it.
TEST_F(PlayerTest, ALoginKeepsTheNameOrAvatarThatHasNotReachedTheServer) {
  Wire::UserInfoT user;
  user.name = "Remote";
  user.avatar = std::make_unique<Wire::UserAvatarT>(Wire::UserAvatarT{.avatar_id = 4, .avatar_bundle_id = 1});
  user.profile_is_setup = true;
  user.can_change_name = true;
  Me().UpdateName("Local", "");
  Me().UpdateAvatar(2, 1);

  // The flags choose separately for name and avatar: here the local name stands while the server's
  // avatar 4 replaces the local 2.
  Me().KeepLocalProfile(/*name=*/true, /*avatar=*/false);
  Me().UpdatePlayerInfoWithServer(user);
  EXPECT_EQ(std::tuple(Me().Name(), Me().AvatarData().avatarId, Me().ServerProfileIsSetup()),
            std::tuple("Local", 4, true));
  // Locked meanwhile by another device's change, the name can no longer be sent: the server's stands.
  user.can_change_name = false;
  Me().UpdatePlayerInfoWithServer(user);
  EXPECT_EQ(Me().Name(), "Remote");
  user.can_change_name = true;

  // The first login put avatar 4 in place, so the local choice has to be made again before it can
  // be kept.
  Me().UpdateAvatar(2, 1);
  Me().KeepLocalProfile(/*name=*/false, /*avatar=*/true);
  Me().UpdatePlayerInfoWithServer(user);
  EXPECT_EQ(std::tuple(Me().Name(), Me().AvatarData().avatarId), std::tuple("Remote", 2));
}

TEST_F(PlayerTest, AnotherDevicesDataKeepsTheIdentityAndStartsACountdown) {
  Me().UpdateName("Local", "");
  Wire::SyncResponseT reply;
  reply.level = 9;
  reply.inventory = std::make_unique<Wire::InventoryT>();
  reply.inventory->life = 2;
  auto& otherDevice = Get<PlayerDuplicateSessionModel>();
  otherDevice.SetPlayerDataInOtherDevice(&reply);
  // A null reply does not erase the data noted before, as the value read next shows.
  otherDevice.SetPlayerDataInOtherDevice(nullptr);

  // The reply carries no user, so the name is left alone. Two lives are below the capacity, which
  // calls for a countdown although the reply gives none.
  Me().UpdateWithNetworkPlayerFromOtherDevice(otherDevice.PlayerDataInOtherDevice().value());
  EXPECT_EQ(std::tuple(Me().Name(), Me().NextLevel(), Me().Life()), std::tuple("Local", 9, 2));
  EXPECT_GT(Me().LifeTimestamp(), 0);
}

TEST_F(PlayerTest, AnUnreadableSaveIsSetAsideUntilTheServersRecordArrives) {
  // The first text is not Base64 at all; the second is, but holds no record. Both ways of failing
  // must end alike.
  for (const char* damaged : {"not Base64!", "AAAA"}) {
    Stored().SetString(PlayerController::PlayerModelKey, damaged);
    Restart();
    EXPECT_EQ(Me().Coin(), 20);
    // The damaged text is kept under a key of its own, because the new player's save takes its
    // place under the usual one.
    EXPECT_EQ(Stored().GetString(PlayerController::UnreadableSaveKey), damaged);
  }
  // The need for the server's record has to outlast a further restart, when the save that is read
  // is a sound one again.
  Restart();
  EXPECT_TRUE(Get<PlayerController>().NeedsServerRecord());
  Me().UpdateWithNetworkPlayer(ServerPlayer());
  EXPECT_FALSE(Get<PlayerController>().NeedsServerRecord());
}

TEST_F(PlayerTest, ImplausibleCoinsAreRepairedAndReportedOnce) {
  // RestartWith already loads and repairs the record; the plain restart after it shows that the
  // repaired amount was saved, so there is no second report.
  RestartWith([](PlayerRecord& record) { record.coin = 1'500'000; });
  Restart();
  EXPECT_EQ(Me().Coin(), 250);
  EXPECT_EQ(around->reportedCoins, std::vector<int64_t>{1'500'000});
}

TEST_F(PlayerTest, ASaveEditedByHandIsRepairedWhereItIsReadAndTheRepairIsSaved) {
  // Each value breaks its range in another way: below zero, past the last level, or past the last
  // town. Level 4529 is one beyond the last level 4528, which is where a player who finished
  // everything stands.
  RestartWith([](PlayerRecord& record) {
    record.coin = -5000;
    record.nextLevel = 65535;
    record.townData.id = 9999;
    record.boosters.GetBoosterModel(BoosterType::Shuffle)->amount = -3;
  });
  // A town beyond the last becomes the furthest that the device holds, which here is the first alone.
  const auto repaired = std::tuple(0, 4529, 1, 0);
  EXPECT_EQ(
      std::tuple(Me().Coin(), Me().NextLevel(), Me().TownData().id, Me().PlayerBooster().Amount(BoosterType::Shuffle)),
      repaired);
  // Read from the stored save and not from the model, to show that the repair does not live in
  // memory alone.
  const PlayerRecord saved = Get<PlayerController>().GetLocalPlayerData().value();
  EXPECT_EQ(std::tuple(saved.coin, saved.nextLevel, saved.townData.id, saved.boosters.Amount(BoosterType::Shuffle)),
            repaired);

  // The range of towns has a lower end too: 0 becomes the first town.
  RestartWith([](PlayerRecord& record) { record.townData.id = 0; });
  EXPECT_EQ(Me().TownData().id, 1);
}

TEST_F(PlayerTest, AServersRecordIsFittedToWhatTheGameHoldsNeverWrapped) {
  Wire::PlayerT player = ServerPlayer();
  player.level = 99999;
  player.life = 1000;
  // Cut to 16 bits, 70000 would turn into 4464; it has to stop at 65535.
  player.hammer = 70000;
  player.star = 70000;
  player.coin = -5;
  // The low 32 bits of this amount are all zero, so a plain cast to int would lose the boosters
  // altogether.
  player.boosters.front()->amount = std::int64_t{1} << 40;
  player.town->town_id = 9999;
  Me().UpdateWithNetworkPlayer(player);
  // Lives stop at 8, the capacity under a gold pass. Town 9999 becomes the last known town, 50,
  // and not the furthest one on the device as in a repaired local save.
  EXPECT_EQ(std::tuple(Me().NextLevel(), Me().Life(), Me().Hammer(), Me().Star(), Me().Coin(), Me().TownData().id),
            std::tuple(4529, 8, 65535, 65535, 0, 50));
  EXPECT_EQ(Me().PlayerBooster().Amount(BoosterType::TileReturn), std::numeric_limits<int>::max());
}

TEST_F(PlayerTest, ASwitchToANewAccountStartsAfreshAndIsNoLossOfProgress) {
  Me().Update({.updateToNextLevel = true});
  // The new player is made at the next start: 20 coins of its own and the 500 given here make 520,
  // and the level is back at 1.
  Get<PlayerSwitchModel>().FillNewPlayer(500);
  Restart();
  EXPECT_TRUE(Get<PlayerSwitchModel>().DidCreateNewPlayerData());
  Restart();
  EXPECT_EQ(std::tuple(Me().Coin(), Me().NextLevel()), std::tuple(520, 1));
  // The level fell from 2 to 1, but through a switch, so it is not flagged as lost progress.
  EXPECT_FALSE(Stored().GetBool("OutOfSyncProgressInformKey"));

  // Now the saved level jumps from 1 to 12 with no switch to explain it, and the flag is set.
  RestartWith([](PlayerRecord& record) { record.nextLevel = 12; });
  EXPECT_TRUE(Stored().GetBool("OutOfSyncProgressInformKey"));
}

TEST_F(PlayerTest, CredentialsLastButAreNeverStoredInTheClear) {
  const std::string deviceId = Get<UserCredentialsModel>().DeviceId();
  Get<UserCredentialsModel>().SetIdToken("secret-token");
  Restart();
  EXPECT_EQ(Get<UserCredentialsModel>().IdToken(), "secret-token");
  EXPECT_EQ(Get<UserCredentialsModel>().DeviceId(), deviceId);
  EXPECT_NE(Get<UserCredentialsModel>().PublicDeviceId(), deviceId);
  // The stored text is decoded first; searching it in its Base64 form would miss the token even if
  // it were stored openly.
  const Bytes stored = FromBase64(Stored().GetString(UserCredentialsModel::IdTokenCacheKey)).value();
  EXPECT_EQ(AsText(stored).find("secret-token"), std::string::npos);

  using std::filesystem::perms;
  for (const char* file : {"device_id", "id_token.key"}) {
    // Unqualified status and remove are found in std::filesystem through their path argument.
    EXPECT_EQ(status(dataFolder.Path() / file).permissions(), perms::owner_read | perms::owner_write);
    remove(dataFolder.Path() / file);
  }
  Restart();
  // The encrypted token is still in the preferences, but without its key file it cannot be read
  // and counts as absent. The device id, whose file is gone as well, is made anew.
  EXPECT_FALSE(Get<UserCredentialsModel>().HasIdToken());
  EXPECT_NE(Get<UserCredentialsModel>().DeviceId(), deviceId);
}

TEST_F(PlayerTest, OnlyTheNewestLoginCountsAndOnlyUntilItsTimeout) {
  auto& auth = Get<AuthModel>();
  auth.RegisterAuthRequest(1);
  // Registering a second request makes the first one stale at once, whether or not it was
  // answered.
  auth.RegisterAuthRequest(2);
  EXPECT_FALSE(auth.IsRequestStillValid(1));
  EXPECT_TRUE(auth.IsRequestStillValid(2));
  runtime.GetWallClock().Advance(5s);
  // Exactly five seconds still count as in time; the timeout has passed one millisecond later.
  EXPECT_FALSE(auth.IsTimeoutPassed(2, 5));
  runtime.GetWallClock().Advance(1ms);
  EXPECT_TRUE(auth.IsTimeoutPassed(2, 5));
}

TEST_F(PlayerTest, AnUpdateOfTheGameIsNoticedForOneRun) {
  // The first run has no earlier version to differ from, so it is no update.
  EXPECT_FALSE(Get<App::LastSessionVersionInfoModel>().DidVersionCodeChange());
  Stored().SetInt("LastSessionVersionCodeKey", 6);
  Restart();
  EXPECT_TRUE(Get<App::LastSessionVersionInfoModel>().DidVersionCodeChange());
  // The run that noticed the change also stored its own version code, so the next one finds them
  // equal.
  Restart();
  EXPECT_FALSE(Get<App::LastSessionVersionInfoModel>().DidVersionCodeChange());
}

TEST_F(PlayerTest, LanguagesThatAreNotOfferedBecomeEnglish) {
  for (const auto& [key, expected] :
       {std::pair{"Japanese", "Japanese"}, {"French", "English"}, {"japanese", "English"}}) {
    Get<App::LanguageModel>().Init(key);
    EXPECT_EQ(Get<App::LanguageModel>().CurrentLanguageKey(), expected);
  }
}

TEST_F(PlayerTest, ASecondSoftRestartReleasesWhoeverWaitsForTheFirst) {
  auto& project = Get<App::ProjectController>();
  EXPECT_FALSE(project.SceneInitializationAwaiter());
  project.AwaitSceneInitializations();
  // The task is taken before the second call, which puts another awaiter in its place; afterwards
  // the first could not be reached.
  const Task<bool> first = project.SceneInitializationAwaiter().value();
  project.AwaitSceneInitializations();
  project.CompleteAwaitingSceneInitializations();
  // The waiter for the first restart is released with false, the one for the second with true, so
  // neither hangs and the first knows that it was overtaken.
  EXPECT_FALSE(first.Result());
  EXPECT_TRUE(project.SceneInitializationAwaiter()->Result());
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
