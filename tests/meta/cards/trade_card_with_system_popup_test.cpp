#include "meta/cards/view/trade_card_with_system_popup.h"

#include <gtest/gtest.h>

#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "meta/cards/view/card_content_provider.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Cards {
namespace {

// Keeps no choice: every card shows none of its copies chosen.
struct NoChoice final : Object, ITradeCardWithSystemPopupDelegate {
  bool CanChangeStampCountValue(const CardModel&, int) override { return false; }
  CardSelectionStatus GetSelectedCountForCard(int) const override { return {}; }
  void OnExitButtonClicked() override {}
  void OnTradeButtonClicked() override {}
  void OnAutoSelectChanged(bool) override {}
};

class TradeCardWithSystemPopupTest : public Testing::SceneTest {
 protected:
  TradeCardWithSystemPopupTest() {
    game->Bind<CardContentProvider, ICardContentProvider>();
    game->Bind<CardCache>();
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<MainScene::SilentDevice, Ui::IMainAudioController>();
    game->Bind<Ui::ViewHierarchyManager>();
    game->Build();
  }

  Ref<NoChoice> choice = game->Make<NoChoice>();
};

// The popup is readied before its cards are known, whose pictures lie on pages that no other screen may have drawn: in
// a window, which uploads at once what has been decoded, the grid shows once they are decoded.
TEST_F(TradeCardWithSystemPopupTest, TheGridShowsOnceItsCardsPicturesAreDecoded) {
  PictureGate& pictures = scope.Resolve<PictureGate>();
  pictures.Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  const Ref<TradeCardWithSystemPopup> popup = Show<TradeCardWithSystemPopup>("TradeCardWithSystemPopup");
  Step();
  // In a frame, as the trade's controller fills it once the popup has come.
  const Timer filling = popup->After(0, [&popup, this] {
    popup->InitAndSetData(
        {{.id = 4, .amount = 3, .book = 1, .number = 4}, {.id = 15, .amount = 2, .book = 2, .number = 6}}, 10,
        Weak<ITradeCardWithSystemPopupDelegate>(choice.Get()));
  });
  ASSERT_TRUE(StepUntilVisible("StampGridCell/Card/Picture"));
  EXPECT_TRUE(DrawsOnlyDecoded(*popup->GetNode().Find("Grid")));
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
