// The two lists that the game and the server keep in step: feature test groups and once-only tutorials.

#include <nlohmann/json.hpp>

#include "app/player/auth_model.h"
#include "app/player/groups/ab_group_controller.h"
#include "app/player/groups/ab_test_model.h"
#include "app/player/unlocks/feature_tutorial_controller.h"
#include "engine/runtime/signal_bus.h"
#include "protocol/commands/auth_command_response_signal.h"
#include "protocol/messages.h"
#include "protocol/wire/envelope.h"
#include "tests/app/player/player_test.h"

namespace Kelvo::Lumora::Player {
namespace {

class ServerLists : public PlayerTest {
 protected:
  // The recorder starts as not reachable. This runs before SetUp, so the first start already finds
  // a connection.
  ServerLists() { around->status = NetworkStatus::Connected; }

  // Answers the oldest call, and returns what it asked.
  template <class Request, class Response>
  Request Answer(Response response) {
    // The call is copied because pop_front destroys the stored one, and at(0) throws if nothing
    // was sent. The two steps after the reply let the waiting code take it before the test goes
    // on.
    const Surroundings::Call call = around->calls.at(0);
    around->calls.pop_front();
    const auto envelope = std::make_shared<Wire::ResponseDataUnion>();
    envelope->Set(std::move(response));
    call.reply.Resolve(envelope);
    Step(2);
    auto request = Wire::UnpackRequest(call.body);
    return *Wire::BodyOf<Request>(request);
  }

  std::vector<Wire::FeatureTutorial> AnswerUnseen(std::vector<Wire::FeatureTutorial> unseen) {
    Wire::FeatureTutorialSyncResponseT response;
    response.tutorials = std::move(unseen);
    return Answer<Wire::FeatureTutorialSyncRequestT>(response).seen_tutorials;
  }

  // Starts up logged in, has the server assign one group, and returns how many the game sent.
  size_t SyncGroups(Wire::AbFeature feature, int group) {
    Get<AuthModel>().SetState(AuthState::Authenticated);
    // Init waits for the reply, so it is started first, then answered, and only then awaited.
    const Task<> init = Get<ABGroupController>().Init();
    Wire::ABFeatureGroupSyncResponseT response;
    auto& entry = *response.groups.emplace_back(std::make_unique<Wire::ABFeatureGroupT>());
    entry.feature = feature;
    entry.group = group;
    const size_t sent = Answer<Wire::ABFeatureGroupSyncRequestT>(response).groups.size();
    Await(init);
    return sent;
  }

  void LogIn() { Get<SignalBus>().Fire(Network::AuthCommandResponseSignal{}); }
  FeatureTutorialController& Seen() { return Get<FeatureTutorialController>(); }
};

TEST_F(ServerLists, GroupsAreMigratedMergedAndKeptButNeverSentForAFreshAccount) {
  // SetUp has already started the game once, so the groups in the older format are stored and then
  // picked up by a restart. Both go out in the sync, hence 2, and their old key is removed.
  Stored().SetObject("abGroupModel", nlohmann::json{{"tutorialGroup", 3}, {"adMonLevels", 1}});
  Restart();
  EXPECT_EQ(SyncGroups(Wire::AbFeature::EVENT_CONFIG, 2), 2u);
  EXPECT_FALSE(Stored().HasKey("abGroupModel"));

  Restart();
  // Nobody logs in after this restart, so no call is made and all three groups, two migrated and
  // one assigned, come from storage.
  Await(Get<ABGroupController>().Init());
  EXPECT_TRUE(around->calls.empty());
  EXPECT_EQ(Get<ABTestModel>().tests,
            (ABTestModel::Tests{{AbTest::AdMonLevels, 1}, {AbTest::LevelTutorial, 3}, {AbTest{7}, 2}}));

  Restart();
  // A fresh account sends none of the three stored groups, and the tutorial group, 3 until now,
  // reads as 0.
  Me().SetIsFreshUser(true);
  EXPECT_EQ(SyncGroups(Wire::AbFeature::EVENT, 1), 0u);
  EXPECT_EQ(Get<ABTestModel>().GetTest(AbTest::LevelTutorial), 0);
}

TEST_F(ServerLists, StartUpWaitsFiveSecondsForTheGroups) {
  Get<AuthModel>().SetState(AuthState::Authenticated);
  const Task<> init = Get<ABGroupController>().Init();
  // The call stays unanswered: at 4.9 seconds Init still waits, and at 5.1 it has ended as a
  // success with nothing stored.
  RunFor(4.9f);
  EXPECT_FALSE(init.IsDone());
  RunFor(0.2f);
  EXPECT_TRUE(init.HasSucceeded());
  EXPECT_FALSE(Stored().HasKey("newAbGroupModel"));
}

TEST_F(ServerLists, ACompletionIsSentUntilTheServerHasAcknowledgedIt) {
  using enum Wire::FeatureTutorial;
  LogIn();
  // The login's request went out before the connection dropped and before anything was completed,
  // so its list is empty. Its late reply calls the leaderboard tutorial unseen, but the completion
  // made in the meantime must win.
  around->status = NetworkStatus::NotReachable;
  Seen().OnTutorialCompleted(Tutorials::TutorialType::Leaderboard);
  Seen().CompleteTutorial(FeatureTutorial::None);
  EXPECT_TRUE(AnswerUnseen({GLUE, STAR_LEADERBOARD, Wire::FeatureTutorial{99}}).empty());
  EXPECT_TRUE(around->calls.empty());

  Restart();
  EXPECT_FALSE(Seen().IsTutorialCompleted(FeatureTutorial::Glue));
  EXPECT_TRUE(Seen().IsTutorialCompleted(FeatureTutorial::StarLeaderboard));
  around->status = NetworkStatus::Connected;
  LogIn();
  // The pending completion goes out at the next login. This reply no longer lists it as unseen,
  // which acknowledges it, so the request after that carries GLUE alone.
  EXPECT_EQ(AnswerUnseen({GLUE}), std::vector{STAR_LEADERBOARD});
  Seen().CompleteTutorial(FeatureTutorial::Glue);
  EXPECT_EQ(AnswerUnseen({}), std::vector{GLUE});
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
