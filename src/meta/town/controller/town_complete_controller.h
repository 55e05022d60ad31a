#pragma once

#include "engine/core.h"

namespace Kelvo::Engine {
class Node;
}
namespace Kelvo::Lumora::MainScene {
class IGameHeaderController;
class IIconsPanelController;
}  // namespace Kelvo::Lumora::MainScene

namespace Kelvo::Lumora::Town {

class ITownCanvasView;
class ITownController;
class TownItemCanvasView;
class TownTitleView;

// Clears the screen for a finished town's celebration, and restores it afterwards.
class TownCompleteController final : public Object {
 public:
  explicit TownCompleteController(Ref<Node> viewParent);

  // Ends when the player has tapped and the exit has played.
  Task<> Show();
  // Brings the header, the icons and the buttons back.
  Task<> Hide();

 private:
  Inject<MainScene::IGameHeaderController> _header{this};
  Inject<MainScene::IIconsPanelController> _iconsPanel{this};
  Inject<ITownController> _townController{this};
  Inject<ITownCanvasView> _canvas{this};
  Inject<TownItemCanvasView> _itemCanvas{this};
  Inject<TownTitleView> _title{this};
  Ref<Node> _viewParent;
};

}  // namespace Kelvo::Lumora::Town
