/*
 * Flies rewards across the screen and reads from a fake header what each flight did. The header
 * writes every update into one string, so a single comparison checks the amounts, their order and
 * the settling call at the end. Creating a flight only returns a handle; Play() starts it, and its
 * task yields true once everything has landed and false when it is killed. Further tests cover
 * empty flights, reuse of particles, frame requests and a target that closes early.
 */
#include "board/presentation/particles/lumora_particle_system.h"

#include "board/presentation/particles/reward_tasks.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/profile/model/avatar_model.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/meta/town/fake_town.h"
#include "tests/support/scene_test.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::Game {
namespace {

// Stands for all that the flights touch, and writes down what they do to it.
class FakeHeader final : public Object,
                         public MainScene::QuietHeader,
                         public MainScene::IInfiniteLifeController,
                         public Ui::IPMProfilePictureProvider,
                         public Ui::IParticleTarget {
 public:
  // The overloads without an amount write a word, those with one write the number, and "~" marks
  // an animated change. "1~ 1~ coins" thus reads as two animated steps of 1 and then the settling.
  Task<> UpdateLife(bool) override { return Note("lives"); }
  Task<> UpdateLife(int64_t amount, bool animate) override { return Note(amount, animate); }
  Task<> UpdateCoin(bool) override { return Note("coins"); }
  Task<> UpdateCoin(int64_t amount, bool animate) override { return Note(amount, animate); }
  Task<> UpdateStar(bool) override { return Note("stars"); }
  Task<> UpdateStar(int64_t amount, bool animate) override { return Note(amount, animate); }
  void UpdateHeader() override { log += "infinite"; }
  void GetProfilePic(const Ui::ProfilePictureParams& params, std::function<void(Sprite)>) override {
    log += fmt::format("{}/{} ", params.bundleId, params.avatarId);
  }
  Vec2 GetParticlePosition() const override { return {200, 850}; }
  void OnParticleHit() override { ++hits; }
  void CompleteParticleHit() override {}

  bool IsInfiniteLifeActive() const override { return false; }
  Sprite EmptyAvatarSprite() override { return {}; }
  Sprite EmptyAvatarTexture() override { return {}; }

  std::string log;
  int hits = 0;

 private:
  Task<> Note(const char* settled) {
    log += settled;
    return {};
  }
  Task<> Note(int64_t amount, bool animate) {
    log += fmt::format("{}{} ", amount, animate ? "~" : "");
    return {};
  }
};

class RewardFlightsTest : public Testing::SceneTest {
 protected:
  RewardFlightsTest() {
    game->BindInstance<MainScene::IGameHeaderController, MainScene::IInfiniteLifeController,
                       Ui::IPMProfilePictureProvider>(header);
    game->Bind<Profile::AvatarModel>();
    // The one header stands for all four targets, so its hits add up over every kind of flight.
    // The system is installed before Build() and resolved after it.
    LumoraParticleSystem::Install(*game, *screen, {header, header, header, header});
    game->Build();
    particles = &game->Resolve<LumoraParticleSystem>();
  }

  // What a whole flight does.
  std::string Fly(const Ui::ParticleTaskHandle& flight) {
    EXPECT_TRUE(Await(flight.Play(), 5));
    EXPECT_EQ(particles->FlyingCount(), 0);
    // Hands the log over and empties it, so the next flight starts from a blank one.
    return std::exchange(header->log, {});
  }

