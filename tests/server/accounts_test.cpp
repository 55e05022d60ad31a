/*
 * Drives the server's accounts over HTTP, from login, sync and linking to profiles and limits, on
 * a clock that the tests move with Advance. A login gives the token that later requests carry, and
 * a sync also carries a counter that has to rise within its session and starts again at 1 after a
 * new login. To see what was really kept, tests read the stored player, log in once more or
 * restart the server. Players are numbered from 1, so StoredPlayer(1) is the first one made.
 */
#include "protocol/messages.h"
#include "protocol/wire/social_token.h"
#include "server/core/database.h"
#include "server/core/files.h"
#include "server/core/goods.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

using ServerAccounts = ServerTest;

TEST_F(ServerAccounts, ANewPlayerIsCompleteAndIsFoundAgainAfterARestart) {
  const AuthResponseT first = LogIn("my-phone");
  const PlayerT& player = *first.player;
  EXPECT_TRUE(player.user->is_fresh_user);
  EXPECT_TRUE(player.user->avatar);
  EXPECT_EQ(std::tuple(player.level, player.coin, player.life), std::tuple(1, 20, 5));
  EXPECT_EQ(player.boosters.size(), 5u);
  EXPECT_EQ(player.town->items.size(), 5u);
  EXPECT_EQ(player.avatar_bundle_ids, std::vector{1});
  EXPECT_TRUE(LogIn("my-phone").player->user->is_fresh_user) << "the first reply may have been lost";

  // The token given out before the restart still works after it, so sessions are stored and not
  // just held in memory. The sync made with it ends the fresh state, which a second login alone
  // did not.
  Restart();
  Sync(first.token, 1, 7);
  const AuthResponseT byDevice = LogIn("my-phone");
  EXPECT_FALSE(byDevice.player->user->is_fresh_user);
  EXPECT_EQ(byDevice.player->level, 7);
  // An unknown device gets the player whose identity token it shows. With a token that the server
  // never gave out it gets a new player, at level 1, and no error.
  EXPECT_EQ(LogIn("tablet", byDevice.id_token).player->level, 7);
  EXPECT_EQ(LogIn("stranger", "guess").player->level, 1);

  // The server is closed before its database file is read. The player's name must be found in the
  // file, which shows that a search for plain text works there at all; only then does it mean
  // something that the tokens and the device id are not found.
  _server.reset();
  const std::string database = ReadWhole(_folder.Path() / "data/server.sqlite").value();
  EXPECT_NE(database.find("Player1"), std::string::npos);
  for (const std::string& secret : {first.token, byDevice.id_token, std::string("my-phone")}) {
    EXPECT_EQ(database.find(secret), std::string::npos);
  }
}

