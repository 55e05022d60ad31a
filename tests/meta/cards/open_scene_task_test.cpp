#include "meta/cards/controller/open_scene_task.h"

#include "app/queue_tasks/action_queue_installer.h"
#include "engine/scene/templates.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/meta/town/quiet_town.h"
#include "tests/support/scene_test.h"
#include "ui/panels/panel_settings.h"
#include "ui/ui_installer.h"

namespace Kelvo::Lumora::Cards {
namespace {

namespace Contexts = App::QueueContexts;

// What the town shows around an opening: whether it takes taps, the loading view, the header and the icons.
struct TownAround final : Object,
                          MainScene::QuietHeader,
                          Town::QuietTownController,
                          MainScene::ILoadingViewController,
                          MainScene::IIconsPanelController {
  Task<> Hide(float, float) override {
    isHeaderShown = false;
    return {};
  }
  Task<> Show(float, float) override {
    isHeaderShown = true;
    return {};
  }
  void SetInteraction(bool isInteractable) override { isTownInteractable = isInteractable; }
  void Show() override { isLoadingShown = true; }
  void Hide() override { isLoadingShown = false; }
  Task<> ShowAllIconsTask(float) override {
    areIconsShown = true;
    return {};
  }
  Task<> HideAllIconsTask(float) override {
    areIconsShown = false;
    return {};
  }

  bool isHeaderShown = true;
  bool isTownInteractable = true;
  bool isLoadingShown = false;
  bool areIconsShown = true;
};

class OpenSceneTaskTest : public Testing::SceneTest {
 protected:
  OpenSceneTaskTest() {
    Ui::InstallPanelFramework(*game);
    // The collection's scene lies in the main scene's scope, which these tests never load: its opening fails.
    game->Bind<Ui::PanelSettings>(Ui::PanelSettings::Table{
        .panels = {"Town"}, .external = {"CardCollection"}, .parents = {{"CardCollection", "Main"}}});
    game->BindInstance<MainScene::IGameHeaderController, Town::ITownController, MainScene::ILoadingViewController,
                       MainScene::IIconsPanelController>(around);
    App::InstallActionQueue(*game);
    game->Bind<OpenSceneTask>();
    game->Build();
    Queue().SwitchContext(Contexts::Town);
  }

  KelvoLib::IQueueController& Queue() { return game->Resolve<KelvoLib::IQueueController>(); }

  Ref<TownAround> around = game->Make<TownAround>();
};

TEST_F(OpenSceneTaskTest, AFailedOpeningGivesTheTownBackAsItWas) {
  const Task<bool> opening = game->Resolve<OpenSceneTask>().ExecuteOpenScene("CardCollection");
  RunFor(1);
  ASSERT_TRUE(opening.IsDone());
  EXPECT_FALSE(Await(opening));
  EXPECT_TRUE(around->isTownInteractable);
  EXPECT_FALSE(around->isLoadingShown);
  EXPECT_TRUE(around->isHeaderShown);
  EXPECT_TRUE(around->areIconsShown);
  EXPECT_EQ(Queue().CurrentContextType(), Contexts::Town);
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
