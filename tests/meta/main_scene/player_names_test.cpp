#include <algorithm>

#include "app/popups/messages/generic_text_popup.h"
#include "engine/graphics/text.h"
#include "engine/text/terms.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::MainScene {
namespace {

// Other players' names come from the server, which lets through any character a name field takes elsewhere: every
// label that shows one draws it as written, so that a name can never restyle or resize what is around it.
class PlayerNamesTest : public Testing::SceneTest {
 protected:
  PlayerNamesTest() {
    for (const char* label : {"CarRaceEvent"}) Downloaded(label);
    game->BindInstance<Ui::IMainAudioController, Services::IHaptic>(device);
    game->Bind<Ui::ViewHierarchyManager>();
    game->Build();
  }

  Ref<SilentDevice> device = game->Make<SilentDevice>();
};

TEST_F(PlayerNamesTest, EveryLabelOfAnotherPlayersNameDrawsItsTagsAsWritten) {
  const std::string name = "<size=160>Al</size>";
  // The banner's text is a term with the duel's opponent formatted in. The shop's pack and the store's sheet show a
  // product's name that the server may have chosen, and a leaderboard's tab a country code without a term.
  const struct {
    const char* key;
    const char* label = "Name";
  } labels[] = {{"CarRaceProfile"},       {"KnightChallengeAvatar"},    {"DuelProfile"},
                {"LeagueRowFace"},        {"LeaderboardRow"},           {"Generic", "Description"},
                {"ShopPack", "PackName"}, {"PlatformSheet", "Message"}, {"LeaderboardTab", "Label"}};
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

// The question whether to go on as the account that a social link found names that account and this one in a term whose
// own tags still act: the Japanese maintenance message breaks its line.
TEST_F(PlayerNamesTest, TheAccountSwitchQuestionDrawsTheNamesAsWrittenAndItsOwnTags) {
  const auto glyphsOf = [this](Popups::GenericTextPopupType type, const std::string& name) {
    const Ref<Popups::GenericTextPopup> popup = Show<Popups::GenericTextPopup>("GenericTextPopup");
    popup->SetData(Popups::GenericTextPopupData(type, {name, name}));
    const int count = popup->GetNode().Find("Message")->Get<Text>().GlyphCount();
    popup->GetNode().Destroy();
    return count;
  };
  const std::string name = "<color=#f00>x</color><br>";
  EXPECT_EQ(glyphsOf(Popups::GenericTextPopupType::SwitchPlayer, name),
            glyphsOf(Popups::GenericTextPopupType::SwitchPlayer, std::string(name.size(), 'x')))
      << "a tag of the name was read as markup";

  Terms& terms = scope.Resolve<Terms>();
  terms.SetLanguage(Terms::Japanese);
  const std::string maintenance = terms.Get("Popup/maintenance_info");
  ASSERT_NE(maintenance.find("<br>"), std::string::npos);
  const auto codePoints = std::ranges::count_if(maintenance, [](char byte) { return (byte & 0xC0) != 0x80; });
  EXPECT_EQ(glyphsOf(Popups::GenericTextPopupType::Maintenance, name), codePoints - 4);
}

}  // namespace
}  // namespace Kelvo::Lumora::MainScene
