#include "meta/town/view/town_complete_view.h"

#include "engine/assets/asset_store.h"
#include "meta/town/model/town_model.h"
#include "tests/support/held_picture.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::Town {
namespace {

class TownCompleteViewTest : public Testing::SceneTest {
 protected:
  TownCompleteViewTest() {
    game->Bind<TownModel>();
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->BindInstance(screen->Add<Camera>());
    game->Build();
    game->Resolve<TownModel>().Update(scope.Resolve<AssetStore>().LoadBytes("TownData_1"));
  }
};

// The banner, the fireworks and the rewards turn on one after another, from pages that the town does not hold: in a
// window the celebration starts once all of them are decoded, the frames going on meanwhile, rather than decode each in
// the frame that turns it on.
TEST_F(TownCompleteViewTest, StartsOnceThePicturesOfAllThatItShowsAreDecoded) {
  Testing::HeldPicture picture(scope);
  const Ref<TownCompleteView> view = Show<TownCompleteView>("TownComplete");
  picture.AddTo(*view->GetNode().Find("Banner"));
  view->Show().RunSilent();
  RunFor(4);
  EXPECT_FALSE(host.FindVisible("TownComplete/Banner"));
  EXPECT_TRUE(view->GetNode().FindAll<TownCompleteRewardItem>().empty());

  picture.Decoded();
  StepUntilInRealTime([this] { return host.FindVisible("TownComplete/Banner"); });
  RunFor(3);
  EXPECT_TRUE(host.FindVisible("TownComplete/Banner"));
  EXPECT_FALSE(view->GetNode().FindAll<TownCompleteRewardItem>().empty());
}

}  // namespace
}  // namespace Kelvo::Lumora::Town
