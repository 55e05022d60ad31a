#include "meta/town/view/town_canvas_view.h"

#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/town/model/town_model.h"
#include "tests/support/held_picture.h"
#include "tests/support/player_models.h"
#include "tests/support/scene_test.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Town {
namespace {

class TownCanvasViewTest : public Testing::SceneTest {
 protected:
  TownCanvasViewTest() {
    Testing::BindPlayerModels(*game);
    game->Bind<TownModel>();
    game->Bind<Ui::ViewHierarchyManager>();
    game->Build();
    // The town's buttons as the town's template lays them out.
    canvas = ShowXml<TownCanvasView>(R"(
      <TownCanvasView name="TownCanvas" stretch="both">
        <Node name="BottomContainer" anchor="bottom">
          <YellowButton name="BuildButton" with="PointerScaleAnimation HitAnimation TownCanvasButton" size="270 196">
            <Text name="TownText" style="Small" size="230 54"/>
            <Badge name="HammerBadge" active="false"/>
            <Node name="TutorialAnchor"/>
          </YellowButton>
          <GreenButton name="PlayButton" with="PointerScaleAnimation HitAnimation TownCanvasButton" size="530 196">
            <Text name="PlayText" style="ButtonLabel" size="440 56"/>
            <Text name="LevelText" style="ButtonLabel" size="440 116"/>
          </GreenButton>
        </Node>
        <Node name="BackHolder" anchor="bottom" active="false">
          <BlueButton name="BackButton" size="400 150" at="0 150" term="Town/back"/>
        </Node>
        <TownTitleView name="TownTitle" anchor="top" alpha="0">
          <Image name="Plate" sprite="town_plate" size="550 140" at="0 -280">
            <Text name="TownName" style="Label" size="720 90"/>
          </Image>
        </TownTitleView>
      </TownCanvasView>)");
  }

  Ref<TownCanvasView> canvas;
};

// The build view's back button and the town's title draw from pages that the town holds nothing else of: in a window
// the buttons slide away while they decode, and the back button comes, and the slide's end is told, once both of them
// can be drawn without decoding in that frame.
TEST_F(TownCanvasViewTest, TheBuildViewComesOnceTheBackButtonsAndTheTitlesPicturesAreDecoded) {
  for (const bool isTitleFirst : {true, false}) {
    SCOPED_TRACE(isTitleFirst ? "the title's picture first" : "the back button's first");
    Testing::HeldPicture title(scope);
    Testing::HeldPicture back(scope);
    title.AddTo(*canvas->GetNode().Find("Plate"));
    back.AddTo(*canvas->GetNode().Find("BackButton"));
    const Task<> slid = canvas->HideBottomContainer();
    RunFor(1);
    EXPECT_FALSE(host.FindVisible("BuildButton"));
    EXPECT_FALSE(slid.IsDone());
    Testing::HeldPicture& first = isTitleFirst ? title : back;
    first.Decoded();
    StepUntilInRealTime([&first] { return first.IsDecodedAhead(); });
    RunFor(1);
    EXPECT_FALSE(slid.IsDone());
    EXPECT_FALSE(host.FindVisible("BackButton"));

    (isTitleFirst ? back : title).Decoded();
    StepUntilInRealTime([&] { return slid.IsDone(); });
    RunFor(1);
    EXPECT_TRUE(slid.IsDone());
    EXPECT_TRUE(host.FindVisible("BackButton"));
    Await(canvas->ShowBottomContainer());
    RunFor(1);
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Town
