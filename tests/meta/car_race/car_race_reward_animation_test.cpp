#include "meta/car_race/view/car_race_reward_animation.h"

#include "kit/header/i_game_header_view.h"
#include "kit/rewards/generic_reward_view.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// The animation's own part of the race scene.
constexpr std::string_view Animation = R"(
  <CarRaceRewardAnimation stretch="both">
    <Node name="Root" stretch="both" active="false">
      <Image name="Overlay" sprite="white" color="#000000" alpha="0" stretch="both"/>
      <Button name="TapArea" stretch="both"/>
      <Node name="Row"><Node at="-260 0"/><Node at="0 0"/><Node at="260 0"/></Node>
      <Node name="Containers">
        <Node name="Container0"><Image name="Glow" sprite="glow" size="320"/><Include template="GenericReward" name="Reward" size="160"/></Node>
        <Node name="Container1"><Image name="Glow" sprite="glow" size="320"/><Include template="GenericReward" name="Reward" size="160"/></Node>
        <Node name="Container2"><Image name="Glow" sprite="glow" size="320"/><Include template="GenericReward" name="Reward" size="160"/></Node>
      </Node>
      <Include template="Ribbon" name="Ribbon" at="0 495"/>
      <Include template="TapToContinue" name="TapToContinue" at="0 220"/>
    </Node>
  </CarRaceRewardAnimation>)";

// A header that only shows and hides.
struct QuietHeader final : Object, MainScene::IGameHeaderView {
  bool IsInteractable() const override { return true; }
  void SetInteraction(bool) override {}
  MainScene::GameHeaderSettings Settings() const override { return settings; }
  void SetGameHeaderSettings(MainScene::GameHeaderSettings value) override { settings = value; }
  bool IsVisible() const override { return true; }
  Task<> HideHeader(float, float) override { co_return; }
  Task<> ShowHeader(float, float) override {
    ++shown;
    co_return;
  }
  void WarmUpAnimations() override {}
  Task<> SwitchHeaderToHammer(bool) override { co_return; }
  void PlayStartHitAnimation() override {}
  void SetLevelCompletePositions(bool) override {}
  void SetGameHeaderFade(MainScene::HeaderFade, float, float) override {}
  MainScene::LifeView& GetLifeView() override { throw std::logic_error("no lives here"); }
  Ui::IParticleTarget& GetHammerView() override { throw std::logic_error("no hammer here"); }

  MainScene::GameHeaderSettings settings;
  int shown = 0;
};

class CarRaceRewardAnimationTest : public Testing::SceneTest {
 protected:
  CarRaceRewardAnimationTest() {
    game->BindInstance<Ui::IMainAudioController>(device);
    game->BindInstance<MainScene::IGameHeaderView>(header);
    game->Build();
  }

  // The cup's reward views, each showing its coins.
  RewardViews Cup(const std::vector<int64_t>& coins) {
    RewardViews views;
    for (const int64_t amount : coins) {
      const Ref<Shop::GenericRewardView> view = Show<Shop::GenericRewardView>("GenericReward");
      view->Configure(Shop::RewardBaseModel::Coins(amount), true, true);
      views.push_back(view);
    }
    return views;
  }

  // A fresh scene's animation in place of the last.
  void Renew() {
    animation->GetNode().Destroy();
    animation = ShowXml<CarRaceRewardAnimation>(std::string(Animation));
    Step();
  }

  // Starts both halves, as the scene does, with the particles recorded.
  void Play(RewardViews views, Shop::RewardList claimed) {
    animation->Init([this](MainScene::RewardAnimationParams params) {
      flights.push_back(params);
      return Task<>();
    });
    play = animation->PlayAnimation(std::move(views), std::move(claimed));
    claim = animation->ShowClaim();
  }

  Node& Container(int index) { return *animation->GetNode().Find("Root/Containers/Container" + std::to_string(index)); }
  std::vector<bool> ActivePlaces() {
    std::vector<bool> active;
    for (const auto& place : animation->GetNode().Find("Root/Row")->Children()) active.push_back(place->IsActiveSelf());
    return active;
  }

  Ref<MainScene::SilentDevice> device = game->Make<MainScene::SilentDevice>();
  Ref<QuietHeader> header = game->Make<QuietHeader>();
  Ref<CarRaceRewardAnimation> animation = ShowXml<CarRaceRewardAnimation>(std::string(Animation));
  std::vector<MainScene::RewardAnimationParams> flights;
  Task<> play;
  Task<> claim;
};

