#include <gtest/gtest.h>

#include "engine/graphics/text.h"
#include "engine/text/terms.h"
#include "meta/profile/view/player_profile_popup.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "tests/support/window_pictures.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Profile {
namespace {

class PlayerSetupProfilePopupTest : public Testing::SceneTest {
 protected:
  PlayerSetupProfilePopupTest() {
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<Ui::ViewHierarchyManager>();
    game->BindInstance<Ui::IMainAudioController, Services::IHaptic>(device);
    game->Build();
  }

  Ref<MainScene::SilentDevice> device = game->Make<MainScene::SilentDevice>();
};

// The words over the avatar lie on the card, clear of its edge, in either language.
TEST_F(PlayerSetupProfilePopupTest, TheMessageLiesOnTheCard) {
  for (const std::string_view language : {Terms::English, Terms::Japanese}) {
    scope.Resolve<Terms>().SetLanguage(language);
    const Ref<Node> popup = Show("PlayerSetupProfilePopup");
    host.RunFor(0.1f);
    Text& message = popup->Find("Message")->Get<Text>();
    const Rect card = popup->Find("Card")->WorldRect();
    ASSERT_GT(message.GlyphCount(), 0);
    const float top = message.GetNode().ToWorld(message.GlyphBounds(0).max).y;
    constexpr float ClearGap = 16;
    EXPECT_LT(top + ClearGap, card.max.y) << language;
    popup->Destroy();
    host.RunFor(0.1f);
  }
}

// The profile's popup on the same screen.
using PlayerProfilePopupTest = PlayerSetupProfilePopupTest;

// The shop's page draws a bundle's avatars from pages that the popup did not: in a window it fades in once its
// pictures are decoded, rather than decode them in the frame that it first shows in.
TEST_F(PlayerProfilePopupTest, TheShopsPageShowsOnceItsPicturesAreDecoded) {
  const auto popup = Show<PlayerProfilePopup>("PlayerProfilePopup");
  popup->SetData(PlayerProfilePopupData{});
  RunFor(1);
  const Testing::WindowPictures pictures(scope);
  popup->ShowShopAvatarBundleContent({}, false, 0);
  EXPECT_TRUE(Testing::ShowsWithItsPicturesReady([this] { Step(); },
                                                 [this] { return host.FindVisible("ShopAvatars/BundleContent"); }));
}

}  // namespace
}  // namespace Kelvo::Lumora::Profile
