#pragma once

#include "foundation/tasks/base_task.h"

namespace Kelvo::Lumora {
namespace Town {
class ITownCanvasView;
class TownViewContainer;
}  // namespace Town
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

class IGameHeaderView;
class IIconsPanelController;
class IMainIconController;

// How long the header and the icons take to leave the town, or to come back.
inline constexpr float ChromeSlideDuration = 0.35f;

// Brings the town's buildings, buttons, header and icons back once its scene is open again after a level.
class CloseLevelTask final : public BaseTask<bool> {
 public:
  Task<bool> Execute() override;
  // Wakes what is about to slide in, and ends a frame later.
  Task<> WarmUpAnimations();

 private:
  Inject<IGameHeaderView> _header{this};
  Inject<IMainIconController> _iconController{this};
  Inject<IIconsPanelController> _iconsPanelController{this};
  Lazy<Town::TownViewContainer> _townViewContainer{this};
  Lazy<Town::ITownCanvasView> _townCanvasView{this};
};

}  // namespace Kelvo::Lumora::MainScene
