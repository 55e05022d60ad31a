/*
 * Exercises popups and their overlay, the tree of open views, the scene transition and the strip
 * of panels through simulated frames, taps and drags. The popup fixture binds a real canvas and
 * provider and defines a small popup with known durations; fixtures derived from it add a picture
 * whose decoding the test holds back, or a log from which the view tree is read. The strip fixture
 * builds three neighbouring panels and one external scene, and tells what is on screen by a marker
 * node in each. Tests that hold back decoding first run simulated time to show that nothing
 * appears, then release it and step until the task ends.
 */
#include <future>

#include "engine/assets/texture.h"
#include "engine/graphics/image.h"
#include "engine/graphics/picture_gate.h"
#include "tests/support/held_picture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_test.h"
#include "ui/panels/camera_panel.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/panel_settings.h"
#include "ui/panels/scene_loader.h"
#include "ui/panels/scene_manager.h"
#include "ui/panels/scene_transition_view.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"
#include "ui/ui_installer.h"
#include "ui/views/screen_fitting.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Ui {
namespace {

// Counts the taps that reach its button, so a test can tell accepted input from input that was
// refused.
class CountingPopup final : public Popup {
 public:
  int taps = 0;

 private:
  void OnAwake() override {
    OnTap(*_ok, [this] { ++taps; });
  }

  Child<Button> _ok{this, "Ok"};
};

const ViewRegistration<CountingPopup> Registration;

class PopupTest : public Testing::SceneTest {
 protected:
  PopupTest() {
    game->Bind<ViewHierarchyManager>();
    // The canvas is shown by its member initialiser, before this body runs, so there is an
    // instance to bind here.
    game->BindInstance<IPopupCanvas>(canvas);
    game->Bind<PopupProvider>();
    game->Build();
    // The tests' timings rest on these durations: 0.5 s to scale in and 0.3 s to fade out.
    scope.Resolve<Templates>().Define("Counting", R"(
      <CountingPopup stretch="both">
        <PopupBody scale-in-duration="0.5" fade-out-duration="0.3"><GreenButton name="Ok"/></PopupBody>
      </CountingPopup>)");
  }

  // Puts a popup into the canvas and initialises it, but leaves it unshown: a test calls Show
  // itself, since the moment of showing is often what it checks.
  Ref<CountingPopup> Create() {
    const auto popup = Instantiate<CountingPopup>(*canvas, "Counting", canvas->PopupContainer());
    popup->Init(*canvas);
    return popup;
  }

