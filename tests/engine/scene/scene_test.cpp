/*
 * Builds nodes from template text, drives them with steps of the runtime or with input played
 * through the host, and reads the nodes back. Some effects, such as the removal of a destroyed
 * node, come as frames run, so a test may have to step, run for a time or await before it looks. A
 * component that writes down its lifecycle calls serves the tests of nodes and scenes, and an
 * installer offers it to the game's scope. The last tests redefine templates under names already
 * in use, which tells a template that was read again from one that was kept.
 */
#include "tests/support/scene_test.h"

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/view_pool.h"
#include "engine/view.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_field.h"

namespace Kelvo::Testing {
namespace {

// Adds a word for each lifecycle call, so that comparing one string checks which calls came, how
// often and in what order.
class Diary final : public Component {
 public:
  std::string entries;
  Child<Node> page{this, "Page"};

 private:
  void OnAwake() override { entries += "awake "; }
  void OnEnable() override { entries += "enable "; }
  void OnStart() override { entries += "start "; }
  void OnDisable() override { entries += "disable "; }
  void OnDestroy() override { entries += "destroy "; }
};

// Exports the binding of the scene's Diary, which lets a test resolve it from the game's scope.
class DiaryInstaller final : public SceneInstaller {
  void InstallBindings(Scope& scope) override { scope.BindInstance(Ref(_diary.Get())).Export(); }