TEST_F(ServerAccounts, SyncStoresTheNewestSnapshot) {
  const std::string bearer = LogIn("phone").token;
  // The first number is the counter and the second the level. A session need not begin at 1, but
  // once 3 is stored, 2 comes too late.
  SyncRequestT snapshot = Snapshot(3, 5);
  snapshot.boosters.push_back(Boxed(BoosterT{.type = BoosterType::SHUFFLE, .amount = 4}));
  snapshot.cards.push_back(Boxed(CardSlimT{.card_id = 101, .count = 2}));
  snapshot.should_update_cards = true;
  Ask<SyncResponseT>("/sync", snapshot, bearer);

  const Outcome outOfOrder{Http::Conflict, ErrorType::SYNC_OUT_OF_ORDER};
  EXPECT_EQ(ErrorOf(Post("/sync", Snapshot(2, 4), bearer)), outOfOrder);
  EXPECT_EQ(ErrorOf(Post("/sync", SyncRequestT(), bearer)), Invalid);

  Advance(1min);
  snapshot = Snapshot(1, 6);
  snapshot.mods.push_back(Boxed(InfiniteLifeMod(10min)));
  // The new session's counter starts at 1 and is taken, although the one before had reached 3.
  // From here on the earlier token is refused, even with the higher counter 4.
  Ask<SyncResponseT>("/sync", snapshot, LogIn("phone").token);
  EXPECT_EQ(ErrorOf(Post("/sync", Snapshot(4, 5), bearer)), outOfOrder) << "a straggler of the session before";

  Advance(4min);
  const auto stored = _server->StoredPlayer(1);
  EXPECT_EQ(stored->level, 6);
  EXPECT_EQ(stored->boosters.at(1)->amount, 4);
  EXPECT_EQ(stored->cards.size(), 1u) << "lists are replaced only when flagged";
  EXPECT_EQ(stored->avatar_bundle_ids, std::vector{1});
  // The mod was stored with 10 minutes to run and 4 have passed since, which leaves 6 minutes, or
  // 360,000 milliseconds. The time left is worked out from the server's clock, not given back as
  // it was sent.
  EXPECT_EQ(stored->mods.at(0)->data.AsInfiniteLife()->duration, 360'000);
}

// Replaces the snapshot's cards with these (id and copies) and flags them to be stored.
void SpoilCards(SyncRequestT& snapshot, std::vector<std::pair<int, int>> cards) {
  snapshot.should_update_cards = true;
  for (const auto [id, count] : cards) {
    snapshot.cards.push_back(
        Boxed(CardSlimT{.card_id = static_cast<std::int16_t>(id), .count = static_cast<std::int16_t>(count)}));
  }
}

TEST_F(ServerAccounts, ASnapshotThatTheGameCouldNotHoldIsRefusedWhole) {
  const std::string bearer = LogIn("phone").token;
  // Each case spoils one thing in a snapshot that is otherwise good, so nothing else can be the
  // reason for the refusal.
  const std::vector<std::pair<std::string, std::function<void(SyncRequestT&)>>> cases{
      {"level past the one after the last", [](SyncRequestT& s) { s.level = 99999; }},
      {"level 0", [](SyncRequestT& s) { s.level = 0; }},
      {"town past the last", [](SyncRequestT& s) { s.town->town_id = 51; }},
      {"town 0", [](SyncRequestT& s) { s.town->town_id = 0; }},
      {"build level -5", [](SyncRequestT& s) { s.town->items[1] = -5; }},
      {"build level past the item's steps", [](SyncRequestT& s) { s.town->items[4] = 6; }},
      {"build level 100", [](SyncRequestT& s) { s.town->items[0] = 100; }},
      {"more items than a town has", [](SyncRequestT& s) { s.town->items.push_back(0); }},
      {"no town", [](SyncRequestT& s) { s.town.reset(); }},
      {"lives", [](SyncRequestT& s) { s.life = 1000; }},
      {"hammers", [](SyncRequestT& s) { s.hammer = 70000; }},
      {"hammers beyond 32 bits", [](SyncRequestT& s) { s.hammer = std::int64_t{1} << 40; }},
      {"stars", [](SyncRequestT& s) { s.star = 70000; }},
      {"negative coins", [](SyncRequestT& s) { s.coin = -5000; }},
      {"negative booster",
       [](SyncRequestT& s) { s.boosters.push_back(Boxed(BoosterT{.type = BoosterType::UNDO, .amount = -1})); }},
      {"negative card count", [](SyncRequestT& s) { SpoilCards(s, {{1, -3}}); }},
      {"card past the last book", [](SyncRequestT& s) { SpoilCards(s, {{109, 1}}); }},
      {"card 0", [](SyncRequestT& s) { SpoilCards(s, {{0, 1}}); }},
      {"card twice", [](SyncRequestT& s) { SpoilCards(s, {{4, 2}, {4, 1}}); }},
  };
  int counter = 0;
  for (const auto& [name, spoil] : cases) {
    // The counter rises for every case, so none is refused for its order. Each snapshot asks for
    // level 7, so a player still at level 1 afterwards shows that not even the good part of one
    // was stored.
    SyncRequestT snapshot = Snapshot(++counter, 7);
    spoil(snapshot);
    EXPECT_EQ(ErrorOf(Post("/sync", std::move(snapshot), bearer)), Invalid) << name;
  }
  EXPECT_EQ(_server->StoredPlayer(1)->level, 1) << "nothing was stored";

  // The highest values still taken, next to those refused above: town 50 where 51 is not, building
  // levels of 5 where 6 is not, card 108 where 109 is not. A card count of 0 is taken too. The
  // jump from level 1 to 4529 passes because this is the first snapshot stored for the player,
  // which the level's pace does not hold back.
  SyncRequestT lastOfAll = Snapshot(++counter, 4529);
  lastOfAll.town->town_id = 50;
  lastOfAll.town->items = {5, 5, 5, 5, 5};
  lastOfAll.hammer = lastOfAll.star = 65535;
  lastOfAll.life = 8;
  SpoilCards(lastOfAll, {{1, 0}, {108, 3}});
  Ask<SyncResponseT>("/sync", std::move(lastOfAll), bearer);
  EXPECT_EQ(_server->StoredPlayer(1)->hammer, 65535);
}

TEST_F(ServerAccounts, ADeviceLearnsOfAnothersProgressBeforeItMayWriteAgain) {
  const AuthResponseT phone = LogIn("phone");
  Sync(phone.token, 1, 5);
  // The phone's identity token makes the tablet a second device of the same player.
  LogIn("tablet", phone.id_token);
  Advance(1min);
  // A reply without an inventory means that there is nothing to take over: the tablet's login
  // already brought it the phone's progress. Its sync makes the phone's session a duplicate, so
  // the next write from the phone is refused.
  EXPECT_FALSE(Sync(LogIn("tablet").token, 1, 9).inventory);
  EXPECT_EQ(ErrorOf(Post("/sync", Snapshot(2, 6), phone.token)), Outcome(Http::Conflict, ErrorType::DUPLICATE_SESSION));

  const std::string reconnected = LogIn("phone", phone.id_token).token;
  // The phone has logged in again but still sends its old level 6. Instead of storing that, the
  // server answers with the player the tablet left, level 9 with 90 coins, and does so again at
  // the second sync, in case the first answer was not acted upon.
  for (const int counter : {1, 2}) {
    const SyncResponseT other = Sync(reconnected, counter, 6);
    ASSERT_TRUE(other.inventory && other.town);
    EXPECT_EQ(other.level, 9);
    EXPECT_EQ(other.inventory->coin, 90);
  }

  // Closed before it took that over, the game comes back with its own stale player.
  EXPECT_EQ(Sync(LogIn("phone", phone.id_token).token, 1, 6).level, 9);

  // Without this minute the rise from 9 to 10 would come sooner than a level can be won, and would
  // be refused for that.
  Advance(1min);
  EXPECT_FALSE(Sync(LogIn("phone", phone.id_token).token, 1, 10).inventory);
  EXPECT_EQ(_server->StoredPlayer(1)->level, 10);
}

// A new player's first snapshot brings what was won before the server knew them. After it the level rises by a level
// in no less than the fastest level's time since it last rose, however many arrive at once; a fall, and the climb back
// to the highest level reached, are stored as sent.
TEST_F(ServerAccounts, TheLevelRisesNoFasterThanLevelsAreWon) {
  const std::string bearer = LogIn("phone").token;
  int counter = 0;
  // The counter goes up for refused snapshots too, so a refusal here is about the level and not
  // about the order.
  const auto sync = [&](int level) { return Post("/sync", Snapshot(++counter, level), bearer); };
  ASSERT_EQ(sync(40).status, Http::Ok) << "won offline before the first login";
  EXPECT_EQ(ErrorOf(sync(41)), Invalid);
  // The limit is exact: a millisecond short of FastestLevel is refused, and the full time is
  // enough.
  Advance(FastestLevel - 1ms);
  EXPECT_EQ(ErrorOf(sync(41)), Invalid);
  Advance(1ms);
  EXPECT_EQ(sync(41).status, Http::Ok);
  // A minute is worth twelve levels here: from 41 the player may reach 53, but not 54. The two
  // refused tries use up none of that time, or 53 would fail after them.
  Advance(1min);
  EXPECT_EQ(ErrorOf(sync(4529)), Invalid) << "every level at once";
  EXPECT_EQ(ErrorOf(sync(54)), Invalid);
  EXPECT_EQ(_server->StoredPlayer(1)->level, 41) << "nothing of a refused snapshot is stored";
  EXPECT_EQ(sync(53).status, Http::Ok);

  // A day allows far more than the 30 levels from 53 to 83, but what is left over is not saved up:
  // with the clock standing still, 84 is refused. Falling to 20 and climbing back to 83 needs no
  // time and earns none.
  Advance(24h);
  EXPECT_EQ(sync(83).status, Http::Ok) << "a day offline";
  EXPECT_EQ(sync(20).status, Http::Ok);
  EXPECT_EQ(_server->StoredPlayer(1)->level, 20);
  EXPECT_EQ(sync(83).status, Http::Ok) << "the climb back";
  EXPECT_EQ(ErrorOf(sync(84)), Invalid);

  // With the switch off, the jump that was refused before passes without the clock being moved.
  _server->SetSwitch("level-pace", "off");
  EXPECT_EQ(sync(4529).status, Http::Ok) << "as the driver's set level";
}

// An install whose device id is new at each start logs in by its identity token every time; the server keeps the
// player's newest devices and forgets the others that a later one shares a token with, which come back by it.
TEST_F(ServerAccounts, KeepsAFewDevicesOfAPlayerAndLetsAForgottenOneBackIn) {
  const AuthResponseT phone = LogIn("phone");
  Sync(phone.token, 1, 5);
  LogIn("tablet", phone.id_token);
  // A login without an identity token gives the tablet one of its own. This is what keeps it from
  // being forgotten below, as the installs all share the phone's.
  const std::string tabletsOwn = LogIn("tablet").id_token;
  ASSERT_NE(tabletsOwn, phone.id_token);
  for (int start = 1; start <= 30; ++start) {
    // Each install also stores push credentials, so the counts below show whether those go when
    // their device is forgotten.
    const AuthResponseT install = LogIn(fmt::format("install {}", start), phone.id_token);
    ASSERT_EQ(install.player->user->user_id, 1);
    Post("/push-credentials", UpdatePushCredentialsRequestT{.one_signal_id = "id", .push_token = "token"},
         install.token);
  }
  // Counts the devices, sessions and push credentials straight from the database file, with the
  // server closed meanwhile. The inner block closes the database again before the restart opens
  // it.
  const auto rows = [this] {
    _server.reset();
    std::vector<std::int64_t> counts;
    {
      Database database(_folder.Path() / "data/server.sqlite");
      for (const Row& row : database.Run(R"(SELECT (SELECT count(*) FROM devices), (SELECT count(*) FROM sessions),
                                                   (SELECT count(*) FROM push_credentials))")) {
        counts = {row.Integer(0), row.Integer(1), row.Integer(2)};
      }
    }
    Restart();
    return counts;
  };
  // Of those that share the phone's token the 8 newest installs are left, and the tablet makes 9
  // devices. Each install has one session and the tablet two, which makes 10. Only installs sent
  // push credentials, hence 8.
  EXPECT_EQ(rows(), (std::vector<std::int64_t>{9, 10, 8})) << "the tablet's token is its own; it logged in twice";
  EXPECT_EQ(LogIn("tablet", tabletsOwn).player->user->user_id, 1);

  const AuthResponseT back = LogIn("phone", phone.id_token);
  EXPECT_EQ(back.player->user->user_id, 1);
  EXPECT_EQ(back.player->level, 5);
  EXPECT_EQ(Sync(back.token, 1, 9).level, 5) << "it takes over what is stored";
  // Now the tablet and the phone are the newest, with 6 installs behind them: 8 devices. The
  // tablet has 3 sessions, the phone 1 and the installs 6, which makes 10, and the push
  // credentials left are those of the 6 installs.
  EXPECT_EQ(rows(), (std::vector<std::int64_t>{8, 10, 6}));
}

TEST_F(ServerAccounts, LinkingPaysOnceAndLetsAnotherDeviceSwitch) {
  const std::string phone = PlayerAt(30);
  EXPECT_EQ(ErrorOf(Post("/fb-link", LinkRequestT{.fb_token = "forged"}, phone)), Invalid);
  EXPECT_FALSE(Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann")}, phone).reward.empty());
  EXPECT_TRUE(Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann")}, phone).reward.empty());
  // A game that lost the answer to its own link asks again, and hears of the reward that the link paid.
  EXPECT_FALSE(Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann"), .repeat = true}, phone)
                   .reward.empty());
  const auto state = Ask<FbUserStateResponseT>("/fb-state", FbUserStateRequestT(), phone);
  EXPECT_EQ(state.facebook_id, "ann");
  // The picture's address is itself a format text, with two places that are filled with 100 here.
  // As it is known only at run time, fmt needs it wrapped in fmt::runtime. The reply is recognised
  // by the first bytes of a PNG file.
  EXPECT_TRUE(Send("GET", fmt::format(fmt::runtime(state.picture_url), 100, 100)).body.starts_with("\x89PNG"));

  const std::string tablet = PlayerAt(2, "tablet");
  // The account already belongs to the phone's player, and the tablet has a player of its own. The
  // link is therefore not made, and the reply offers a switch with a token instead.
  const auto link = Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann")}, tablet);
  ASSERT_TRUE(link.switch_info);
  const SwitchRequestT accept{.switch_token = link.switch_info->token};
  // The switch token works only for the session that it was offered to. The phone's try is refused
  // and does not use it up, so the tablet can still accept.
  EXPECT_EQ(ErrorOf(Post("/switch-user", accept, phone)), Invalid);
  EXPECT_TRUE(Ask<SwitchResponseT>("/switch-user", accept, tablet).reward.empty());
  // Once switched, the tablet's session may not write the player it had before. It has to log in
  // again, which brings the player at level 30.
  EXPECT_EQ(Post("/sync", Snapshot(2, 3), tablet).status, Http::Conflict);

  const AuthResponseT switched = LogIn("tablet");
  EXPECT_EQ(switched.player->level, 30);
  Advance(1min);
  EXPECT_FALSE(Sync(switched.token, 1, 31).inventory);

  // A second social account gets a new player.
  const auto second = Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("bob")}, switched.token);
  const SwitchRequestT toNew{.switch_token = second.switch_info->token};
  // This switch pays, because the account is linked for the first time. The one to the first
  // account paid nothing, as its reward had gone out with the phone's link.
  EXPECT_FALSE(Ask<SwitchResponseT>("/switch-user", toNew, switched.token).reward.empty());
  EXPECT_EQ(LogIn("tablet").player->level, 1);
}

// Whoever names a linked account without its network's signature, or with one too old, takes nobody over.
TEST_F(ServerAccounts, BelievesOnlySocialTokensThatItsKeySignedLately) {
  const std::string phone = PlayerAt(30);
  ASSERT_FALSE(Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann")}, phone).reward.empty());
  const std::string tablet = PlayerAt(2, "tablet");
  const std::string genuine = SocialToken("ann");
  // Tokens are dated by the test's own clock, which the server goes by. The one signed with
  // another key thus has a good date and can be refused only for its signature.
  const auto issued = std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(_now.load()));
  struct Case {
    std::string token;
    const char* what;
  };
  // The id stands at the front of a token as plain text, so its three letters can be exchanged
  // while the signature stays as it was.
  for (const Case& forged : {Case{"ann:anything", "unsigned"},
                             Case{SignSocialToken(std::string(64, '0'), "ann", issued), "signed with another key"},
                             Case{"bob" + genuine.substr(3), "another id under the signature"},
                             Case{genuine.substr(0, genuine.size() - 1), "a signature cut short"},
                             Case{SocialToken("ann", std::chrono::days(61)), "too old"},
                             Case{SocialToken("ann", -std::chrono::minutes(10)), "issued ahead of the clock"}}) {
    EXPECT_EQ(ErrorOf(Post("/fb-link", LinkRequestT{.fb_token = forged.token}, tablet)), Invalid) << forged.what;
    EXPECT_EQ(ErrorOf(Post("/fb-token", FbTokenRequestT{.fb_token = forged.token, .fb_uid = "ann"}, tablet)), Invalid)
        << forged.what;
  }
  Advance(1min);
  // The refused tries from the tablet leave the phone's session alone: its sync is taken, and a
  // level of 0 in the reply means that there is no other progress to take over.
  EXPECT_EQ(Sync(phone, 2, 31).level, 0);
  EXPECT_EQ(Post("/fb-token", FbTokenRequestT{.fb_token = genuine, .fb_uid = "ann"}, tablet).status, Http::Ok);
  // At 59 days a token is still good, while the one of 61 days was refused above.
  const auto link =
      Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann", std::chrono::days(59))}, tablet);
  EXPECT_TRUE(link.switch_info);
}

TEST_F(ServerAccounts, RemembersTheProfileTutorialsAndReview) {
  const std::string bearer = PlayerAt(40);
  // The name is made of characters that have a meaning in SQL, so it comes back unchanged only if
  // it is never read as part of a statement.
  Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .avatar_id = 3, .user_name = "'); --"},
       bearer);
  EXPECT_EQ(ErrorOf(Post("/change-avatar", ChangeAvatarRequestT{.avatar_bundle_id = 2}, bearer)), Invalid);
  Post("/feature-tutorial-sync", FeatureTutorialSyncRequestT{.seen_tutorials = {FeatureTutorial::GLUE}}, bearer);
  const auto maySeeReview = [&] {
    return Ask<GetUserStoreReviewStateResponseT>("/user-store-review-state", GetUserStoreReviewStateRequestT(), bearer)
        .can_see_popup;
  };
  EXPECT_TRUE(maySeeReview());
  Post("/user-seen-store-review-popup", UserSeenStoreReviewPopupRequestT{.made_review = true}, bearer);

  // All that follows is read after a restart, so it has to come from the database and not from
  // memory.
  Restart();
  EXPECT_FALSE(maySeeReview());
  const auto unseen =
      Ask<FeatureTutorialSyncResponseT>("/feature-tutorial-sync", FeatureTutorialSyncRequestT(), bearer);
  // The reply lists the tutorials not yet seen. With GLUE reported as seen, 10 are left, and
  // TILE_MAKER is the first of them.
  EXPECT_EQ(unseen.tutorials.size(), 10u);
  EXPECT_EQ(unseen.tutorials.at(0), FeatureTutorial::TILE_MAKER);
  // The reply is a temporary that ends with this statement, so the user is moved out of it; a
  // reference into it would be left dangling.
  const auto user = std::move(LogIn("phone").player->user);
  EXPECT_EQ(std::tuple(user->name, user->avatar->avatar_id, user->profile_is_setup), std::tuple("'); --", 3, true));
}