  Ref<PopupCanvasView> canvas = Show<PopupCanvasView>("PopupCanvas");
};

TEST_F(PopupTest, TakesTapsFromLateInItsEntranceUntilItStartsToGo) {
  const Ref<CountingPopup> popup = Create();
  popup->Show().RunSilent();
  Tap("Ok");
  EXPECT_EQ(popup->taps, 0);
  // 0.2 s into the 0.5 s entrance a tap counts, although the show awaiter is not done yet. The tap
  // at the very start did not.
  RunFor(0.2f);
  Tap("Ok");
  EXPECT_FALSE(popup->GetShowAwaiter().IsDone());

  const Task<> first = popup->Dismiss();
  // A second dismissal ends at once instead of joining the first, so only the first task can be
  // awaited for the popup's end.
  EXPECT_TRUE(popup->Dismiss().IsDone());
  Tap("Ok");
  Await(first);
  // Of three taps only the middle one counted: the first came too early and the last after the
  // dismissal had begun.
  EXPECT_EQ(popup->taps, 1);
  EXPECT_TRUE(popup->GetDismissAwaiter().IsDone());
  EXPECT_TRUE(popup->IsDestroyed());
  EXPECT_FALSE(host.FindVisible("Overlay"));
}

TEST_F(PopupTest, TheOverlayStaysForThePopupThatFollows) {
  const Ref<CountingPopup> first = Create();
  Await(first->Show());
  canvas->DismissActivePopupsInstantly();
  EXPECT_FALSE(host.FindVisible("Overlay"));

  Await(Create()->Show());
  // The first popup is already gone, and the overlay now belongs to the second. Dismissing and
  // hiding the first again must not take it away, and the second that follows gives a mistaken
  // fade time to show.
  first->DismissInstantly();
  Await(first->Hide());
  RunFor(1);
  EXPECT_TRUE(host.FindVisible("Overlay"));
}

// A popup that fades its overlay out to play what it pays over the screen, such as the wheel's prize, and is closed
// meanwhile.
TEST_F(PopupTest, AnOverlayFadedOutWhileItsPopupGoesLeavesTheScreenTakingTaps) {
  const Ref<CountingPopup> popup = Create();
  Await(popup->Show());
  const Task<> gone = popup->Dismiss();
  // Starts this fade while the dismissal is still running, so that the two overlap.
  canvas->HideOverlayWithoutDisabling();
  Await(gone);
  RunFor(1);
  EXPECT_FALSE(host.FindVisible("Overlay")) << "an overlay that no popup shows would take every tap";
}

// As in a window that uploads at once what has been decoded: the popup's picture decodes until the test lets it end.
class PopupPictureTest : public PopupTest {
 protected:
  Ref<CountingPopup> CreateWithPicture() {
    const Ref<CountingPopup> popup = Create();
    // Added before Show is called, so the wait that Show begins includes this picture.
    AddPicture(*popup->GetNode().Find("Body"));
    return popup;
  }
  void AddPicture(Node& node) const { _picture.AddTo(node); }
  void Decoded() { _picture.Decoded(); }
  void StepUntilDone(const Task<>& task) {
    StepUntilInRealTime([&task] { return task.IsDone(); });
  }

 private:
  Testing::HeldPicture _picture{scope};
};

TEST_F(PopupPictureTest, ShowsOnceItsPicturesAreDecodedWhileFramesGoOn) {
  const Ref<CountingPopup> popup = CreateWithPicture();
  const Task<> shown = popup->Show();
  RunFor(1);
  EXPECT_FALSE(shown.IsDone());
  // The overlay waits together with the body; otherwise the screen would go dim with nothing on
  // it.
  EXPECT_FALSE(host.FindVisible("Overlay"));
  EXPECT_FALSE(host.FindVisible("Ok"));

  Decoded();
  StepUntilDone(shown);
  EXPECT_TRUE(host.FindVisible("Overlay"));
  Tap("Ok");
  EXPECT_EQ(popup->taps, 1);
}

TEST_F(PopupPictureTest, ADismissalWhileItsPicturesDecodeKeepsItAway) {
  const Ref<CountingPopup> popup = CreateWithPicture();
  const Task<> shown = popup->Show();
  // One frame lets the wait for the picture begin, so the dismissal falls into the middle of it.
  Step();
  popup->DismissInstantly();
  Decoded();
  StepUntilDone(shown);
  // The show task still ends after the dismissal, so that whoever awaits it is not left hanging.
  EXPECT_TRUE(shown.IsDone());
  EXPECT_FALSE(host.FindVisible("Overlay")) << "the screen is not dimmed for good";
}

// As a list's rows that a reply has filled: the node stays hidden while its pictures decode, the frames going on, and
// then shows as it was; where no window installed the gate it shows at once.
TEST_F(PopupPictureTest, ANodeWhosePicturesWereJustSetShowsOnceTheyAreReady) {
  Node& rows = screen->AddChild("Rows");
  // Half transparent, to tell a node that gets its own alpha back from one that is simply set to
  // 1.
  rows.SetAlpha(0.5f);
  AddPicture(rows);
  PictureGate& pictures = scope.Resolve<PictureGate>();
  const Task<> shown = pictures.ShowOnceReady(Ref(&rows));
  Step();
  // Filled again while it waits, as by a second reply.
  const Task<> shownAgain = pictures.ShowOnceReady(Ref(&rows));
  RunFor(1);
  EXPECT_FALSE(shown.IsDone());
  EXPECT_EQ(rows.Alpha(), 0);
  EXPECT_FALSE(host.FindVisible("Rows"));

  Decoded();
  StepUntilDone(shown);
  StepUntilDone(shownAgain);
  // The second call found the alpha already at 0. Had it taken that as the value to restore, the
  // rows would stay invisible after both waits.
  EXPECT_EQ(rows.Alpha(), 0.5f);

  pictures.Uninstall();
  EXPECT_TRUE(pictures.ShowOnceReady(Ref(&rows)).IsDone());
  EXPECT_EQ(rows.Alpha(), 0.5f);
}

TEST_F(PopupTest, AnUnknownAddressYieldsNoPopup) {
  const LogCapture log;
  // An unknown name gives an empty result and a single logged error rather than a failure that the
  // caller has to catch.
  EXPECT_FALSE(Await(game->Resolve<PopupProvider>().Create("NoSuchPopup", {})));
  EXPECT_EQ(log.Errors().size(), 1u);
}

class HierarchyTest : public PopupTest {
 protected:
  // Opens them one a frame, so that each goes below the one before.
  std::vector<Ref<CountingPopup>> Open(int count) {
    std::vector<Ref<CountingPopup>> popups;
    for (; count > 0; --count) {
      popups.push_back(Create());
      Step();
    }
    return popups;
  }

