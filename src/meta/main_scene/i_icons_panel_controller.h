#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// Something that a feature shows at the town's edge and that slides with the icons, such as an event's progress bar.
// A feature binds its own in the main scene's scope: `scope.Bind<ProgressBarController, IIconsPanelPart>()`.
class IIconsPanelPart {
 public:
  virtual ~IIconsPanelPart() = default;

  virtual Task<> Show(float duration) = 0;
  virtual Task<> Hide(float duration) = 0;
};

// Slides all that frames the town at once: the event icons, the footer and every `IIconsPanelPart`.
class IIconsPanelController {
 public:
  virtual ~IIconsPanelController() = default;

  virtual Task<> ShowAllIconsTask(float duration) = 0;
  virtual Task<> HideAllIconsTask(float duration) = 0;
  void ShowAllIcons(float duration) { ShowAllIconsTask(duration).RunSilent(); }
  void HideAllIcons(float duration) { HideAllIconsTask(duration).RunSilent(); }
};

}  // namespace Kelvo::Lumora::MainScene
