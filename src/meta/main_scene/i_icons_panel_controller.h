#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// Slides all that frames the town at once: the event icons, the footer and the event progress bar.
class IIconsPanelController {
 public:
  virtual ~IIconsPanelController() = default;

  virtual Task<> ShowAllIconsTask(float duration) = 0;
  virtual Task<> HideAllIconsTask(float duration) = 0;
  void ShowAllIcons(float duration) { ShowAllIconsTask(duration).RunSilent(); }
  void HideAllIcons(float duration) { HideAllIconsTask(duration).RunSilent(); }
};

}  // namespace Kelvo::Lumora::MainScene
