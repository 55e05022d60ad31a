/*
 * Runs the account's web commands against a fake server: login, sync, linking and switching
 * player. The tests prepare a reply for a path, send a command, wait with Answer, then check both
 * the request that went out and the models that the reply changed. Tokens pass from one command to
 * the next through those models, so the order of calls within a test matters: a login's tokens go
 * out with the next login, and a link's switch token with the switch.
 */
#include "app/network/auth_web_command.h"
#include "app/network/facebook_link_web_command.h"
#include "app/network/facebook_token_web_command.h"
#include "app/network/fetch_fb_state_web_command.h"
#include "app/network/switch_player_web_command.h"
#include "app/network/sync_web_command.h"
#include "app/player/auth_model.h"
#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_switch_model.h"
#include "app/services/social/facebook_model.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Network {
namespace {

using Player::AuthState;

class AccountTest : public CommandTest {
 protected:
  AccountTest() {
    Wire::AuthResponseT accepted;
    // Both tokens contain the word "secret", so one search of the log finds either of them if it
    // leaks.
    accepted.token = "session-secret";
    accepted.id_token = "id-secret";
    Wire::UserInfoT& user = Add(Add(accepted.player).user);
    user.user_id = 77;
    user.name = "Pat";
    Reply("/auth", accepted);
    Credentials().SetDeviceId("device");
  }

  // Each call registers a new id before it sends, which makes it the current login and any earlier
  // one superseded. The result is empty for a login that was superseded before its answer came,
  // and holds a success or a failure otherwise.
  Task<std::optional<WebResult>> LogIn() {
    Auth().RegisterAuthRequest(++_requestId);
    return Get<AuthWebCommand>().Send({.requestId = _requestId, .timeout = 5});
  }
  // Returns the request that the server received, not the reply, since the tests look at what a
  // sync tells the server.
  Wire::SyncRequestT Sync() {
    Answer(Get<SyncWebCommand>().Send());
    return Sent<Wire::SyncRequestT>("/sync");
  }
  Player::AuthModel& Auth() { return Get<Player::AuthModel>(); }
  Player::UserCredentialsModel& Credentials() { return Get<Player::UserCredentialsModel>(); }