// Other players see the stored avatar, so it is one that the player may show: an avatar of an owned bundle, or the
// social picture of a linked player.
TEST_F(ServerAccounts, StoresOnlyAvatarsThatThePlayerHas) {
  const std::string bearer = PlayerAt(3);
  const auto change = [&](int bundle, int avatar) {
    return Post("/change-avatar", ChangeAvatarRequestT{.avatar_bundle_id = bundle, .avatar_id = avatar}, bearer);
  };
  struct Case {
    int bundle;
    int avatar;
    const char* what;
  };
  for (const Case& refused :
       {Case{1, 9, "past the free bundle's nine"}, Case{1, -1, "below the first"}, Case{2, 0, "a bundle not owned"},
        Case{7, 0, "no such bundle"}, Case{0, 0, "the picture of a player not linked"}}) {
    EXPECT_EQ(ErrorOf(change(refused.bundle, refused.avatar)), Invalid) << refused.what;
  }
  EXPECT_EQ(ErrorOf(Post("/setup-profile",
                         SetupUserProfileRequestT{.avatar_bundle_id = 1, .avatar_id = 40, .user_name = "Ann"}, bearer)),
            Invalid);
  // Avatars are numbered from 0, so 8 is the last of the free bundle's nine, and the 9 refused
  // above is the first one past them.
  EXPECT_EQ(change(1, 8).status, Http::Ok);
  EXPECT_EQ(LogIn("phone").player->user->avatar->avatar_id, 8);

  // Bundle 0 stands for the social picture and has a single avatar. The link opens 0 of bundle 0,
  // which was refused before, while 3 stays refused.
  Ask<LinkResponseT>("/fb-link", LinkRequestT{.fb_token = SocialToken("ann")}, bearer);
  EXPECT_EQ(ErrorOf(change(0, 3)), Invalid);
  EXPECT_EQ(change(0, 0).status, Http::Ok);
}

