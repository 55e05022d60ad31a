#pragma once

#include <algorithm>
#include <chrono>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture.h"
#include "engine/host/engine_installer.h"
#include "engine/host/headless_host.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/graphic.h"
#include "engine/scene/stage.h"
#include "engine/scene/templates.h"
#include "tests/support/runtime_test.h"
#include "tests/support/temp_folder.h"

namespace Kelvo::Testing {

// Outlives the runtime, whose services write into it as they close.
struct WithDataFolder {
  TempFolder dataFolder;
};

// The whole engine with the built content and an empty screen. A test binds its own services in `game` and builds it.
class SceneTest : protected WithDataFolder, public RuntimeTest {
 protected:
  SceneTest() : SceneTest(/*isAudible=*/false) {}
  explicit SceneTest(bool isAudible) {
    InstallEngine(scope, {.dataFolder = dataFolder.Path(), .isAudible = isAudible});
    scope.Build();
    screen = scope.Resolve<Stage>().AddRoot(*game, "Screen");
  }

  // Puts a template of the content on the screen.
  template <class T = Node>
  Ref<T> Show(std::string_view key) {
    return Instantiate<T>(*screen, key, *screen);
  }
  // The same for one written in the test.
  template <class T = Node>
  Ref<T> ShowXml(std::string xml) {
    const std::string key = "Test" + std::to_string(++_templateCount);
    scope.Resolve<Templates>().Define(key, std::move(xml));
    return Show<T>(key);
  }

  // What the asset host serves for the name is in the download cache, as after the game has downloaded it.
  void Downloaded(std::string_view name) {
    const AssetStore& assets = scope.Resolve<AssetStore>();
    const std::filesystem::path cache = dataFolder.Path() / "downloads";
    std::filesystem::create_directories(cache);
    for (const std::string& key : assets.Keys(name)) {
      const CatalogueEntry& entry = *assets.FindEntry(key);
      if (!entry.downloadable || std::filesystem::exists(cache / entry.digest)) continue;
      std::filesystem::create_symlink(ContentLayout::BesideProgram().RemoteFiles() / entry.digest,
                                      cache / entry.digest);
    }
  }

  void Tap(std::string_view path) {
    const Node* node = host.FindVisible(path);
    ASSERT_TRUE(node) << path << " is not on the screen:\n" << host.DescribeScreen();
    host.Tap(node->WorldRect().Center());
  }

  // Steps until the path shows on the screen, for ten seconds of real time at most: pictures decode on threads of
  // their own. Nothing where it never showed.
  const Node* StepUntilVisible(std::string_view path) {
    const Node* shown = nullptr;
    for (const auto start = std::chrono::steady_clock::now();
         !shown && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      Step();
      shown = host.FindVisible(path);
    }
    return shown;
  }
  // Whether the node and the active ones below it draw pictures, each of them decoded ahead.
  static bool DrawsOnlyDecoded(const Node& head) {
    std::vector<std::shared_ptr<Texture>> drawn;
    DrawOrder::ForEachGraphic(head, nullptr, [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
    return !drawn.empty() && std::ranges::all_of(drawn, &Texture::IsReadyAhead);
  }

  HeadlessHost host{runtime};
  std::shared_ptr<Scope> game = scope.CreateChild("Game");
  Ref<Node> screen;

 private:
  int _templateCount = 0;
};

}  // namespace Kelvo::Testing