// One or two rewards grow larger than three, and each takes a place of the row, the others standing down.
TEST_F(CarRaceRewardAnimationTest, FewRewardsGrowLargerAndTakeOnlyTheirPlaces) {
  const std::tuple<std::vector<int64_t>, float, std::vector<bool>> cases[] = {
      {{100}, 2.1f, {true, false, false}},
      {{100, 200}, 2.1f, {true, true, false}},
      {{100, 200, 300}, 1.75f, {true, true, true}}};
  for (const auto& [coins, scale, places] : cases) {
    Renew();
    Play(Cup(coins), {});
    Await(play, 5);
    EXPECT_EQ(ActivePlaces(), places) << coins.size();
    EXPECT_NEAR(Container(0).Scale().x, scale, 0.01f) << coins.size();
    EXPECT_EQ(Container(0).Find("Reward/Item/Amount")->Get<Text>().GetText(), "100");
  }
}

// A tap counts only once the label is up; then the claimed rewards fly to the header, as fast as a card among them
// makes them all, the card's after the others; a failed claim's empty list flies nothing, and the end plays anyway.
TEST_F(CarRaceRewardAnimationTest, TheTapSendsTheClaimedRewardsToTheHeader) {
  Shop::RewardBaseModel card = Shop::RewardBaseModel::CardPack({});
  const std::tuple<Shop::RewardList, std::vector<float>, std::vector<float>> cases[] = {
      {{Shop::RewardBaseModel::Coins(100), Shop::RewardBaseModel::Stars(2)}, {1, 1}, {0, 0}},
      {{Shop::RewardBaseModel::Coins(100), card}, {1.5f, 1.5f}, {0, 1}},
      {{}, {}, {}}};
  for (const auto& [claimed, speeds, delays] : cases) {
    Renew();
    flights.clear();
    Play(Cup({100, 200}), claimed);
    Tap("TapArea");
    RunFor(0.3f);
    EXPECT_FALSE(claim.IsDone());
    EXPECT_TRUE(flights.empty()) << "a tap before the label has no effect";
    Await(play, 5);
    Tap("TapArea");
    Await(claim, 5);
    std::vector<float> flownSpeeds;
    std::vector<float> flownDelays;
    for (const MainScene::RewardAnimationParams& flight : flights) {
      flownSpeeds.push_back(flight.speed);
      flownDelays.push_back(flight.delay);
      EXPECT_FALSE(flight.setToModelValues);
    }
    EXPECT_EQ(flownSpeeds, speeds) << claimed.size();
    EXPECT_EQ(flownDelays, delays) << claimed.size();
    EXPECT_FALSE(Container(1).IsActiveSelf()) << "the rewards have gone";
  }
  EXPECT_EQ(header->shown, 3) << "the header shows its counters at every end";
}

// The end puts the containers back as they were, glow off, so that the same animation plays again, growing further.
TEST_F(CarRaceRewardAnimationTest, TheEndResetsTheContainersForTheNextPlay) {
  Container(0).SetScale(0.8f);
  for (const float grown : {2.1f, 2.52f}) {
    Play(Cup({100}), {Shop::RewardBaseModel::Coins(100)});
    Await(play, 5);
    EXPECT_NEAR(Container(0).Scale().x, grown, 0.01f);
    EXPECT_TRUE(Container(0).IsActiveSelf());
    Tap("TapArea");
    Await(claim, 5);
    EXPECT_FALSE(Container(0).IsActiveSelf());
    EXPECT_NEAR(Container(0).Scale().x, 0.8f, 0.01f);
    EXPECT_NEAR(Container(0).Find("Glow")->Alpha(), 0, 0.01f);
  }
  EXPECT_EQ(flights.size(), 2u);
}

// A card waits while its particles set off, its amount fading before it goes; the coins beside it go at once.
TEST_F(CarRaceRewardAnimationTest, ACardStaysUntilItsParticlesLeaveThenItsAmountFadesAndItGoes) {
  RewardViews views = Cup({100});
  const Ref<Shop::GenericRewardView> card = Show<Shop::GenericRewardView>("GenericReward");
  card->Configure(Shop::RewardBaseModel::CardPack({}), true, true);
  views.push_back(card);
  Play(std::move(views), {Shop::RewardBaseModel::Coins(100), Shop::RewardBaseModel::CardPack({})});
  Await(play, 5);
  Tap("TapArea");
  const Node& amount = *Container(1).Find("Reward/Item/Amount");
  RunFor(1.1f);
  EXPECT_NEAR(Container(0).Scale().x, 0, 0.01f) << "the coins have gone";
  EXPECT_GT(Container(1).Scale().x, 1) << "the card is still there";
  EXPECT_NEAR(amount.Get<Text>().Alpha(), 1, 0.01f);
  RunFor(0.1f);
  EXPECT_LT(amount.Get<Text>().Alpha(), 0.9f) << "its amount fades";
  EXPECT_GT(Container(1).Scale().x, 1);
  RunFor(0.1f);
  EXPECT_NEAR(Container(1).Scale().x, 0, 0.01f);
  Await(claim, 5);
}

}  // namespace
}  // namespace Kelvo::Lumora::CarRace
