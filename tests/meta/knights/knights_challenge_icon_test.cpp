#include "engine/text/terms.h"
#include "kit/time/time_model.h"
#include "meta/knights/view/knights_challenge_icon_view.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Knights {
namespace {

class KnightsChallengeIconTest : public Testing::SceneTest {
 protected:
  KnightsChallengeIconTest() {
    Downloaded("KnightsChallenge");
    game->BindInstance<Ui::IMainAudioController>(device);
    game->Bind<Player::TimeModel>();
    game->Build();
  }

  Ref<MainScene::SilentDevice> device = game->Make<MainScene::SilentDevice>();
};

// A finished challenge's word pulses: each leg of 0.8 s whitens it as it shrinks, the next gives both back.
TEST_F(KnightsChallengeIconTest, AFinishedChallengesWordPulsesToWhiteAndBack) {
  const Ref<KnightsChallengeIconView> icon = Show<KnightsChallengeIconView>("KnightsChallengeIcon");
  Step();
  icon->SetStateText(true, false, false);
  const Node& word = *icon->GetNode().Find("Status");
  const Color ended = word.Get<Text>().GetColor();
  ASSERT_LT(ended.g, 0.5f);
  RunFor(0.8f);
  EXPECT_NEAR(word.Get<Text>().GetColor().g, 1, 0.05f);
  EXPECT_NEAR(word.Get<Text>().GetColor().b, 1, 0.05f);
  EXPECT_NEAR(word.Scale().x, 0.92f, 0.01f);
  RunFor(0.8f);
  EXPECT_NEAR(word.Get<Text>().GetColor().g, ended.g, 0.05f);
  EXPECT_NEAR(word.Scale().x, 1, 0.01f);

  // A word that is only the event's end stands still in its colour.
  icon->SetStateText(false, true, false);
  RunFor(0.8f);
  EXPECT_NEAR(word.Get<Text>().GetColor().g, ended.g, 0.01f);
  EXPECT_FLOAT_EQ(word.Scale().x, 1);
}

// The word is the term shouted, in the language the player has now; a script without capitals stands as it is.
TEST_F(KnightsChallengeIconTest, TheWordIsUpperCasedInThePlayersLanguage) {
  const Ref<KnightsChallengeIconView> icon = Show<KnightsChallengeIconView>("KnightsChallengeIcon");
  Step();
  const Text& word = icon->GetNode().Find("Status")->Get<Text>();
  icon->SetStateText(true, false, true);
  EXPECT_EQ(word.GetText(), "COLLECT");
  scope.Resolve<Terms>().SetLanguage(Terms::Japanese);
  EXPECT_EQ(word.GetText(), "受け取る");
  icon->SetStateText(true, false, false);
  EXPECT_EQ(word.GetText(), "終了");
  scope.Resolve<Terms>().SetLanguage(Terms::English);
  EXPECT_EQ(word.GetText(), "ENDED");
}

// The lance flies in mirrored with the points it brings, which read the right way round, and rise again from the icon.
TEST_F(KnightsChallengeIconTest, TheLanceBringsThePointsReadableAndTheyRiseFromTheIcon) {
  const Ref<KnightsChallengeIconView> icon = Show<KnightsChallengeIconView>("KnightsChallengeIcon");
  Step();
  const Task<> flight = icon->AnimateScoreUpdate(3, 0, 0);
  const Node& lance = *icon->GetNode().Find("Lance");
  const Node& points = *icon->GetNode().Find("Lance/Points");
  ASSERT_TRUE(RunUntil([&] { return lance.Scale().y > 0.5f; }, 2));
  EXPECT_LT(lance.WorldScale().x, 0) << "the lance points at the icon";
  EXPECT_GT(points.WorldScale().x, 0) << "its label is not mirrored";
  EXPECT_EQ(points.Get<Text>().GetText(), "+3");
  const Node& gained = *icon->GetNode().Find("Gained");
  ASSERT_TRUE(RunUntil([&] { return gained.IsActive(); }, 2));
  EXPECT_EQ(gained.Get<Text>().GetText(), "+3");
  Await(flight, 5);
}

}  // namespace
}  // namespace Kelvo::Lumora::Knights