 private:
  uint16_t _requestId = 0;
};

TEST_F(AccountTest, ALoginInstallsTheSessionAndRestartsTheSyncCounter) {
  int64_t announcedId = 0;
  Get<SignalBus>().On<AuthCommandResponseSignal>().Subscribe(
      probe.Get(), [&](const auto& signal) { announcedId = signal.playerId; });
  EXPECT_EQ(Sync().counter, 1);
  EXPECT_EQ(Sync().counter, 2);

  EXPECT_TRUE(Answer(LogIn()).value());
  // The 7 is the versionCode of the build information that CommandTest puts in its content.
  EXPECT_EQ(Sent<Wire::AuthRequestT>("/auth").version, 7);
  EXPECT_EQ(Auth().State(), AuthState::Authenticated);
  EXPECT_EQ(Me().Id(), 77);
  EXPECT_EQ(announcedId, 77);
  // The counter had reached 2 before the login, so a 1 here shows that the new session started it
  // again.
  EXPECT_EQ(Sync().counter, 1);

  // The second login is the first that has tokens to send: the id token goes in the body and the
  // session token in the header, both taken from the first reply.
  Answer(LogIn());
  EXPECT_EQ(Sent<Wire::AuthRequestT>("/auth").id_token, "id-secret");
  EXPECT_EQ(server.Requests("/auth").at(1).Header("Authorization"), "Bearer session-secret");
  EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(AccountTest, ALateOrPlayerlessLoginInstallsNothing) {
  // A hold of 6 outlasts the timeout of 5 that LogIn sets, so the login gives up before its
  // answer.
  http->HoldPath("/auth", 6);
  EXPECT_EQ(Answer(LogIn()).value().Failure().resultString, "Timeout");

  http->HoldPath("/auth", 0);
  Wire::AuthResponseT playerless;
  // The tokens are there but the player is not, so the empty Token below shows that the reply is
  // refused as a whole and not installed in part.
  playerless.token = playerless.id_token = "token";
  Reply("/auth", playerless);
  EXPECT_FALSE(Answer(LogIn()).value());
  EXPECT_EQ(Auth().State(), AuthState::NotAuthenticated);
  EXPECT_EQ(Credentials().Token(), "");
}

TEST_F(AccountTest, ASupersededLoginLeavesTheNewerSessionAlone) {
  // Three logins overlap: the first is held, the second finds no server and the third succeeds.
  // Each Play lets a request get under way before the connection changes for the next one.
  http->HoldPath("/auth", 2);
  const auto accepted = LogIn();
  Play(0.1f);
  http->SetReachable(false);
  const auto failed = LogIn();
  Play(0.1f);
  http->SetReachable(true);
  http->HoldPath("/auth", 0);
  EXPECT_TRUE(Answer(LogIn()).value());

  // The first login's acceptance arrives after the third has taken over, so it yields no result at
  // all, while the second still reports its own failure. Neither may undo the third's session.
  EXPECT_FALSE(Answer(accepted).has_value());
  EXPECT_FALSE(Answer(failed).value());
  EXPECT_EQ(Auth().State(), AuthState::Authenticated);
}

TEST_F(AccountTest, ASyncDescribesThePlayerAndAnInventoryInItsReplyIsADuplicateSession) {
  Me().Update({.coinToAdd = 5, .starToAdd = 6, .hammerToAdd = 7});
  Me().PlayerBooster().GetBoosterModel(BoosterType::TileReturn)->amount = 3;
  Me().PlayerCard().AddCard(Player::CardData{.cardId = 9, .amount = 2});
  const Wire::SyncRequestT sent = Sync();
  // Coins are compared with the model's total, as the player may start with some; stars and
  // hammers start at none, so they equal what was added.
  EXPECT_EQ(std::tie(sent.coin, sent.star, sent.hammer), std::tuple(Me().Coin(), 6, 7));
  EXPECT_EQ(sent.boosters.at(3)->type, Wire::BoosterType::TILE_RETURN);
  EXPECT_EQ(sent.boosters.at(3)->amount, 3);
  EXPECT_TRUE(sent.mods.at(0)->data.AsInfiniteLife());
  EXPECT_EQ(sent.cards.at(0)->count, 2);
  // Once the current revision of the cards is marked as synced, the next request leaves them out.
  Me().PlayerCard().DisableSync(Me().PlayerCard().Revision());
  EXPECT_TRUE(Sync().cards.empty());

  Wire::SyncResponseT elsewhere;
  elsewhere.level = 50;
  Add(elsewhere.inventory);
  Reply("/sync", elsewhere);
  EXPECT_EQ(Answer(Get<SyncWebCommand>().Send()).Failure().errorType, Wire::ErrorType::DUPLICATE_SESSION);
  EXPECT_EQ(Get<Player::PlayerDuplicateSessionModel>().PlayerDataInOtherDevice().value().level, 50);
}

TEST_F(AccountTest, ALinkGrantsThePreviewedRewardAndLeadsToASwitch) {
  auto& social = Get<Services::FacebookModel>();
  const int64_t coins = Me().Coin();
  Wire::FbUserStateResponseT state;
  AddCoins(state.reward, 100);
  Reply("/fb-state", state);
  EXPECT_TRUE(Answer(Get<FetchFbStateWebCommand>().Send()));
  EXPECT_TRUE(social.HasPreviewConnectRewards());

  // Without an access token this sends nothing, so only the second call, after Update, makes up
  // the single request counted below.
  Get<FacebookTokenWebCommand>().Send();
  social.Update("", "access");
  Get<FacebookTokenWebCommand>().Send();
  Wire::LinkResponseT link;
  link.name = "Sam";
  AddCoins(link.reward, 100);
  Add(link.switch_info).token = "switch";
  Reply("/fb-link", link);
  EXPECT_TRUE(Answer(Get<FacebookLinkWebCommand>().Send()));
  EXPECT_EQ(server.Requests("/fb-token").size(), 1u);
  EXPECT_EQ(Sent<Wire::LinkRequestT>("/fb-link").fb_token, "access");
  EXPECT_EQ(Me().Name(), "Sam");
  // The preview promised 100 and the link paid 100, yet the total rises by 100 only: fetching the
  // state pays nothing.
  EXPECT_EQ(Me().Coin(), coins + 100);
  // A link whose answer was lost is sent again as a repeat, and its answer, which carries the reward again, pays
  // nothing twice.
  server.Answer("/fb-link", {.status = 502, .body = ""});
  EXPECT_FALSE(Answer(Get<FacebookLinkWebCommand>().Send()));
  EXPECT_TRUE(Get<FacebookLinkWebCommand>().HasPending());
  Reply("/fb-link", link);
  EXPECT_TRUE(Answer(Get<FacebookLinkWebCommand>().Send()));
  EXPECT_TRUE(Sent<Wire::LinkRequestT>("/fb-link").repeat);
  EXPECT_FALSE(Get<FacebookLinkWebCommand>().HasPending());
  EXPECT_EQ(Me().Coin(), coins + 100);

  Credentials().SetIdToken("old");
  // No reply is prepared for the switch yet, so it fails, and the old id token must survive that.
  // Only a successful switch clears it.
  EXPECT_FALSE(Answer(Get<SwitchPlayerWebCommand>().Send()));
  EXPECT_TRUE(Credentials().HasIdToken());
  Wire::SwitchResponseT switched;
  AddCoins(switched.reward, 500);
  Reply("/switch-user", switched);
  EXPECT_TRUE(Answer(Get<SwitchPlayerWebCommand>().Send()));
  EXPECT_EQ(Sent<Wire::SwitchRequestT>("/switch-user").switch_token, "switch");
  EXPECT_FALSE(Credentials().HasIdToken());
  EXPECT_EQ(Get<Player::PlayerSwitchModel>().CoinAmount(), 500);
}

}  // namespace
}  // namespace Kelvo::Lumora::Network