// Names reach every other player's lists, and the login reply of their owner.
TEST_F(ServerAccounts, StoresOnlyNamesThatCanBeShownAsTheyAre) {
  const std::string bearer = PlayerAt(3);
  // Refused are names with a zero byte, control characters, invisible characters, marks that turn
  // the direction of writing, line and paragraph separators and broken UTF-8, then the empty name
  // and two that are too long. The first needs its length of 5 spelled out, as the text would
  // otherwise end at the zero byte.
  const std::string refused[] = {std::string("Ann\0e", 5),
                                 "Ann\x1b[2J",
                                 "Ann\u202Eevil",
                                 "Ann\u2066x",
                                 "Ann\u200Fx",
                                 "Ann\u2028x",
                                 "Ann\u2029x",
                                 "Ann\u200Bx",
                                 "Ann\uFEFFx",
                                 "Ann\u00ADx",
                                 "Ann\U000E0041x",
                                 "Ann\x7f",
                                 "Ann\xC3\x28",
                                 "Ann\xC0\x80",
                                 "Ann\xED\xA0\x80",
                                 "Ann\xF4\x90\x80\x80",
                                 "Ann\xE3\x81",
                                 "",
                                 "abcdefghijklm",
                                 "\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431\U0001F431a"};
  for (const std::string& name : refused) {
    EXPECT_EQ(ErrorOf(Post("/change-name", ChangeNameRequestT{.name = name}, bearer)), Invalid) << name;
    EXPECT_EQ(
        ErrorOf(Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .user_name = name}, bearer)),
        Invalid)
        << name;
  }
  // Each on a player of its own, since a change of name uses up the player's changes.
  for (const std::string name :
       {"abcdefghijkl", "さくら", "山田太郎花子一二三四五六", "\U0001F431\U0001F431\U0001F431"}) {
    const std::string device = "phone " + name;
    Ask<ChangeNameResponseT>("/change-name", ChangeNameRequestT{.name = name}, PlayerAt(3, device));
    EXPECT_EQ(LogIn(device).player->user->name, name);
  }
}

