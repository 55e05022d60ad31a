#include "engine/graphics/text.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {
namespace {

// Other players' names come from the server, which lets through any character a name field takes elsewhere: every
// label that shows one draws it as written, so that a name can never restyle or resize what is around it.
class PlayerNamesTest : public Testing::SceneTest {
 protected:
  PlayerNamesTest() {
    for (const char* label : {"CarRaceEvent"}) Downloaded(label);
    game->BindInstance<Ui::IMainAudioController, Services::IHaptic>(device);
    game->Build();
  }

  Ref<SilentDevice> device = game->Make<SilentDevice>();
};

TEST_F(PlayerNamesTest, EveryLabelOfAnotherPlayersNameDrawsItsTagsAsWritten) {
  const std::string name = "<size=160>Al</size>";
  // The banner's text is a term with the duel's opponent formatted in.
  const struct {
    const char* key;
    const char* label = "Name";
  } labels[] = {{"CarRaceProfile"}, {"KnightChallengeAvatar"}, {"DuelProfile"},
                {"LeagueRowFace"},  {"LeaderboardRow"},        {"Generic", "Description"}};
  for (const auto& [key, labelName] : labels) {
    SCOPED_TRACE(key);
    const Ref<Node> view = Show(key);
    Node* label = view->Find(labelName);
    ASSERT_TRUE(label);
    Text& text = label->Get<Text>();
    text.SetText(name);
    EXPECT_EQ(text.GlyphCount(), static_cast<int>(name.size())) << "a tag of the name was read as markup";
    view->Destroy();
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::MainScene