  static constexpr Vec2 Spawn{0, -300};
  Ref<FakeHeader> header = game->Make<FakeHeader>();
  Ref<LumoraParticleSystem> particles;
};

TEST_F(RewardFlightsTest, EachKindCountsUpAsItLandsAndThenSettles) {
  // Bundle 4 gets the avatars 0 and 1, which the avatar flight below reports as "4/0 4/1 ".
  game->Resolve<Profile::AvatarModel>().Initialize({{4, {{0, 4}, {1, 4}}}});
  EXPECT_EQ(Fly(particles->CreateCoinParticles(3)), "1~ 1~ 1~ coins");
  EXPECT_EQ(header->hits, 3);
  // Ten particles fly for the 25 coins, each counting 2 as asked, and the last argument leaves out
  // the settling "coins".
  EXPECT_EQ(Fly(particles->CreateCoinParticles(25, Spawn, 2, false)), "2~ 2~ 2~ 2~ 2~ 2~ 2~ 2~ 2~ 2~ ");
  EXPECT_EQ(Fly(particles->CreateLifeParticles(2)), "1 1 lives");
  // 50 stars are split over ten particles of 5; 150 come in steps of 15.
  EXPECT_EQ(Fly(particles->CreateStarParticle(50, Spawn)), "5 5 5 5 5 5 5 5 5 5 stars");
  EXPECT_TRUE(Fly(particles->CreateStarParticle(150, Spawn)).starts_with("15~ "));
  EXPECT_EQ(Fly(particles->CreateStarParticle(Spawn, {2, 2}, {1, 1}, 1, true)), "1 stars");
  EXPECT_EQ(Fly(particles->CreateStarParticle(Spawn, [&] { header->log += "hit"; }, 3)), "3 hit");
  EXPECT_EQ(Fly(particles->CreateInfiniteLifeParticle()), "infinite");
  EXPECT_EQ(Fly(particles->CreateAvatarParticles(4)), "4/0 4/1 ");
  EXPECT_EQ(Fly(particles->CreateProgressBarParticles(20, Spawn, {0, 0}, [&] { header->log += "."; })),
            std::string(20, '.'));
}

TEST_F(RewardFlightsTest, AFlightOfNothingEndsAtOnce) {
  EXPECT_TRUE(particles->CreateCoinParticles(0).Play().IsDone());
  EXPECT_TRUE(particles->CreateAvatarParticles(99).Play().IsDone());
  EXPECT_TRUE(particles->PlayParticleAnimation(Shop::RewardBaseModel::Stars(-1), Spawn).IsDone());
  // Bundle 4 is unknown here, because this test never initialises the avatar model.
  EXPECT_TRUE(particles->PlayParticleAnimation(Shop::RewardBaseModel::AvatarBundle(4), Spawn).IsDone());
}

TEST_F(RewardFlightsTest, AFlightFasterThanItsSpawningStillBringsAll) {
  CustomParticleParams shape = CustomParticleParams::Default(Spawn, 20);
  // Spawning is spread over a second, so early stars can land before the last has started. The
  // flight must not take that for its end.
  shape.spawnDuration = 1;
  EXPECT_EQ(Fly(particles->CreateStarParticle(3, shape)), "1~ 1~ 1~ stars");
}

TEST_F(RewardFlightsTest, KillingLeavesLandedParticlesToTheirNewFlight) {
  const auto killed = particles->CreateCoinParticles(5);
  const Task<bool> result = killed.Play();
  // The two landed coins are free again, so the next flight can take one of them over while the
  // first still has others in the air.
  ASSERT_TRUE(RunUntil([&] { return header->hits == 2; }));
  const auto other = particles->CreateCoinParticles(1, Spawn, 1, false);
  other.Play().RunSilent();
  Step();

  killed.Kill();
  EXPECT_FALSE(result.Result());
  // Only the coin of the new flight may remain. Its log then shows three entries: two from coins
  // that landed before the kill and one of its own.
  EXPECT_EQ(particles->FlyingCount(), 1);
  EXPECT_EQ(Fly(other), "1~ 1~ 1~ ");
}

// The layer asks for frames only while a flight spawns, so that a still screen under it can wait; the flight then
// moves from the frame in which it is played.
TEST_F(RewardFlightsTest, TheLayerAsksForFramesOnlyWhileAFlightIsPlayed) {
  const auto isStill = [&] {
    Step();
    return runtime.SecondsUntilDue() > 1;
  };
  EXPECT_TRUE(isStill());
  const auto flight = particles->CreateCoinParticles(3);
  EXPECT_TRUE(isStill());
  const Task<bool> landed = flight.Play();
  // The step inside isStill() is what lets the first coins appear, so the count is read after it.
  EXPECT_FALSE(isStill());
  EXPECT_GT(particles->FlyingCount(), 0);
  EXPECT_TRUE(Await(landed, 5));
  EXPECT_TRUE(isStill());
}

TEST_F(RewardFlightsTest, BoostersFinishTheirFlightWhenTheTownClosesUnderThem) {
  const auto town = game->CreateChild("Town");
  town->Bind<FakeTown, Town::ITownCanvasView>().Export();
  town->Build();
  // The Ref keeps the button alive beyond its scope, so its hits can still be read after the town
  // has closed.
  const Ref<FakeTown> button = &town->Resolve<FakeTown>();
  const auto flight = particles->CreateBoosterParticles(5, BoosterType::Shuffle, true);
  flight.Play().RunSilent();
  ASSERT_TRUE(RunUntil([&] { return button->hits == 1; }));

  town->Close().RunSilent();
  // The flight is already under way and is played again here only to wait for its end. The
  // boosters still in the air must finish without touching the closed button.
  Fly(flight);
  EXPECT_EQ(button->hits, 1);
}

TEST(ParticleStarTask, BulgesTowardsTheMiddleAndEndsBelowTheTarget) {
  const ParticleStarTaskParams star{
      .onParticleHit = {}, .topOffset = 3, .targetPosition = {0, 13}, .midPosition = {-5, 8}};
  // The end lies topOffset below the target: 13 - 3 = 10. The middle point is halfway up, at 5,
  // and moves to the side of midPosition by 1, not by its full 5.
  EXPECT_EQ(star.Waypoints(), (std::vector<Vec2>{{0, 0}, {-1, 5}, {0, 10}}));
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
