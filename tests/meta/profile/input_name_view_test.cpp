/*
 * Checks which characters a player name may hold, first through the static validators and then
 * through the view running in a scene. Typed text is filtered character by character as it
 * arrives, while text set by code is judged as a whole when IsNameValid is called, which can also
 * change the field and raise a tooltip.
 */
#include "meta/profile/view/input_name_view.h"

#include <gtest/gtest.h>

#include "engine/widgets/text_field.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Profile {
namespace {

TEST(PlayerNameValidator, LetsTypeOnlyLettersAndDigitsOfTheAdmittedScripts) {
  for (const char32_t accepted : {U'a', U'Z', U'7', U'あ', U'ア', U'漢', U'㐀', U'豈'}) {
    EXPECT_TRUE(InputNameView::ValidateAddedChar(accepted)) << static_cast<int>(accepted);
  }
  // The prolonged sound mark lies in the katakana range, but it is a modifier letter; the radicals are symbols.
  for (const char32_t refused : {U'-', U'{', U'\\', U'é', U' ', U'ー', U'・', U'⺀', U'７', U'\0', U'\x1b', U'\u202E',
                                 U'\u2028', U'\u2029', U'\u200B', U'\uFEFF'}) {
    EXPECT_FALSE(InputNameView::ValidateAddedChar(refused)) << static_cast<int>(refused);
  }
  // The validator admits é although typing refuses it, so the typing filter is the narrower of the
  // two and they can't be swapped.
  EXPECT_TRUE(PlayerNameValidator::IsValid(U'é'));
  EXPECT_FALSE(PlayerNameValidator::IsValid(U'ー'));
}

TEST(PlayerNameValidator, MatchesWholeNamesAndCountsUtf16Units) {
  EXPECT_TRUE(InputNameView::IsMatchingProperPattern("Tomo42"));
  EXPECT_TRUE(InputNameView::IsMatchingProperPattern("山田さくら"));
  EXPECT_FALSE(InputNameView::IsMatchingProperPattern("Tomo 42"));
  EXPECT_FALSE(InputNameView::IsMatchingProperPattern(""));
  EXPECT_FALSE(InputNameView::IsMatchingProperPattern("<b>x</b>"));
  EXPECT_EQ(PlayerNameValidator::Length("abc"), 3);
  EXPECT_EQ(PlayerNameValidator::Length("山田"), 2);
  // A character beyond U+FFFF takes a surrogate pair, so this single one counts as 2.
  EXPECT_EQ(PlayerNameValidator::Length("\U0001F431"), 2);
}

class InputNameViewTest : public Testing::SceneTest {
 protected:
  InputNameViewTest() {
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->BindInstance<Ui::IMainAudioController, Services::IHaptic>(device);
    game->Build();
    view = Show<InputNameView>("InputNameView");
    view->OnEnableInteraction();
    Step();
  }

  std::string Tooltip() const {
    const Node* text = host.FindVisible("NameTooltip/Text");
    return text ? text->Get<Text>().GetText() : "";
  }

  // Initialised before the constructor body runs, so the device already exists when it is bound
  // there.
  Ref<MainScene::SilentDevice> device = game->Make<MainScene::SilentDevice>();
  Ref<InputNameView> view;
};

TEST_F(InputNameViewTest, TypingKeepsOnlyWhatANameMayHold) {
  view->ActivateInputField();
  // The hyphen, space, brace, backslash and é are dropped one by one, and the letters around them
  // stay.
  host.Type("Ta-m a{\\é7");
  EXPECT_EQ(view->Text(), "Tama7");
  host.Type("さくら山田ーtoolong");
  // The sound mark is dropped, then input stops at 12 characters: 5 already there, 5 Japanese ones
  // and "to".
  EXPECT_EQ(view->Text(), "Tama7さくら山田to");
}

TEST_F(InputNameViewTest, ANameIsCheckedWholeOnSavingAndTheRefusalSaysWhy) {
  view->SetText("ab");
  EXPECT_FALSE(view->IsNameValid());
  // The tooltip is read only after half a second of frames; Tooltip() gives an empty string while
  // none is visible.
  RunFor(0.5f);
  EXPECT_EQ(Tooltip(), "Your name needs more than 2 letters.");
  EXPECT_EQ(view->Text(), "ab");

  // Set from outside the field, so not filtered: a blank is cleared and explained.
  view->SetText("Tama Chan");
  // This call does the clearing, so the text has to be read after it.
  EXPECT_FALSE(view->IsNameValid());
  EXPECT_EQ(view->Text(), "");

  view->SetText("山田花子");
  EXPECT_TRUE(view->IsNameValid());
}

}  // namespace
}  // namespace Kelvo::Lumora::Profile