// Everything stored is no larger than what the game sends: each call at a limit is taken, and one beyond it refused.
TEST_F(ServerAccounts, StoresNothingLargerThanTheGameSends) {
  const std::string bearer = PlayerAt(3);
  const auto push = [&](std::size_t id, std::size_t token) {
    return Post(
        "/push-credentials",
        UpdatePushCredentialsRequestT{.one_signal_id = std::string(id, 'i'), .push_token = std::string(token, 't')},
        bearer);
  };
  // PlayerAt has already synced with 1, so the first sync here sends 2.
  int counter = 1;
  const auto sync = [&](std::size_t items, std::size_t mods, std::vector<int> bundles) {
    SyncRequestT snapshot = Snapshot(++counter, 3);
    snapshot.town->items.resize(items);
    for (std::size_t mod = 0; mod < mods; ++mod) snapshot.mods.push_back(Boxed(InfiniteLifeMod(1min)));
    snapshot.avatar_bundle_ids = std::move(bundles);
    snapshot.should_update_avatar_bundle_ids = true;
    return Post("/sync", std::move(snapshot), bearer);
  };
  // The transaction id is one digit repeated to the length asked for, the last digit of the
  // counter, so that two payments in a row differ. The counter is shared with the syncs, which
  // only leaves gaps in their order.
  const auto pay = [&](std::size_t id) {
    return Post("/payment",
                ProcessPaymentRequestT{.transaction_id = std::string(id, std::to_string(counter++).back()),
                                       .payload = R"({"productId": "mini_coin_pack_pm"})"},
                bearer);
  };
  const Outcome badReceipt{Http::BadRequest, ErrorType::PURCHASE_VERIFICATION_FAILED};
  // The avatar offer's product grants the other bundles, so that the player owns every one.
  ASSERT_EQ(Post("/payment",
                 ProcessPaymentRequestT{.transaction_id = "bundles", .payload = R"({"productId": "avatar_offer_pm"})"},
                 bearer)
                .status,
            Http::Ok);
  const std::tuple<const char*, std::function<Reply()>, std::function<Reply()>, Outcome> limits[] = {
      {"push id", [&] { return push(64, 1); }, [&] { return push(65, 1); }, Invalid},
      {"push token", [&] { return push(1, 512); }, [&] { return push(1, 513); }, Invalid},
      {"town items", [&] { return sync(5, 1, {1}); }, [&] { return sync(6, 1, {1}); }, Invalid},
      {"mods", [&] { return sync(5, 1, {1}); }, [&] { return sync(5, 2, {1}); }, Invalid},
      {"bundles", [&] { return sync(5, 0, {1, 2, 3, 4}); }, [&] { return sync(5, 0, {1, 2, 3, 4, 1}); }, Invalid},
      {"transaction id", [&] { return pay(128); }, [&] { return pay(129); }, badReceipt},
  };
  // The calls are kept as functions and run here one after the other, because a sync must have a
  // higher counter than the one before it, and each takes its number when it runs.
  for (const auto& [what, within, beyond, refusal] : limits) {
    EXPECT_EQ(within().status, Http::Ok) << what;
    EXPECT_EQ(ErrorOf(beyond()), refusal) << what;
  }
  // The list of five, which names bundle 1 twice, was refused and left the four stored before it.
  EXPECT_EQ(_server->StoredPlayer(1)->avatar_bundle_ids.size(), 4u);
}

