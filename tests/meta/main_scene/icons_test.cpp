/*
 * Checks the icon columns beside the main scene: their order, their moves, their scale, their
 * waiting for pictures, the countdown on an icon and the shared score animation. The first fixture
 * builds both columns and shows them, and its tests add icons that load and slide in over frames.
 * A second fixture holds the footer and the ladybug's bar, which must wait for their pictures in
 * the same way. Where decoding is involved, tests step frames against the real clock.
 */
#include <future>

#include "engine/assets/texture.h"
#include "engine/graphics/image.h"
#include "engine/graphics/picture_gate.h"
#include "kit/icons/remote_icon_controller.h"
#include "kit/time/time_model.h"
#include "meta/ladybug/view/lady_bug_progress_view.h"
#include "meta/main_scene/footer/footer_icons_view.h"
#include "meta/main_scene/icons/icon_score_animation_manager.h"
#include "meta/main_scene/icons/main_icon_controller.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "tests/support/window_pictures.h"
#include "ui/ui_installer.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using namespace std::chrono_literals;

struct TestIcon final : RemoteIconController {
  explicit TestIcon(IconData data) { Init(std::move(data), "EventIcon"); }
  using RemoteIconController::View;

  // Reads the view, so it may be called only while the icon is active and has loaded.
  Rect Bounds() const { return View()->GetNode().WorldRect(); }
  void OnIconTimerExpired() override { ++expiries; }

  // A count rather than a flag, so that an end reported twice would be seen.
  int expiries = 0;
};

