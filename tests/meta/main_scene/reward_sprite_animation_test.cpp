/*
 * Plays rewards as icons on the screen and checks that each is handed to the delegate to fly, and
 * that the play ends only when the flights do. Flights records the parameters of each request and
 * returns a task that the test settles.
 */
#include "meta/main_scene/rewards/reward_sprite_animation_player.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using Reward = Shop::RewardBaseModel;

struct Flights final : Object, IRewardSpriteAnimationPlayerDelegate {
  Task<> GetRewardAnimationTask(RewardAnimationParams params) override {
    asked.push_back(std::move(params));
    return landed.GetTask();
  }

  std::vector<RewardAnimationParams> asked;
  // Shared by all flights, so resolving it lands them together; resolved beforehand, it makes each
  // flight end at once.
  Completion<> landed;
};

class RewardSpriteAnimationTest : public Testing::SceneTest {
 protected:
  RewardSpriteAnimationTest() { player->SetDelegate(flights); }

  size_t IconCount() const { return screen->FindAll<Shop::GenericRewardView>().size(); }

  Ref<Flights> flights = game->Make<Flights>();
  Ref<RewardSpriteAnimationPlayer> player = ShowXml<RewardSpriteAnimationPlayer>("<RewardSpriteAnimationPlayer/>");
};

TEST_F(RewardSpriteAnimationTest, RewardsFlyFromTheirIconsAndThePlayEndsWhenTheyLand) {
  const Shop::RewardList rewards{Reward::Coins(1500), Reward::Stars(2), Reward::Boosters(BoosterType::Undo, 3),
                                 Reward::CardPack({})};
  const Task<> play = player->AutoPlay(rewards, 0.1f, 4, true, true);
  RunFor(0.6f);
  EXPECT_EQ(IconCount(), 4u);
  EXPECT_TRUE(flights->asked.empty());

  RunFor(2);
  EXPECT_EQ(IconCount(), 0u);
  ASSERT_EQ(flights->asked.size(), 4u);
  // The first icon is at the left of the upper row and the fourth is centred in the lower one,
  // about 166.7 above and below the middle.
  EXPECT_EQ(flights->asked[0].spawnPoint, Vec2(-300, 500.f / 3));
  EXPECT_EQ(flights->asked[0].speed, 1.5f);
  EXPECT_EQ(flights->asked[3].spawnPoint, Vec2(0, -500.f / 3));
  EXPECT_EQ(flights->asked[3].delay, 1);
  EXPECT_FALSE(play.IsDone());
  flights->landed.Resolve();
  EXPECT_TRUE(play.HasSucceeded());
}

TEST_F(RewardSpriteAnimationTest, ASecondPlayTakesOverTheIconsButEveryRewardFlies) {
  flights->landed.Resolve();
  const Task<> first = player->AutoPlay(Shop::RewardList(11, Reward::Coins(1)), 0, 4, true, true);
  RunFor(0.5f);
  EXPECT_EQ(IconCount(), 9u);
  // Starts while nine icons of the first play's eleven rewards are up. They give way to the single
  // new one, yet both plays finish and 11 + 1 = 12 flights are asked for.
  const Task<> second = player->AutoPlay({Reward::Stars(1)}, 0, 4, true, true);
  RunFor(0.6f);
  EXPECT_EQ(IconCount(), 1u);
  Await(WhenAll(first, second));
  EXPECT_EQ(flights->asked.size(), 12u);
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