  Child<Diary> _diary{this, "Diary"};
};

// Constructed before the tests run, it lets templates use both classes as elements.
const ViewRegistration<Diary, DiaryInstaller> Registration;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(SceneTest, AComponentFollowsItsHierarchyAndStaysValidOnceDestroyed) {
  const Ref<Node> root = ShowXml(R"(<Node active="false"><Diary><Node name="Page"/></Diary></Node>)");
  const Ref<Diary> diary = &root->Find("Diary")->Get<Diary>();
  const Weak<Diary> watcher = diary;
  Step();
  EXPECT_EQ(diary->entries, "");

  root->SetActive(true);
  Step(2);
  // Switching off and on with no step between still adds both entries, but no second start.
  diary->SetEnabled(false);
  diary->SetEnabled(true);
  root->Destroy();
  EXPECT_FALSE(watcher);
  // A weak reference sees the destruction at once, while the node stays among its parent's
  // children until the next step.
  EXPECT_EQ(screen->Children().size(), 1u);
  Step();

  EXPECT_TRUE(screen->Children().empty());
  // The Ref still holds the destroyed component, so these calls have an object to work on, but
  // they add no entry.
  diary->page->SetWorldPosition({1, 2});
  diary->SetActive(true);
  EXPECT_EQ(diary->entries, "awake enable start disable enable disable destroy ");
}

TEST_F(SceneTest, ASceneIsHeldUntilActivatedAndTakesItsStrayNodesWithIt) {
  scope.Resolve<Templates>().Define("Book", R"(<DiaryInstaller><Diary><Node name="Page"/></Diary></DiaryInstaller>)");
  const Scene scene = Scene::Load(scope, "Book");
  EXPECT_FALSE(host.FindVisible("Page"));
  scene.Activate();
  const Ref<Diary> diary = &game->Resolve<Diary>();
  // Moved out of the scene's tree, the page still belongs to the scene, so the unload must take it
  // off the screen too.
  diary->page->SetParent(*screen);

  Await(scene.Unload());

  EXPECT_EQ(diary->entries, "awake enable start disable destroy ");
  EXPECT_TRUE(screen->Children().empty());
  EXPECT_FALSE(game->Find<Diary>());
}

TEST_F(SceneTest, RectanglesFollowTheirParentsAndReparentingKeepsThePose) {
  const Ref<Node> root = ShowXml(R"(
    <Node size="400 200" scale="2">
      <Node name="Corner" anchor="top-right" pivot="top-right" at="-10 -20" size="50"/>
      <Node name="Inner" stretch="both" margin="10 20 30 40"/>
      <Row name="Row" fit="true" spacing="10"><Node name="A" size="40"/><Node size="9" active="false"/><Node size="60"/></Row>
    </Node>)");
  Node& corner = *root->Find("Corner");
  Step();
  // The parent's top right corner is at (200, 100); the offset gives (190, 80), which the scale of
  // 2 doubles.
  ExpectNear(corner.WorldPosition(), {380, 160});
  // Margins run left, top, right, bottom: the lower corner is (-200 + 10, -100 + 40), the upper
  // (200 - 30, 100 - 20), both doubled.
  EXPECT_EQ(root->Find("Inner")->WorldRect(), (Rect{{-380, -120}, {340, 160}}));
  // The inactive child takes neither width nor spacing: 40 + 10 + 60 = 110. The center of A is
  // then at -55 + 20 = -35.
  ExpectNear(root->Find("Row")->Size(), {110, 60});
  ExpectNear(root->Find("A")->LocalPosition(), {-35, 0});

  root->SetWidth(600);
  root->SetRotation(90);
  const Rect before = corner.WorldRect();
  // At a width of 600 the corner is at (290, 80), doubled (580, 160), and a quarter turn takes (x,
  // y) to (-y, x). No step comes between, so the layout must be current when it is read.
  ExpectNear(corner.WorldPosition(), {-160, 580});
  corner.SetParent(*screen);
  ExpectNear(corner.WorldRect().min, before.min);
  ExpectNear(corner.WorldRect().max, before.max);
}

TEST_F(SceneTest, GroupsSortAsOneAndLayersEscapeThem) {
  ShowXml(R"(
    <Node>
      <HitArea name="f" order="20"/>
      <HitArea name="c" order="10">
        <HitArea name="g" layer="30"/>
        <Node><HitArea name="e" order="9999"/></Node>
        <HitArea name="d"/>
        <HitArea name="b" order="-1"/>
        <HitArea name="hidden" visible="false"/>
      </HitArea>
      <HitArea name="a"/>
    </Node>)");
  std::string order;
  // The names are joined in drawing order. An order counts within its group: the 9999 of e stays
  // inside c and so comes before the 20 of f, and the -1 of b puts it before c itself. The layer
  // takes g out of its group and past f, and the invisible area is not listed.
  for (const DrawItem& item : scope.Resolve<Stage>().SortGraphics()) order += item.graphic->GetNode().Name();
  EXPECT_EQ(order, "abcdefg");
}

TEST_F(SceneTest, OnlyTheTopmostAreaIsTappedAndOnlyIfReleasedOverIt) {
  const Ref<Node> root =
      ShowXml(R"(<Node><Button name="Ok" size="300"/><HitArea name="Veil" size="900" alpha="0"/></Node>)");
  Button& button = root->Find("Ok")->Get<Button>();
  int clicks = 0;
  button.Clicked.Subscribe(probe.Get(), [&] { ++clicks; });

  // The veil lies over the button and takes the tap even with an alpha of 0.
  Tap("Ok");
  root->Find("Veil")->SetInteractive(false);
  // Pressed on the button but released 400 above its center, beyond its half height of 150.
  host.Drag({0, 0}, {0, 400}, 0.1f);
  button.SetInteractable(false);
  Tap("Ok");
  EXPECT_EQ(clicks, 0);

  button.SetInteractable(true);
  Tap("Ok");
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneTest, AScrollViewStealsDragsGlidesAndClipsTaps) {
  const Ref<ScrollView> view = ShowXml<ScrollView>(R"(
    <ScrollView size="400"><Button name="Content" size="400 2000"/></ScrollView>)");
  int clicks = 0;
  view->Content().Get<Button>().Clicked.Subscribe(probe.Get(), [&] { ++clicks; });
  Step();

  // Outside the view, which ends at -200, though the content of 2000 reaches past this point: what
  // is clipped takes no tap.
  host.Tap({0, -500});
  // The press lands on the button, but the view takes the drag over, so the release is no click
  // and its speed carries the view on.
  host.Drag({0, -100}, {0, 100}, 0.2f);
  const float released = view->Offset();
  RunFor(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_GT(view->Offset(), released + 100);

  scope.Resolve<Input>().Enqueue(WindowEvents::Wheel{{0, 0}, {0, 30}});
  RunFor(3);
  EXPECT_EQ(view->NormalizedPosition(), 1);
}

TEST_F(SceneTest, AFieldTakesWholeCharactersWhileItHasTheFocus) {
  const Ref<TextField> field = ShowXml<TextField>(R"(<InputField name="Field" max-length="3"/>)");
  host.Type("lost");
  Tap("Field");
  // The limit counts characters, not bytes: one letter and two kana make three, in seven bytes of
  // UTF-8.
  host.Type("aねこです");
  EXPECT_EQ(field->GetText(), "aねこ");

  scope.Resolve<Input>().Enqueue(WindowEvents::Key::Backspace);
  host.Tap({0, 800});
  host.Type("lost");
  EXPECT_EQ(field->GetText(), "aね");
}

TEST_F(SceneTest, AFieldKeepsTheEndOfALongTextInView) {
  // Once for a single line, where a long text runs sideways, and once for wrapped lines, where it
  // runs downwards. Carriage returns are dropped in both.
  for (const std::string attributes : {"", R"(multiline="true" wrap="true" align="top-left")"}) {
    const Ref<TextField> field = ShowXml<TextField>("<InputField " + attributes + "/>");
    field->SetFocused(true);
    for (int line = 0; line < 8; ++line) host.Type("Several words\r\n");
    Node& node = field->GetNode();
    EXPECT_TRUE(node.Find("Window")->WorldRect().Contains(node.Find("Caret")->WorldPosition())) << attributes;
    EXPECT_EQ(field->GetText().find('\r'), std::string::npos);
    node.Destroy();
  }
}

// Stepped only when it falls due, as the window's loop steps a screen that waits, a field with the keyboard runs a
// frame for each blink of its caret, and a frame or two after a typed character moves it.
TEST_F(SceneTest, AFocusedFieldAsksForAFrameOnlyAtEachBlink) {
  const Ref<TextField> field = ShowXml<TextField>("<InputField/>");
  field->SetFocused(true);
  host.Type("name");
  const Node& caret = *field->GetNode().Find("Caret");
  const auto stepFor = [this, &caret](double seconds) {
    int frames = 0;
    int blinks = 0;
    for (const double end = runtime.Time(Clock::Unscaled) + seconds; runtime.Time(Clock::Unscaled) < end; ++frames) {
      const bool wasShown = caret.IsVisible();
      // At least a frame long: if something is due already, a step of 0 would leave the clock
      // where it is and the loop would not end.
      runtime.Step(static_cast<float>(std::max(runtime.SecondsUntilDue(), double{FrameSeconds})));
      blinks += caret.IsVisible() != wasShown;
    }
    return std::pair{frames, blinks};
  };
  // Lets the frames that the typing asked for pass uncounted.
  stepFor(0.1);
  const auto [frames, blinks] = stepFor(2);
  EXPECT_GE(blinks, 3) << "the caret still blinks";
  // A step is no longer than a third of a second: two frames for each half second, not 120 for the 2 s.
  EXPECT_LE(frames, 9) << "frames in 2 s, for a caret that shows or hides every half second";

  const Vec2 caretAt = caret.WorldPosition();
  host.Type("s");
  EXPECT_LE(stepFor(2).first, 10);
  EXPECT_GT(caret.WorldPosition().x, caretAt.x) << "the caret follows the text";
}

TEST_F(SceneTest, ASliderFollowsADragAndAToggleFlips) {
  const Ref<Slider> slider = ShowXml<Slider>(R"(<ProgressBar with="HitArea" size="416 64"/>)");
  const Ref<Toggle> toggle = ShowXml<Toggle>(R"(<Switch name="Switch" at="0 400"/>)");
  host.Drag({-100, 0}, {100, 0}, 0.5f);
  Tap("Switch");
  // The drag ends 100 right of the center, and 0.75 is (100 + 200) / 400, so the track takes 400
  // of the width of 416.
  EXPECT_NEAR(slider->Value(), 0.75f, 0.001f);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FALSE(host.FindVisible("Switch/Off"));
}

TEST_F(SceneTest, APoolReleasesAndReusesItsViews) {
  ViewPool<Node> pool("Badge", *screen);
  const Ref<Node> badge = pool.Spawn(*screen);
  // Asked of a child, since a despawn must reach the nodes below the view, and before the despawn,
  // so that the wait sees it.
  const Task<> released = badge->Find("Count")->Released.Next(probe.Get());
  pool.Despawn(badge);
  EXPECT_TRUE(released.IsDone());
  EXPECT_FALSE(badge->IsActive());
  EXPECT_EQ(pool.Spawn(*screen), badge);
}

TEST_F(SceneTest, AnIncludedTemplateTakesForwardedAttributesChildrenAndChanges) {
  Templates& templates = scope.Resolve<Templates>();
  templates.Define(
      "Plain", R"(<Node slot="Face" forward="text=Label.text"><Node name="Face"><Text name="Label"/></Node></Node>)");
  templates.Define("Red", R"(<Plain><set node="Label" color="#ff0000"/></Plain>)");
  // Red has no slot or forward of its own, so the text and the child must pass through it to those
  // of Plain.
  const Ref<Node> root = ShowXml(R"(<Red text="Buy"><Node name="Extra"/></Red>)");
  const Text& label = root->Find("Label")->Get<Text>();
  EXPECT_EQ(label.GetText(), "Buy");
  EXPECT_EQ(label.GetColor(), Color::Rgb(0xff0000));
  EXPECT_TRUE(root->Find("Face/Extra"));
}

// A popup reads its template in a frame before the one that builds it.
TEST_F(SceneTest, ATemplateReadAheadIsBuiltAsItWouldHaveBeenAndABadOneStillFails) {
  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Plain", R"(<Node><Text name="Label" text="Buy"/></Node>)");
  templates.Define("Card", R"(<Plain><set node="Label" color="#ff0000"/></Plain>)");
  // True means that this call read the template, false that it had been read before.
  EXPECT_TRUE(templates.Prepare("Card"));
  EXPECT_FALSE(templates.Prepare("Card")) << "it is read once";
  const Text& label = Show("Card")->Find("Label")->Get<Text>();
  EXPECT_EQ(label.GetText(), "Buy");
  EXPECT_EQ(label.GetColor(), Color::Rgb(0xff0000));
  // As once its popup has closed: read again as it first was.
  templates.Forget("Card");
  EXPECT_TRUE(templates.Prepare("Card"));
  EXPECT_EQ(Show("Card")->Find("Label")->Get<Text>().GetColor(), Color::Rgb(0xff0000));

  templates.Define("Broken", "<Node><Node></Node>");
  EXPECT_THROW(templates.Prepare("Broken"), TemplateError);
  EXPECT_THROW(templates.Prepare("Broken"), TemplateError) << "nothing half read is kept";
  EXPECT_THROW(Show("Broken"), TemplateError);
}

// A popup's template goes once the popup has closed, and so do the templates first read for it: the next opening reads
// them again, as a changed source shows. One that an open scope has built itself stays read.
TEST_F(SceneTest, AClosedPopupLetsGoOfTheTemplatesFirstReadForItButNotOfOneStillBuilt) {
  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Face", R"(<Node><Text name="Label" text="Buy"/></Node>)");
  templates.Define("Badge", R"(<Node><Text name="Count" text="1"/></Node>)");
  templates.Define("Offer", R"(<Node><Face name="Face"/><Badge name="Badge"/></Node>)");
  // Reads Face and Badge too, as Offer includes them, so both count as first read for it.
  EXPECT_TRUE(templates.Prepare("Offer"));
  Show("Offer")->Destroy();
  const Ref<Node> badge = Show("Badge");
  templates.Forget("Offer");

  // A new source alone doesn't replace a template already read: Face changes because it was let
  // go, while Badge stays at 1.
  templates.Define("Face", R"(<Node><Text name="Label" text="Sell"/></Node>)");
  templates.Define("Badge", R"(<Node><Text name="Count" text="2"/></Node>)");
  const Ref<Node> offer = Show("Offer");
  EXPECT_EQ(offer->Find("Face/Label")->Get<Text>().GetText(), "Sell") << "what was first read for the popup was kept";
  EXPECT_EQ(offer->Find("Badge/Count")->Get<Text>().GetText(), "1") << "what an open scope built was read again";
}

// What a closed scene read, its template with what it includes and the parts that its views built, is read again when
// it next opens; a part that an open scope has built stays read.
TEST_F(SceneTest, AClosedSceneLetsGoOfTheTemplatesReadForItAndReadsThemAgain) {
  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Plain", R"(<Node><Text name="Label" text="Buy"/></Node>)");
  templates.Define("Part", R"(<Node name="Part"/>)");
  templates.Define("Shared", R"(<Node name="Shared"/>)");
  templates.Define("Book", R"(<DiaryInstaller><Diary><Node name="Page"><Plain/></Node></Diary></DiaryInstaller>)");
  Show("Shared");
  const Scene first = Scene::Load(scope, "Book");
  first.Activate();
  const Ref<Diary> diary = &game->Resolve<Diary>();
  // The scene's own component builds both parts, so Part is read for the scene, while Shared was
  // read before for the screen.
  Instantiate(*diary, "Part", diary->page.Get());
  Instantiate(*diary, "Shared", diary->page.Get());
  EXPECT_FALSE(templates.Prepare("Book"));

  Await(first.Unload());
  EXPECT_FALSE(templates.Prepare("Shared")) << "the screen's scope still builds it";
  EXPECT_TRUE(templates.Prepare("Part"));
  templates.Define("Plain", R"(<Node><Text name="Label" text="Sell"/></Node>)");
  const Scene second = Scene::Load(scope, "Book");
  EXPECT_EQ(second.Root().Find("Label")->Get<Text>().GetText(), "Sell") << "the included template is read again";
  Await(second.Unload());
}

TEST_F(SceneTest, ABadTemplateNamesItsFileAndNodeAndLeavesNothingBehind) {
  // The expected names number the texts in the order shown, so places in this list matter: the
  // sixth includes itself as Test6, and the first and eighth expect their own numbers. A case put
  // before them would shift these.
  const std::pair<std::string, std::string> cases[] = {
      {"<Node>\n<Diary name='Mine'/></Node>", "Test1.xml:2: <Diary \"Mine\">: Diary needs a Node named \"Page\"."},
      {"<Image sprite='nope'/>", "there is no sprite \"nope\""},
      {"<Node colour='red'/>", "nothing reads the attribute colour"},
      {"<Node size='1 x'/>", "\"x\" in size is no number"},
      {"<Node><Nope/></Node>", "\"Nope\" is neither a registered view nor a template"},
      {"<Node><Test6/></Node>", "Test6.xml includes itself"},
      {"<Badge><set node='Nope'/></Badge>", "has no node \"Nope\""},
      {"<Node><Node></Node>", "Test8.xml:1: "},
  };
  for (const auto& [xml, message] : cases) {
    try {
      ShowXml(xml);
      ADD_FAILURE() << xml;
    } catch (const TemplateError& error) {
      EXPECT_TRUE(std::string_view(error.what()).find(message) != std::string_view::npos) << error.what();
    }
  }
  // No step is made here first, so a failed build may not even leave nodes waiting for their
  // removal.
  EXPECT_TRUE(screen->Children().empty());
}

}  // namespace
}  // namespace Kelvo::Testing