class IconsTest : public Testing::SceneTest {
 protected:
  IconsTest() {
    Ui::InstallPanelFramework(*game);
    game->Bind<Player::TimeModel>();
    game->BindInstance<INetworkChecker, Ui::IMainAudioController>(game->Make<FakeDevice>());
    // The size matters to the numbers below: half of 1080 puts the left edge at -540, so icons at
    // -525 stand 15 inside it, and 1365 is the height that a full column has to fit.
    game->BindInstance(ShowXml<MainIconView>(R"(<MainIconView size="1080 1365">
        <Node name="LeftColumn" anchor="left" pivot="left" stretch="y"/>
        <Node name="RightColumn" anchor="right" pivot="right" stretch="y"/></MainIconView>)"));
    game->Bind<IconScoreAnimationManager, IIconScoreAnimationManager>();
    game->Bind<MainIconController, IMainIconController>();
    game->Build();
    // The columns are shown before any icon is added, so each test begins with them in sight.
    Await(Columns().UpdateAndShow(0.35f, Ease::OutBack));
  }

  IMainIconController& Columns() { return game->Resolve<IMainIconController>(); }
  // Waits for the icon to load and then runs a second of frames, so the moves it caused are over
  // when it returns. It expires 30 hours after the start, which the countdown's test relies on.
  Ref<TestIcon> Add(IconPriority priority, IconSide side = IconSide::Left) {
    const auto icon = game->Make<TestIcon>(IconData{.priority = priority, .side = side, .expireDate = StartTime + 30h});
    Await(icon->SetActive(true, true));
    RunFor(1);
    return icon;
  }
};

TEST_F(IconsTest, IconsStandByPriorityAndCloseTheGapOfOneThatLeaves) {
  const auto first = Add(IconPriority::Normal);
  const auto second = Add(IconPriority::Normal);
  const auto high = Add(IconPriority::High);
  const float top = high->Bounds().max.y;
  // The icon with high priority came last and stands on top; the two of equal priority keep the
  // order they were added in, each 273 below the one above.
  EXPECT_NEAR(first->Bounds().max.y, top - 273, 0.1f);
  EXPECT_NEAR(second->Bounds().max.y, top - 2 * 273, 0.1f);
  EXPECT_NEAR(high->Bounds().min.x, -525, 0.1f);

  // Held here so that the view can still be asked about its end after its icon has let go of it.
  const Ref<IconViewBase> leaving = high->View();
  Await(high->SetActive(false, true));
  RunFor(1);
  EXPECT_TRUE(leaving->IsDestroyed());
  EXPECT_EQ(Columns().ActiveIconsOnSide(IconSide::Left), 2);
  EXPECT_NEAR(first->Bounds().max.y, top, 0.1f);
}

// A layout that leaves every icon where it stands, as most do, moves none of them on the spot: no frame need run for
// it.
TEST_F(IconsTest, ALayoutThatMovesNoIconRunsNoFrame) {
  const auto first = Add(IconPriority::Normal);
  const auto right = Add(IconPriority::Low, IconSide::Right);
  const Rect before = first->Bounds();
  Columns().UpdateIcons();
  // Nothing is due within a second, so the layout started no move, not even one to the place where
  // the icon already is.
  EXPECT_GT(runtime.SecondsUntilDue(), 1);
  RunFor(1);
  EXPECT_EQ(first->Bounds().min, before.min);

  const auto high = Add(IconPriority::High);
  EXPECT_NEAR(high->Bounds().max.y, before.max.y, 0.1f);
  EXPECT_NEAR(first->Bounds().max.y, before.max.y - 273, 0.1f) << "one that is to move still moves";
}

// An icon that a layout has yet to move, put back by the next layout where it still stands, stays there.
TEST_F(IconsTest, AnIconPutBackBeforeItsMoveHasStartedStaysWhereItStands) {
  const auto first = Add(IconPriority::Normal);
  const Rect before = first->Bounds();
  const auto high = game->Make<TestIcon>(IconData{.priority = IconPriority::High, .expireDate = StartTime + 30h});
  Await(high->SetActive(true, true));
  // The high icon's arrival would push the first one down by 273, and its leaving calls that off
  // before the move begins. The frames that follow are long enough for a move left over to show.
  Await(high->SetActive(false, true));
  RunFor(1.5f);
  EXPECT_NEAR(first->Bounds().max.y, before.max.y, 0.1f);
}

// Columns that come back after being away, as under a scene, stay out of sight until their icons' pictures are
// decoded and uploaded again, the frames going on; a hide asked for meanwhile wins.
TEST_F(IconsTest, ColumnsComingBackWaitForTheirIconsPictures) {
  const auto icon = Add(IconPriority::Normal);
  std::promise<void> decoding;
  // Decoding blocks until the test fulfils the promise, so the test decides when the picture
  // becomes ready.
  const auto texture = std::make_shared<Texture>(1, 1, [decoded = decoding.get_future().share()] {
    decoded.wait();
    return Bitmap::Blank(1, 1);
  });
  icon->View()->GetNode().Add<Image>()->SetSprite(Sprite{.texture = texture, .size = {10, 10}});
  Await(Columns().Hide(0.35f, Ease::InBack));
  PictureGate& pictures = scope.Resolve<PictureGate>();
  pictures.Install([](const std::shared_ptr<Texture>& picture) { return picture->IsReadyAhead(); });

  // Shown, hidden and shown again while the picture is still blocked: the hide withdraws the first
  // request, and the second must still succeed later.
  const Task<> withdrawn = Columns().UpdateAndShow(0.35f, Ease::OutBack);
  Await(Columns().Hide(0.35f, Ease::InBack));
  const Task<> shown = Columns().UpdateAndShow(0.35f, Ease::OutBack);
  // A second is longer than the slide of 0.35, so columns that did not wait for the picture would
  // be in sight by now.
  RunFor(1);
  EXPECT_FALSE(shown.IsDone());
  EXPECT_FALSE(host.FindVisible("LeftColumn"));

  decoding.set_value();
  // Decoding takes real time, so frames go on until the task is done or ten seconds have passed.
  for (const auto start = std::chrono::steady_clock::now();
       !shown.IsDone() && std::chrono::steady_clock::now() - start < 10s;) {
    Step();
  }
  RunFor(1);
  EXPECT_TRUE(shown.IsDone());
  // The withdrawn request ends as well, so whoever awaits it is not left hanging.
  EXPECT_TRUE(withdrawn.IsDone());
  EXPECT_TRUE(host.FindVisible("LeftColumn"));
  EXPECT_NEAR(icon->Bounds().min.x, -525, 0.1f);
  // The gate belongs to the scope shared with the scene, so its check is removed and outstanding
  // decoding finished before the test ends.
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

class TownBarsTest : public Testing::SceneTest {
 protected:
  TownBarsTest() {
    Downloaded("LadyBug");
    Ui::InstallPanelFramework(*game);
    game->Bind<Player::TimeModel>();
    game->BindInstance<INetworkChecker, Ui::IMainAudioController>(game->Make<FakeDevice>());
    game->Build();
  }
};

// The footer and the ladybug's bar, away under a scene, slide back in once their pictures, which the driver may have
// given back meanwhile, are decoded again: in the frames of their slide they decode nothing.
TEST_F(TownBarsTest, BarsComingBackSlideInOnceTheirPicturesAreDecoded) {
  // The two bars have different show and hide signatures, so each case wraps its own behind one
  // function.
  struct Case {
    std::string_view bar;
    std::function<Task<>(Node&, bool)> slide;
  };
  const Case cases[] = {
      {"FooterIcons",
       [](Node& bar, bool show) {
         FooterIconsView& footer = bar.Get<FooterIconsView>();
         return show ? footer.Show(0.35f, Ease::OutBack) : footer.Hide(0.35f, Ease::InBack);
       }},
      {"LadyBugProgressView",
       [](Node& bar, bool show) {
         LadyBug::LadyBugProgressView& ladybug = bar.Get<LadyBug::LadyBugProgressView>();
         return show ? ladybug.Show(0.35f) : ladybug.Hide(0.35f);
       }},
  };
  for (const Case& each : cases) {
    const Ref<Node> bar = Show(each.bar);
    // The bar is hidden before the pictures are put under watch, as only its coming back is
    // examined.
    Await(each.slide(*bar, false));
    const Testing::WindowPictures pictures(scope);
    const Task<> shown = each.slide(*bar, true);
    // The bar is handed over for the check only once its show has finished; until then the answer
    // is null and frames go on.
    EXPECT_TRUE(
        Testing::ShowsWithItsPicturesReady([this] { Step(); }, [&] { return shown.IsDone() ? bar.Get() : nullptr; }))
        << each.bar;
    // Removed so that the next case has the scene to itself.
    bar->Destroy();
    Step();
  }
}

TEST_F(IconsTest, TheFullerColumnScalesBoth) {
  const auto right = Add(IconPriority::Low, IconSide::Right);
  for (int i = 0; i < 6; ++i) Add(IconPriority::Normal);
  // Six icons of 273 need 1638, more than the 1365 there are. The right column holds one icon and
  // would fit, but takes the same scale so that both sides match.
  EXPECT_FLOAT_EQ(right->View()->GetNode().Scale().x, 1365.f / 1638);
}

TEST_F(IconsTest, AnIconWhoseEventEndsWhileItLoadsNeverAppears) {
  const auto icon = game->Make<TestIcon>(IconData{});
  const Task<> activation = icon->SetActive(true, true);
  // The activation must still be under way, or the test would cover an ordinary removal instead of
  // one during loading.
  ASSERT_FALSE(activation.IsDone());
  Await(icon->SetActive(false, true));
  // The first activation has to end too, without bringing the icon back.
  Await(activation);
  EXPECT_FALSE(icon->IsActive());
  EXPECT_EQ(Columns().ActiveIconsOnSide(IconSide::Left), 0);

  // Two activations that overlap must add one icon, not two.
  Await(WhenAll(icon->SetActive(true, true), icon->SetActive(true, true)));
  EXPECT_EQ(Columns().ActiveIconsOnSide(IconSide::Left), 1);
}

TEST_F(IconsTest, TheCountdownReportsItsEndOnce) {
  const auto icon = Add(IconPriority::Normal);
  // Moves the wall clock, passes the new time to the game and runs three seconds of frames for the
  // countdown to notice.
  const auto pass = [this](TimeSpan time) {
    runtime.GetWallClock().Advance(time);
    game->Resolve<Player::TimeModel>().UpdateTime();
    RunFor(3);
  };
  EXPECT_EQ(host.FindVisible("Timer/Time")->Get<Text>().GetText(), "1d 06h") << "the clock reads its whole second";
  // 29 of the 30 hours leave the icon with time to go; the hour after that reaches the end, and
  // the frames run then must not report it again.
  pass(29h);
  EXPECT_EQ(icon->expiries, 0);
  pass(1h);
  EXPECT_EQ(icon->expiries, 1);
  EXPECT_TRUE(host.FindVisible("Timer/EndMessage"));
}

// Keeps each first-phase duration it is given, and its animation ends when the test resolves it.
struct ScoringIcon final : Object, IIconScoreAnimationController {
  ScoringIcon(bool hasPhase1) : hasPhase1(hasPhase1) {}
  bool IsAvailableForScoreAnimationCalculation() override { return isAvailable; }
  bool HasPhase1ScoreAnimation() override { return hasPhase1; }
  void SetScoreAnimationDurations(IconAnimationDurationData given) override {
    handedOut.push_back(given.phase1Duration);
  }
  Task<> GetAnimationAwaiter() override { return animation.GetTask(); }

  bool hasPhase1;
  bool isAvailable = true;
  std::vector<float> handedOut;
  Completion<> animation;
};

TEST_F(IconsTest, IconsCountTogetherOnlyWhileOneHasAFirstPhase) {
  IconScoreAnimationManager& manager = game->Resolve<IconScoreAnimationManager>();
  const auto league = game->Make<ScoringIcon>(/*hasPhase1=*/true);
  const auto carRace = game->Make<ScoringIcon>(/*hasPhase1=*/false);
  manager.Register(league);
  manager.Register(carRace);

  manager.CalculateDurations();
  manager.CalculateDurations();
  league->isAvailable = false;
  manager.CalculateDurations();
  // Three calculations leave two values on each icon, so one of them handed out nothing. The car
  // race has no first phase of its own and still gets 0.6, which keeps it in step with the league.
  for (const auto& icon : {league, carRace}) EXPECT_EQ(icon->handedOut, (std::vector<float>{0.6f, 0}));

  const Task<> waiting = manager.AwaitIconAnimations();
  // One of two animations is over, and the wait must go on until the other ends as well.
  league->animation.Resolve();
  EXPECT_FALSE(waiting.IsDone());
  carRace->animation.Resolve();
  EXPECT_TRUE(waiting.IsDone());
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
