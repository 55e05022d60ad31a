/*
 * Checks against a loopback server what the journey's sync command sends and how its replies meet
 * progress made in the meantime. The fixture gives the model a season and a state with no points;
 * the tests change the model, send the command, then compare the request, the model and the cache.
 * One test holds replies back to fix their order, the other answers three syncs in turn, each
 * starting from the state the last one left.
 */
#include "meta/journey/network/journey_sync.h"

#include <condition_variable>
#include <mutex>

#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/network/journey_cache_helper.h"
#include "tests/meta/journey/journey_season.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Journey {
namespace {

using Testing::Season;

constexpr char SyncPath[] = "/journey/user/sync";

class JourneySyncTest : public Network::CommandTest {
 protected:
  JourneySyncTest() {
    scope.Bind<JourneyUserEventStateProvider>();
    scope.Bind<JourneyCacheHelper, IJourneyCacheHelper>();
    scope.Bind<JourneyStateSyncRequestCommand>();
    scope.Build();
    const Season season(3600, {1, 2, 2, 2});
    Model().Update(season.event, season.config);
    const Wire::JourneyUserEventStateT fresh = Season::State(1, 0);
    Model().UpdateUserState(&fresh);
  }

  static std::string Reply(Wire::JourneyUserEventStateT state) {
    Wire::JourneyUserStateResponseT response;
    response.user_state = std::make_unique<Wire::JourneyUserEventStateT>(std::move(state));
    return Packed(std::move(response));
  }

  JourneyMainModel& Model() { return Get<JourneyMainModel>(); }
  JourneyStateSyncRequestCommand& Command() { return Get<JourneyStateSyncRequestCommand>(); }
  // The overtaking test waits on this count while the replies are held, so it relies on a request
  // being counted before it is answered.
  std::size_t SyncsSent() const { return server.Requests(SyncPath).size(); }
};

TEST_F(JourneySyncTest, AnOvertakenReplyUndoesNoPointAndTheNewerProgressIsSentAgain) {
  // The server answers each sync, in the order the test lets them through, with the progress that it was sent.
  std::mutex mutex;
  std::condition_variable changed;
  int arrived = 0;
  int letThrough = 0;
  server.Handle(SyncPath, [&](const Kelvo::Testing::LoopbackServer::Request& request) {
    std::unique_lock lock(mutex);
    // Numbered under the lock, the requests get 0, 1 and 2 as they arrive. The wait gives the lock
    // up, so a later request can take its number while an earlier one is held; request 1 passes
    // once letThrough is 2 or more.
    const int index = arrived++;
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return letThrough > index; });
    auto envelope = Wire::UnpackRequest(AsBytes(request.body));
    const auto* sent = Wire::BodyOf<Wire::JourneySyncRequestT>(envelope);
    return Kelvo::Testing::LoopbackServer::Reply{.body = Reply(Season::State(sent->step, sent->points))};
  });
  const auto open = [&](int count) {
    const std::lock_guard lock(mutex);
    letThrough = count;
    changed.notify_all();
  };

  const Task<Network::WebResult> first = Command().Send(false);
  ASSERT_TRUE(PumpUntil([&] { return SyncsSent() == 1; }));
  // The first sync has already left with 0 points, so the point gained here makes its echoed reply
  // older than the model.
  Model().TryToIncreaseCurrentStepProgress(50, nullptr);
  const Task<Network::WebResult> second = Command().Send(false);
  ASSERT_TRUE(PumpUntil([&] { return SyncsSent() == 2; }));

  open(1);
  const bool resent = PumpUntil([&] { return SyncsSent() == 3; });
  EXPECT_EQ(Model().CurrentStepProgress(), 1) << "the first reply knew nothing of the point";
  // Released before the assertion, which on failure returns at once while handlers may still be
  // waiting on this test's local mutex and counters.
  open(3);
  ASSERT_TRUE(resent) << "the first sync sends the newer progress";
  EXPECT_EQ(Sent<Wire::JourneySyncRequestT>(SyncPath).points, 1);
  EXPECT_TRUE(Answer(first));
  EXPECT_TRUE(Answer(second));
  EXPECT_EQ(Model().CurrentStepProgress(), 1);
  EXPECT_EQ(Get<IJourneyCacheHelper>().GetUserState()->current_points, 1);
}

TEST_F(JourneySyncTest, ASyncSendsTheWholeProgressAndAClosingReplyEmptiesModelAndCache) {
  Model().TryToIncreaseCurrentStepProgress(50, nullptr);
  Model().MarkRewardAsClaimed(2);
  Get<IJourneyCacheHelper>().SaveUserState();
  server.Answer(SyncPath, {.body = Reply(Season::State(1, 1))});
  EXPECT_TRUE(Answer(Command().Send(true)));
  const auto sent = Sent<Wire::JourneySyncRequestT>(SyncPath);
  EXPECT_EQ(std::tuple(sent.event_id, sent.step, sent.points, sent.claimed_reward_ids, sent.finalized),
            std::tuple(6'000'000'001, 1, 1, std::vector<int>{2}, true));

  server.Answer(SyncPath, {.status = 500});
  EXPECT_FALSE(Answer(Command().Send(false)));
  EXPECT_EQ(Model().CurrentStepProgress(), 1) << "a failed sync changes nothing";

  Wire::JourneyUserEventStateT closed = Season::State(2, 0);
  closed.finished = true;
  server.Answer(SyncPath, {.body = Reply(std::move(closed))});
  EXPECT_TRUE(Answer(Command().Send(true)));
  EXPECT_EQ(Model().EventId(), -1);
  // The reply named step 2, so step 1 shows that the model was reset rather than given the reply's
  // state.
  EXPECT_EQ(Model().CurrentStep(), 1);
  EXPECT_FALSE(Get<IJourneyCacheHelper>().GetUserState());
}

}  // namespace
}  // namespace Kelvo::Lumora::Journey