  // Destroys the node outright, without the dismissal and its fade, then steps a frame before the
  // test goes on.
  void Close(const Ref<CountingPopup>& popup) {
    popup->GetNode().Destroy();
    Step();
  }

  // Print writes the whole tree as one log entry, so the newest entry is the tree as long as
  // nothing else logs after it.
  std::string PrintedTree() {
    hierarchy.Print();
    return log.Lines().back();
  }

  const LogCapture log;
  ViewHierarchyManager& hierarchy = game->Resolve<ViewHierarchyManager>();
};

TEST_F(HierarchyTest, FollowsOpeningAndClosing) {
  const auto popups = Open(4);
  Close(popups[3]);
  // Popup 4 is closed and the cursor goes back to popup 1, so the next one hangs beside 2 instead
  // of below 3. It is numbered 5: the number of a closed view is not used again.
  hierarchy.SwitchCursorTo(*popups[0]);
  Open(1);

  EXPECT_EQ(PrintedTree(),
            "[ViewHierarchy] Current cursor: CountingPopup - 5\n"
            "\\-CountingPopup - 1\n  |-CountingPopup - 2\n  | \\-CountingPopup - 3\n  \\-CountingPopup - 5\n");
}

TEST_F(HierarchyTest, TheFirstViewClosesTheTreeWithoutAWarning) {
  const auto popups = Open(3);
  // As at a quit: one view closes before the first, one after it.
  for (const int closing : {2, 0, 1}) Close(popups[closing]);
  EXPECT_TRUE(log.Lines(LogLevel::Warn).empty());

  // With the tree emptied, the next view becomes a new root, and the numbering goes on at 4.
  Open(1);
  EXPECT_EQ(PrintedTree(), "[ViewHierarchy] Current cursor: CountingPopup - 4\n\\-CountingPopup - 4\n");
}

TEST_F(HierarchyTest, AViewThatClosesWhileTheCursorIsOnTheFirstLeavesItsOwnParent) {
  const auto popups = Open(3);
  hierarchy.SwitchCursorTo(*popups[0]);
  // Closes view 2, below which view 3 hangs. The printed tree holds neither of them, and the
  // cursor stays on view 1.
  Close(popups[1]);

  EXPECT_EQ(PrintedTree(), "[ViewHierarchy] Current cursor: CountingPopup - 1\n\\-CountingPopup - 1\n");
  EXPECT_TRUE(log.Lines(LogLevel::Warn).empty());
}

TEST_F(PopupTest, TheTransitionSwitchesWhileTheScreenIsCovered) {
  const auto view = Show<SceneTransitionView>("SceneTransition");
  int switches = 0;
  // Replaced by the next Play before it reaches its switch: its callback must never run, yet its
  // task has to end.
  const Task<> replaced = view->Play([] { FAIL(); });
  // Adds 1 only if the view takes taps at the moment of the switch, so a total of 0 would mean
  // that the switch never ran or ran with the screen uncovered.
  const Task<> played = view->Play([&] { switches += host.IsTappable(view->GetNode()); });
  EXPECT_TRUE(replaced.IsDone());
  Await(played);
  EXPECT_EQ(switches, 1);
  EXPECT_FALSE(view->GetNode().IsActive());
}

class StripTest : public Testing::SceneTest {
 protected:
  StripTest() {
    InstallPanelFramework(*game);
    game->Bind<PanelSettings>(PanelSettings::Table{.panels = {"A", "B", "C"}, .external = {"Level"}});
    game->Build();
    for (const std::string name : {"A", "B", "C", "Level"}) {
      // The marker shows whether a panel is visible. The hit area around y = 800 blocks swipes,
      // which one of the strokes below relies on.
      scope.Resolve<Templates>().Define(name, fmt::format(R"(
        <CameraPanel panel-type="{1}" stretch="both"><Node name="Content">
          <Node name="{0}Marker" size="10"/><HitArea with="SwipeBlocker" at="0 800" size="1080 200"/>
        </Node></CameraPanel>)",
                                                          name, name == "Level" ? "External" : "Normal"));
    }
    Await(Panels().InitParallel());
    Panels().RemoveBlocker("PanelManager");
  }

