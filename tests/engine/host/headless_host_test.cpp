#include "engine/host/headless_host.h"

#include <functional>

#include "engine/graphics/image.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Testing {
namespace {

// A scene's root on the stage holds its template, whose content, a picture and a shield that takes its taps, lies
// below a node of its own: the node that the scene switches off while it is kept loaded and hidden.
TEST_F(SceneTest, ASceneShowsOnlyWhileAPlayerCanSeeWhatItDraws) {
  scope.Resolve<Templates>().Define("Level", R"(
    <Node stretch="both">
      <Node name="Content" stretch="both">
        <Image name="Picture" sprite="coin" size="200 200"/>
        <HitArea name="Shield" stretch="both"/>
      </Node>
    </Node>)");
  struct Case {
    std::string_view what;
    std::function<void(Node& root)> change;
    bool shows;
  };
  const Case cases[] = {
      {"as it opens", [](Node&) {}, true},
      {"kept loaded, its content switched off below its root",
       [](Node& root) { root.Find("Content")->SetActive(false); }, false},
      {"its root switched off", [](Node& root) { root.SetActive(false); }, false},
      {"its content hidden", [](Node& root) { root.Find("Content")->SetVisible(false); }, false},
      {"its content wholly transparent", [](Node& root) { root.Find("Content")->SetAlpha(0); }, false},
      {"its picture off the screen",
       [](Node& root) { root.Find("Picture")->SetAnchoredPosition({2 * ScreenWidth, 0}); }, false},
      {"its picture turned off, the shield left",
       [](Node& root) { root.Find("Picture")->Get<Image>().SetEnabled(false); }, false},
  };
  for (const Case& test : cases) {
    const Ref<Node> root = scope.Resolve<Stage>().AddRoot(*game, "LevelScene");
    Instantiate<Node>(*root, "Level", *root);
    test.change(*root);
    EXPECT_EQ(HeadlessHost::Shows(*root), test.shows) << test.what;
    EXPECT_EQ(HeadlessHost::Shows(*root->Find("Picture")), test.shows) << test.what << ", its picture";
    root->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace Kelvo::Testing
