#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/view/versus_bar.h"
#include "protocol/messages.h"
#include "tests/meta/main_scene/event_scene_test.h"

namespace Kelvo::Lumora::Knights {
namespace {

using Versus = KnightsChallengeVersusState;
using User = KnightsChallengeUserState;

class KnightsModelsTest : public MainScene::EventSceneTest {
 protected:
  KnightsModelsTest() {
    Downloaded("KnightsChallenge");
    game->Bind<KnightsChallengeModel>();
    game->Bind<KnightsChallengeGameModel>();
    game->Build();
  }

  static Wire::EventT Event(int64_t seconds) {
    Wire::EventT event;
    event.event_id = 5;
    event.event_type = Wire::EventType::KNIGHTS_CHALLENGE;
    event.event_duration_seconds = seconds;
    event.eligible_to_join = true;
    return event;
  }

  KnightsChallengeModel& Model() { return game->Resolve<KnightsChallengeModel>(); }
};

// A win scores by the failed tries before it, the last entry for any more; the level's end shows for the first three.
TEST_F(KnightsModelsTest, AWinScoresByItsTriesAndKeepsWhatItScored) {
  KnightsChallengeGameModel& game = this->game->Resolve<KnightsChallengeGameModel>();
  EXPECT_EQ(game.NextScore(), 0) << "no points before the event's rules";
  game.ApplyData({3, 2, 1});
  const std::tuple<int, int, bool> cases[] = {{0, 3, true}, {1, 2, true}, {2, 1, true}, {3, 1, false}, {40, 1, false}};
  for (const auto& [tries, points, levelEnd] : cases) {
    game.UpdateRetryCount(tries);
    EXPECT_EQ(game.NextScore(), points) << tries;
    EXPECT_EQ(game.CanShowLevelEnd(), levelEnd) << tries;
  }

  game.UpdateRetryCount(1);
  game.UpdateTryCountForLevel();
  game.UpdateScore();
  EXPECT_EQ(game.Score(), 1);
  // The server's answer resets the level; the level's end still shows what the win scored, and after how many tries.
  game.ResetModel();
  EXPECT_EQ(game.Score(), 0);
  EXPECT_EQ(game.TryCount(), 0);
  EXPECT_EQ(game.ScoreAtWin(), 1);
  EXPECT_EQ(game.TryCountAtWin(), 2);

  // A report answered after the next win was scored leaves that win's points pending; the next win's answer takes them.
  game.UpdateScore();
  const int reported = game.Wins();
  game.UpdateScore();
  game.TakeScore(reported);
  EXPECT_EQ(game.Score(), 3);
  game.TakeScore(game.Wins());
  EXPECT_EQ(game.Score(), 0);
}

TEST_F(KnightsModelsTest, TheServersStatesMapToThePlayersAndAnUnknownOneChangesNeither) {
  KnightsChallengeModel& model = Model();
  model.ApplyData(Event(3600), Wire::KnightsChallengeEventConfigT());
  const std::tuple<int, Versus, User> cases[] = {
      {0, Versus::None, User::None},         {1, Versus::InProgress, User::InChallenge},
      {2, Versus::Win, User::EndChallenge},  {3, Versus::Tie, User::EndChallenge},
      {4, Versus::Lose, User::EndChallenge}, {9, Versus::Lose, User::EndChallenge}};
  for (const auto& [server, versus, user] : cases) {
    model.UpdateStates(static_cast<Wire::KnightsChallengeVersusState>(server));
    EXPECT_EQ(model.versusState, versus) << server;
    EXPECT_EQ(model.userState, user) << server;
    EXPECT_EQ(model.HasResult(), server >= 2) << server;
  }

  // A match found without opponents keeps the one known, and begins the challenge.
  model.opponent.userId = -7;
  Wire::KnightsChallengeMatchT match;
  match.challenge_id = "5-1-1";
  match.challenge_duration_seconds = 60;
  model.SetMatch(match, Wire::MatchFoundT());
  EXPECT_EQ(model.opponent.userId, -7);
  EXPECT_EQ(model.challengeId, "5-1-1");
  EXPECT_EQ(model.versusState, Versus::InProgress);
  EXPECT_EQ(model.userState, User::InChallenge);

  // An event with no time left is over as it arrives, but the player's challenge keeps it in view.
  model.ApplyData(Event(0), Wire::KnightsChallengeEventConfigT());
  EXPECT_FALSE(model.IsEventActive());
  EXPECT_TRUE(model.IsEventActiveForUser());
  model.Reset();
  EXPECT_FALSE(model.IsEventActiveForUser());
}

// The bar splits where the points divide, within the template's bounds.
TEST_F(KnightsModelsTest, TheVersusBarSplitsByThePointsWithinItsBounds) {
  const Ref<VersusBar> bar = Show<VersusBar>("KnightsVersusBar");
  Step();
  const std::tuple<int64_t, int64_t, float> cases[] = {{3, 1, 0.75f}, {1, 3, 0.25f}, {2, 2, 0.5f},  {0, 0, 0.5f},
                                                       {0, 5, 0.22f}, {5, 0, 0.78f}, {1, 99, 0.22f}};
  const Node& left = *bar->GetNode().Find("Bar/Track/LeftBar");
  const Node& icon = *bar->GetNode().Find("Bar/Track/Icon");
  for (const auto& [mine, theirs, ratio] : cases) {
    bar->SetScore(mine, theirs);
    EXPECT_FLOAT_EQ(bar->BarRatio(), ratio) << mine << ":" << theirs;
    EXPECT_FLOAT_EQ(left.AnchorMax().x, ratio) << mine << ":" << theirs;
    EXPECT_FLOAT_EQ(icon.AnchorMin().x, ratio) << mine << ":" << theirs;
  }
  EXPECT_EQ(bar->GetNode().Find("Bar/LeftScore")->Get<Text>().GetText(), "1");
  EXPECT_EQ(bar->GetNode().Find("Bar/RightScore")->Get<Text>().GetText(), "99");
}

}  // namespace
}  // namespace Kelvo::Lumora::Knights
