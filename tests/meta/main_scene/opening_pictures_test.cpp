#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/scene/node.h"
#include "engine/scene/stage.h"
#include "tests/support/held_picture.h"
#include "tests/support/temp_folder.h"
#include "tools/drive/driver.h"

namespace Kelvo::Lumora::MainScene {
namespace {

// The whole game of a returning player, with the picture gate installed as a window installs it and a picture whose
// decoding the test holds put on a screen's node: what opens that screen must keep the node from being drawn, as a
// window would decode and upload it in that frame, until the decoding ends.
class OpeningPicturesTest : public testing::Test {
 protected:
  OpeningPicturesTest() {
    for (const char* line : {"set tutorials done", "set level 5", "set town 7", "restart", "expect started yes",
                             "wait 3", "close LuckySpinPopup VideoMeterPopup Journey JourneyGoldPassPopup"}) {
      driver.Run(line);
    }
  }

  Scope& Game() { return driver.GetRuntime().ProcessScope(); }
  // The nearest node of that path on the stage, shown or not.
  Node& Find(std::string_view path) {
    for (const Ref<Node>& root : Game().Resolve<Stage>().Roots()) {
      if (Node* node = root->Find(path)) return *node;
    }
    throw std::runtime_error(std::string(path) + " is not on the stage");
  }
  bool Shows(std::string_view path) { return driver.Host().FindVisible(path) != nullptr; }
  // Plays on, for at most that long in real time, until the condition holds: pictures decode on threads of their own.
  bool PlayUntil(const std::function<bool()>& condition,
                 std::chrono::steady_clock::duration patience = std::chrono::seconds(10)) {
    for (const auto start = std::chrono::steady_clock::now();
         !condition() && std::chrono::steady_clock::now() - start < patience;) {
      driver.Run("wait 0.1");
    }
    return condition();
  }

  TempFolder data;
  Tools::Driver driver{{.dataFolder = data.Path(), .isAudible = false, .runtime = {.seed = 1}}};
};

// The level's header turns on its exit button, off in the town, once the level has opened: the level waits to open
// until the button's pictures are decoded.
TEST_F(OpeningPicturesTest, ALevelOpensOnceItsHeadersExitCanBeDrawn) {
  Testing::HeldPicture picture(Game());
  picture.AddTo(Find("Header/Exit"));
  driver.Run("press PlayButton");
  EXPECT_FALSE(PlayUntil([this] { return Shows("Header/Exit"); }, std::chrono::seconds(5)));

  picture.Decoded();
  EXPECT_TRUE(PlayUntil([this] { return Shows("Header/Exit"); }));
}

// The build view's buttons, one at each item, draw the kit's cards, which the town holds none of: they grow in once
// those are decoded.
TEST_F(OpeningPicturesTest, TheBuildViewsItemButtonsComeOnceTheirPicturesCanBeDrawn) {
  Testing::HeldPicture picture(Game());
  Node& buttons = Find("TownItemCanvas/UpgradeButtons");
  picture.AddTo(buttons);
  const auto isAnyShown = [&buttons] {
    return std::ranges::any_of(buttons.Children(), [](const Ref<Node>& button) {
      return button->Name().starts_with("Item") && button->Scale().x > 0;
    });
  };
  driver.Run("press BuildButton");
  EXPECT_FALSE(PlayUntil(isAnyShown, std::chrono::seconds(3)));

  picture.Decoded();
  EXPECT_TRUE(PlayUntil(isAnyShown));
}

// A board's rows, filled by a reply, show once their pictures are decoded.
TEST_F(OpeningPicturesTest, ABoardsRowsShowOnceTheirPicturesCanBeDrawn) {
  for (const char* line :
       {"press Menu/Parent", "press MainMenuView/Leaderboard", "expect context Leaderboard", "wait 2"}) {
    driver.Run(line);
  }
  Testing::HeldPicture picture(Game());
  Node& rows = Find("Leaderboard/List");
  picture.AddTo(rows);
  driver.Run("press TopPlayers");
  EXPECT_TRUE(PlayUntil([&rows] { return rows.Alpha() == 0; }));
  driver.Run("wait 2");
  EXPECT_EQ(rows.Alpha(), 0);

  picture.Decoded();
  EXPECT_TRUE(PlayUntil([&rows] { return rows.Alpha() == 1; }));
}

}  // namespace
}  // namespace Kelvo::Lumora::MainScene