// An address makes a few new players an hour; the players that it knows log in as ever, and so does a new one from
// another address.
TEST_F(ServerAccounts, AnAddressMakesAFewNewPlayersAnHour) {
  // Ten new players use up what one address may make in an hour, so the eleventh is refused, while
  // a known device still gets in.
  for (int player = 1; player <= 10; ++player) LogIn(fmt::format("phone {}", player));
  const Outcome tooMany{Http::TooManyRequests, ErrorType::TOO_MANY_REQUESTS};
  EXPECT_EQ(ErrorOf(Post("/auth", AuthRequestT{.device = {'n', 'e', 'w'}}, "")), tooMany);
  EXPECT_EQ(LogIn("phone 1").player->user->user_id, 1);

  // Sends the very request that was just refused, this time from another loopback address, so the
  // address is the only difference. The packed body may hold zero bytes, so it is copied by its
  // length and not as a C string.
  const Buffer body = PackRequest(AuthRequestT{.device = {'n', 'e', 'w'}});
  const RawClient elsewhere("127.0.0.2", _server->Port());
  elsewhere.Send(fmt::format("POST /auth HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n\r\n{}", body.size(),
                             std::string(body.begin(), body.end())));
  EXPECT_TRUE(elsewhere.Ending(5s).second.starts_with("HTTP/1.1 200"));

  Advance(1h);
  // Number 11 went to the player made from the other address, so this one is 12: the refused login
  // used up no number.
  EXPECT_EQ(LogIn("later").player->user->user_id, 12);
  // As for the driver's devices, which all come from one machine.
  _server->SetSwitch("new-player-limit", "off");
  for (int player = 1; player <= 10; ++player) LogIn(fmt::format("tablet {}", player));
}

