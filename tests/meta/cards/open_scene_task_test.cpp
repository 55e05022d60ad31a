/*
 * Checks what is left behind when the collection's scene cannot be opened, and when the footer's
 * button is switched off. Two recording objects stand in for the town and for the collection's
 * services, and the real opening task, icon controller and action queue run against them. A test
 * starts an opening or a tap, runs the clock for a second so that queued work can finish, then
 * reads the flags and the queue's context. The context must be Town before a test starts, which
 * the fixture sees to last.
 */
#include "meta/cards/controller/open_scene_task.h"

#include "app/queue_tasks/action_queue_installer.h"
#include "engine/scene/templates.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/controller/card_collection_icon_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/i_card_collection_tutorial_main_controller.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "meta/main_scene/i_icons_panel_controller.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "tests/meta/cards/silent_card_collection_analytics.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/meta/town/fake_town.h"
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
  // The tasks returned here are empty ones, so hiding or showing takes no time in these tests and
  // only the last call's effect stays in the flag.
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

  // These starting values describe the town at rest: header and icons shown, taps taken, no
  // loading view. A failed opening has to end with the same four values, so a change here also
  // changes what the tests compare with.
  bool isHeaderShown = true;
  bool isTownInteractable = true;
  bool isLoadingShown = false;
  bool areIconsShown = true;
};

// The collection's content is there, its tutorial is running, and nothing else is heard.
struct CollectionAround final : Object,
                                ICardCollectionProjectController,
                                SilentCardCollectionAnalytics,
                                ICardCollectionTutorialMainController,
                                MainScene::IFooterIconsView {
  // Answers at once that the content is there, so an opening is not turned away for lack of
  // content and gets as far as the scene itself.
  Task<bool> CardContentAvailable(bool, Weak<MainScene::ILoadingViewController>) override { return Completed(true); }
  bool NewItemAvailableForStampCollection() const override { return false; }
  bool IsCardCollectionReady() const override { return true; }
  void InvalidateAndFetchBookshelf() override {}
  Task<> FetchBooks(bool) override { return {}; }
  void NotifyBookCount() override {}

  void LogEventCollectionOpen(std::string_view location) override { openedFrom = location; }

  void TryShowTutorial() override {}
  void TryShowTutorialAfterGame() override {}
  void MarkTutorialAsCompleted() override {}
  // Nothing else clears this flag, so a false value in a test means that the tutorial was told to
  // cancel.
  void TryCancelTutorial() override { isTutorialRunning = false; }
  void OnIconClicked() override { ++iconTaps; }

  Task<> Hide(float, Ease) override { return {}; }
  Task<> Show(float, Ease) override { return {}; }
  bool IsVisible() const override { return true; }
  Task<> TrySetLeftSideVisibility(bool, float, float) override { return {}; }
  void FadeOut() override {}
  void FadeIn() override {}
  void HideCardCollectionButton() override {}
  void ShowCardCollectionButton() override {}
  Vec2 GetIconPosition(MainScene::FooterIconType) const override { return {}; }
  void PlayHitAnimation(MainScene::FooterIconType) override {}
  void SetCustomCanvasOrder(MainScene::FooterIconType, int) override {}
  void SetNotificationStatus(MainScene::FooterIconType, bool) override {}

  bool isTutorialRunning = true;
  // Counts the taps passed on to the tutorial, not the calls made to the icon controller; the two
  // differ while the footer is switched off.
  int iconTaps = 0;
  std::string openedFrom;
};