  PanelManager& Panels() { return game->Resolve<PanelManager>(); }
  SceneManager& Scenes() { return game->Resolve<SceneManager>(); }

  // Joins the names of whatever is visible, so comparing with "A" also proves that no neighbour
  // still shows; two panels side by side would give "AB".
  std::string Shown() const {
    std::string shown;
    for (const std::string name : {"A", "B", "C", "Level"}) shown += host.FindVisible(name + "Marker") ? name : "";
    return shown;
  }
};

// The strokes build on one another, starting at A. Dragging right there finds no panel, 400 units
// in a second snap back, and 1000 units reach B. The same drag begun on the swipe blocker does
// nothing. A flick of 200 units in 0.1 s moves on to C, another finds the strip's end, and one to
// the right returns to B.
TEST_F(StripTest, DragsAndFlicksMoveOnePanelOrSnapBack) {
  const struct {
    Vec2 from, to;
    float seconds;
    const char* expected;
  } strokes[] = {
      {{-500, 0}, {500, 0}, 1, "A"},     {{200, 0}, {-200, 0}, 1, "A"},    {{500, 0}, {-500, 0}, 1, "B"},
      {{500, 800}, {-500, 800}, 1, "B"}, {{100, 0}, {-100, 0}, 0.1f, "C"}, {{100, 0}, {-100, 0}, 0.1f, "C"},
      {{-100, 0}, {100, 0}, 0.1f, "B"},
  };
  for (const auto& stroke : strokes) {
    host.Drag(stroke.from, stroke.to, stroke.seconds);
    RunFor(0.5f);
    EXPECT_EQ(Shown(), stroke.expected);
    EXPECT_EQ(Panels().GetCurrentPanelName(), stroke.expected);
    EXPECT_FALSE(Panels().IsMoving());
  }
}

