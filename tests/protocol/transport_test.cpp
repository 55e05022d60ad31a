/*
 * Checks what lies beneath the commands: request headers, replies that cannot be read or that
 * report an error, the time-out of a request task, the saved response cache and the announcing of
 * card packs. Several tests share the call for the store review state, because its effect is one
 * number in a model: a good reply sets it to 40, and without one it stays 0.
 */
#include "app/network/fetch_store_review_state_command.h"
#include "app/popups/store_review_model.h"
#include "engine/runtime/signal_bus.h"
#include "kit/network/response_cache.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "protocol/commands/send_replay_web_command.h"
#include "protocol/messages.h"
#include "protocol/transport/generic_web_request_task.h"
#include "protocol/transport/i_flat_web_service.h"
#include "protocol/transport/user_credentials_model.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Network {
namespace {

using Wire::ErrorType;

constexpr const char* Path = "/user-store-review-state";

class TransportTest : public CommandTest {
 protected:
  static Wire::GetUserStoreReviewStateResponseT State() {
    Wire::GetUserStoreReviewStateResponseT state;
    state.min_level = 40;
    return state;
  }
  WebResult Call() { return Answer(Get<FetchStoreReviewStateCommand>().Send()); }
  int64_t MinLevel() { return Get<Popups::StoreReviewModel>().minLevelToShow; }
};

TEST_F(TransportTest, NamesTheMessageAndCarriesTheTokenOnceThereIsOne) {
  Reply(Path, State());
  EXPECT_TRUE(Call());
  Get<Player::UserCredentialsModel>().SetToken("secret");
  EXPECT_TRUE(Call());

  const auto sent = server.Requests(Path);
  EXPECT_EQ(sent.at(0).method, "POST");
  EXPECT_EQ(sent.at(0).Header("X-FBS-MessageId"), "GetUserStoreReviewStateRequest");
  EXPECT_EQ(sent.at(0).Header("Content-Type"), "application/x-fb;charset=UTF-8");
  EXPECT_FALSE(sent.at(0).headers.contains("Authorization"));
  EXPECT_EQ(sent.at(1).Header("Authorization"), "Bearer secret");
}

TEST_F(TransportTest, ABadReplyFailsWithALogLineAndChangesNothing) {
  const std::string good = Packed(State());
  // The bodies are an empty one, half a message, a web page, a sound message of another kind, and
  // a good message with so many zero bytes after it that it exceeds MaxMessageSize. Neither status
  // may let one pass, and each failure logs exactly one error.
  for (const std::string& body : {std::string(), good.substr(0, good.size() / 2), std::string("<html>Sign in</html>"),
                                  Packed(Wire::SyncResponseT()), good + std::string(Wire::MaxMessageSize, '\0')}) {
    for (const int status : {200, 502}) {
      log.Clear();
      server.Answer(Path, {.status = status, .body = body});
      EXPECT_EQ(Call().Failure().errorType, ErrorType::NONE);
      EXPECT_EQ(log.Errors().size(), 1u);
    }
  }
  EXPECT_EQ(MinLevel(), 0);
}

TEST_F(TransportTest, OnlyATypedCallWithAFailingStatusAnnouncesADuplicateSession) {
  int announced = 0;
  Get<IFlatWebService>().OnDuplicateSession.Subscribe(probe.Get(), [&] { ++announced; });
  for (const int status : {200, 409}) {
    Reply("/send-failed-level-replay", Error(ErrorType::DUPLICATE_SESSION), status);
    // This command goes by the status alone: the same error body is a success with 200 and a
    // failure with 409, and neither is announced.
    EXPECT_EQ(static_cast<bool>(Answer(Get<SendReplayWebCommand>().Send("moves", 7))), status == 200);
  }
  EXPECT_EQ(Sent<Wire::SendReplayRequestT>("/send-failed-level-replay").log, "moves");

  // A typed call finds the error in the body even when the status is 200, and fails with 0 as the
  // status in its text. The announcement needs the failing status too, so the count moves only
  // with the 409 below.
  Reply(Path, Error(ErrorType::DUPLICATE_SESSION));
  EXPECT_EQ(Call().Failure().ToString(), "StatusCode:0, ErrorType: DUPLICATE_SESSION, Reason: , ResultString: no");
  EXPECT_EQ(announced, 0);

  Reply(Path, Error(ErrorType::DUPLICATE_SESSION), 409);
  EXPECT_TRUE(Call().Failure().ToString().starts_with("StatusCode:409, ErrorType: DUPLICATE_SESSION"));
  EXPECT_EQ(announced, 1);
}

TEST_F(TransportTest, ATaskGivesUpAtItsTimeOutButTheLateReplyStillCounts) {
  Reply(Path, State());
  // The reply is held for 16 seconds and the task gives up at 15. Two more seconds of play bring
  // the reply in, and it sets the level, so the time-out ends the waiting but not the request.
  http->HoldPath(Path, 16);
  const auto task = scope.Make<GenericWebRequestTask<FetchStoreReviewStateCommand>>();
  EXPECT_FALSE(Answer(task->Execute()));
  EXPECT_NEAR(runtime.Time(), 15, 0.1);
  EXPECT_EQ(MinLevel(), 0);
  Play(2);
  EXPECT_EQ(MinLevel(), 40);

  // The same task can be run again after it has timed out.
  http->HoldPath(Path, 0);
  EXPECT_TRUE(Answer(task->Execute(), 1));
}

TEST_F(TransportTest, ACacheGivesBackWhatWasSavedAndNothingElse) {
  using Response = Wire::GetUserStoreReviewStateResponseT;
  auto& stored = Get<IDataPersistenceWithDeletionList>();
  const auto cache = scope.Make<ResponseDataProvider>("Key");
  cache->SaveData(State());
  EXPECT_EQ(cache->TryToGetData<Response>()->min_level, 40);
  // One key makes two entries: the data under the key itself, and the time of saving, written as
  // decimal ticks, under the key with "timeStamp" added.
  EXPECT_EQ(stored.GetString("KeytimeStamp"), std::to_string(ToTicks(StartTime)));
  EXPECT_EQ(cache->GetDataSaveTime(), StartTime);
  // What was saved as one kind of response is not handed out as another.
  EXPECT_FALSE(cache->TryToGetData<Wire::SyncResponseT>());

  // Both entries get the same damage: nothing, text that is not Base64, and Base64 that holds no
  // saved response. None of them is a number of ticks either, so the time is missing too.
  for (const char* damage : {"", "not base 64!", "AAECAwQFBgc="}) {
    stored.SetString("Key", damage, false);
    stored.SetString("KeytimeStamp", damage, false);
    EXPECT_FALSE(cache->TryToGetData<Response>());
    EXPECT_FALSE(cache->GetDataSaveTime());
  }
}

TEST_F(TransportTest, CardPacksAreAnnouncedWhetherOrNotTheRewardsAreApplied) {
  std::vector<size_t> announced;
  Get<SignalBus>().On<CardAssetDownloadRequiredSignal>().Subscribe(
      probe.Get(), [&](const auto& signal) { announced.push_back(signal.cardRewardModels.size()); });
  std::vector<std::unique_ptr<Wire::ItemT>> items;
  AddCoins(items, 30);
  const int64_t coins = Me().Coin();
  auto& helper = Get<IRewardResponseHelper>();
  // With true the 30 coins are added. The second call, with false, is given the same coins again
  // and adds none, so the balance rises by 30 and not by 60, though both items are returned.
  helper.Apply(items, true);
  Add(items).data.Set(Wire::CardPackT());
  EXPECT_EQ(helper.Apply(items, false).size(), 2u);
  EXPECT_EQ(Me().Coin(), coins + 30);
  // The first call had no card pack and sent no signal at all, not one with a count of zero.
  EXPECT_EQ(announced, std::vector<size_t>{1});
}

}  // namespace
}  // namespace Kelvo::Lumora::Network