class OpenSceneTaskTest : public Testing::SceneTest {
 protected:
  OpenSceneTaskTest() {
    Ui::InstallPanelFramework(*game);
    // The collection's scene lies in the main scene's scope, which these tests never load: its opening fails.
    game->Bind<Ui::PanelSettings>(Ui::PanelSettings::Table{
        .panels = {"Town"}, .external = {"CardCollection"}, .parents = {{"CardCollection", "Main"}}});
    // One object is bound under four interfaces, so calls from different controllers end in the
    // same set of flags. Binding separate objects would leave the tests reading flags that some
    // callers never touch.
    game->BindInstance<MainScene::IGameHeaderController, Town::ITownController, MainScene::ILoadingViewController,
                       MainScene::IIconsPanelController>(around);
    App::InstallActionQueue(*game);
    game->Bind<OpenSceneTask, IOpenSceneTask>();
    // The collection is bound the same way: the analytics, the tutorial and the footer share one
    // record, which lets a test read a tap's effects on all of them from one place.
    game->BindInstance<ICardCollectionProjectController, ICardCollectionAnalytics,
                       ICardCollectionTutorialMainController, MainScene::IFooterIconsView>(collection);
    game->BindInstance<Town::ITownCanvasView>(game->Make<FakeTown>());
    game->Bind<CardCollectionIconController>();
    game->Build();
    // The queue can be resolved only once the scope is built, so the switch stands after Build. It
    // also sets the context that the failure tests expect to find again.
    Queue().SwitchContext(Contexts::Town);
  }

  KelvoLib::IQueueController& Queue() { return game->Resolve<KelvoLib::IQueueController>(); }

  // Both objects are made by member initialisers, which run before the constructor's body, so they
  // exist by the time the body binds them.
  Ref<TownAround> around = game->Make<TownAround>();
  Ref<CollectionAround> collection = game->Make<CollectionAround>();
};

TEST_F(OpenSceneTaskTest, AFailedOpeningGivesTheTownBackAsItWas) {
  const Task<bool> opening = game->Resolve<OpenSceneTask>().ExecuteOpenScene("CardCollection");
  RunFor(1);
  // ASSERT ends the test if the opening is still running, so the Await below reads the result of a
  // finished task.
  ASSERT_TRUE(opening.IsDone());
  // The failure comes back as the result false, not as an exception that the caller would have to
  // catch.
  EXPECT_FALSE(Await(opening));
  EXPECT_TRUE(around->isTownInteractable);
  EXPECT_FALSE(around->isLoadingShown);
  EXPECT_TRUE(around->isHeaderShown);
  EXPECT_TRUE(around->areIconsShown);
  EXPECT_EQ(Queue().CurrentContextType(), Contexts::Town);
}

// The tutorial's later steps wait in the collection's scene; a tap on the footer's button that opens no scene drops
// the tutorial rather than leave it holding the town's queue.
TEST_F(OpenSceneTaskTest, AFailedOpeningFromTheFooterCancelsTheTutorial) {
  // Open returns a task without a result, unlike ExecuteOpenScene, so the outcome has to be read
  // from what it did to the tutorial, the town and the queue.
  const Task<> opening = game->Resolve<CardCollectionIconController>().Open();
  RunFor(1);
  ASSERT_TRUE(opening.IsDone());
  EXPECT_FALSE(collection->isTutorialRunning);
  // Only LogEventCollectionOpen writes this field: an opening that failed must not be reported as
  // a visit to the collection.
  EXPECT_EQ(collection->openedFrom, "");
  EXPECT_TRUE(around->isTownInteractable);
  EXPECT_TRUE(around->isHeaderShown);
  EXPECT_EQ(Queue().CurrentContextType(), Contexts::Town);
}

// While the footer has switched taps off, a tap that reaches the button's feature opens nothing and tells the tutorial
// nothing; switched on again, the next tap is heard.
TEST_F(OpenSceneTaskTest, TheFooterButtonTakesNoTapWhileTheFooterIsSwitchedOff) {
  auto& icon = game->Resolve<CardCollectionIconController>();
  icon.SetInteraction(false);
  icon.OnIconClicked();
  // The wait gives an opening that was wrongly queued time to show itself; checking straight after
  // the tap could miss it.
  RunFor(1);
  EXPECT_EQ(collection->iconTaps, 0);
  EXPECT_TRUE(collection->isTutorialRunning);

  icon.SetInteraction(true);
  icon.OnIconClicked();
  RunFor(1);
  // One, not two: the tap made while the button was off is dropped, not kept and replayed when
  // taps are allowed again.
  EXPECT_EQ(collection->iconTaps, 1);
  // The scene still cannot open, so the accepted tap ends in the cancelled tutorial, which shows
  // that it went all the way to the opening.
  EXPECT_FALSE(collection->isTutorialRunning);
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