// The committed table allows one change after the set-up: its reply, and every login after it, say that the name is
// locked, and a further change is refused and leaves the name as it was. A refused name uses up nothing.
TEST_F(ServerAccounts, LocksTheNameAfterItsLastChange) {
  const std::string bearer = PlayerAt(3);
  Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .user_name = "Ann"}, bearer);
  EXPECT_TRUE(LogIn("phone").player->user->can_change_name);
  EXPECT_EQ(ErrorOf(Post("/change-name", ChangeNameRequestT{.name = "a\nb"}, bearer)), Invalid);

  const std::string again = LogIn("phone").token;
  EXPECT_FALSE(Ask<ChangeNameResponseT>("/change-name", ChangeNameRequestT{.name = "Sora"}, again).can_change_name);
  // Read through a new login, so the lock has to be in the stored player and not just in the reply
  // to the change.
  const auto user = std::move(LogIn("phone").player->user);
  EXPECT_EQ(std::tuple(user->name, user->can_change_name), std::tuple("Sora", false));

  const std::string later = LogIn("phone").token;
  EXPECT_EQ(ErrorOf(Post("/change-name", ChangeNameRequestT{.name = "Kiki"}, later)), Invalid);
  // Nor does a set-up sent again rename past the lock; one that keeps the name is answered as before.
  const auto setUpAs = [&](std::string name) {
    return Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .user_name = std::move(name)}, later);
  };
  EXPECT_EQ(ErrorOf(setUpAs("Kiki")), Invalid);
  EXPECT_EQ(setUpAs("Sora").status, Http::Ok);
  EXPECT_EQ(LogIn("phone").player->user->name, "Sora");
}

// A set-up that renames a profile already set up uses up a change, as the change of name would.
TEST_F(ServerAccounts, CountsASecondSetUpThatRenamesAsAChange) {
  const std::string bearer = PlayerAt(3);
  Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .user_name = "Ann"}, bearer);
  // The first set-up gave the name without using a change. This one brings a different name and
  // uses the only change there is, so the name is locked afterwards.
  Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .user_name = "Mio"}, bearer);
  const auto user = std::move(LogIn("phone").player->user);
  EXPECT_EQ(std::tuple(user->name, user->can_change_name), std::tuple("Mio", false));
}

}  // namespace
}  // namespace Kelvo::Server