TEST_F(StripTest, AnExternalSceneReplacesTheStripAndLocksIt) {
  // Caching loads the scene without showing it, so the strip stays on A.
  Await(Scenes().CacheScene("Level"));
  EXPECT_EQ(Shown(), "A");
  Await(Scenes().Open("Level"));
  // Long enough to change panels on an unlocked strip; here it must move nothing.
  host.Drag({500, 0}, {-500, 0}, 1);
  EXPECT_EQ(Shown(), "Level");

  Await(Scenes().OpenToLastPanel());
  EXPECT_EQ(Shown(), "A");
  EXPECT_EQ(Scenes().LastScene(), "Level");
  EXPECT_TRUE(Panels().IsSwipeEnabled());

  // The list names what to keep: A stays loaded and Level is released.
  Await(Scenes().ReleaseAllScenesReverse({"A"}));
  EXPECT_TRUE(game->Resolve<SceneLoader>().FindScene("A"));
  EXPECT_FALSE(game->Resolve<SceneLoader>().FindScene("Level"));
}

// The driver gives back the pictures of a panel that a scene covered for a while: going back, the scene stays until
// they are decoded and uploaded again, the frames going on, so that the frame that shows the panel decodes none.
TEST_F(StripTest, AnExternalSceneStaysUntilThePanelsPicturesAreReadyAgain) {
  Await(Scenes().Open("Level"));
  std::promise<void> decoding;
  // Decoding blocks until the promise is fulfilled, so the test decides when the picture is ready.
  // The shared future keeps the lambda copyable.
  const auto texture = std::make_shared<Texture>(1, 1, [decoded = decoding.get_future().share()] {
    decoded.wait();
    return Bitmap::Blank(1, 1);
  });
  Node* marker = game->Resolve<SceneLoader>().FindScene("A")->Root().Find("AMarker");
  ASSERT_TRUE(marker);
  marker->Add<Image>()->SetSprite(Sprite{.texture = texture, .size = {10, 10}});
  PictureGate& pictures = scope.Resolve<PictureGate>();
  // Installed only now, with Level already open, so that it is the way back to A that the gate
  // holds up.
  pictures.Install([](const std::shared_ptr<Texture>& picture) { return picture->IsReadyAhead(); });

  const Task<> back = Scenes().Open("A");
  RunFor(1);
  EXPECT_FALSE(back.IsDone());
  EXPECT_EQ(Shown(), "Level");

  decoding.set_value();
  // Decoding does not follow the simulated clock, so the wait is measured in real time. The limit
  // of ten seconds turns a task that never ends into a failed expectation instead of a hang.
  for (const auto start = std::chrono::steady_clock::now();
       !back.IsDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    Step();
  }
  EXPECT_TRUE(back.IsDone());
  EXPECT_EQ(Shown(), "A");
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

TEST_F(StripTest, TransitionsSlideThereAndBack) {
  for (const std::string target : {"C", "Level"}) {
    Await(Scenes().TransitionTo(target, 1));
    RunFor(0.5f);
    EXPECT_EQ(Shown(), target);
  }
  // The scene before Level was C, not the A that the test began with, so this goes back one step
  // and not to the start.
  Await(Scenes().TransitionToPrevious());
  RunFor(0.5f);
  EXPECT_EQ(Shown(), "C");
  EXPECT_TRUE(Panels().IsSwipeEnabled());
}

// The first and last screens both measure about 5.2 inches across the diagonal and differ in
// shape, 1.78 against 1.67 high for their width. The middle one is about 9.4 inches.
TEST_F(StripTest, ScreensAreToldApartBySizeAndShape) {
  const auto typeOf = [this](Vec2 size, float dpi) {
    return scope.Make<ScreenMetrics>(size, Rect::Screen(), dpi)->GetScreenType();
  };
  EXPECT_EQ(typeOf({1080, 1920}, 420), ScreenType::Narrow);
  EXPECT_EQ(typeOf({1600, 2560}, 320), ScreenType::Tablet);
  EXPECT_EQ(typeOf({1080, 1800}, 400), ScreenType::Wide);
}

}  // namespace
}  // namespace Kelvo::Lumora::Ui
