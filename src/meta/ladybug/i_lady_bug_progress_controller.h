#pragma once

#include "engine/core.h"
#include "meta/main_scene/i_icons_panel_controller.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug event's progress bar below the town's header, which slides with the town's icons.
class ILadyBugProgressController : public MainScene::IIconsPanelPart {
 public:
  virtual Task<> UpdateProgress(int amount) = 0;
  virtual void TryToCreateProgressBar() = 0;
  virtual void TryToRemoveProgressBar() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
