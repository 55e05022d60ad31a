#pragma once

#include "kit/loading/i_level_loading_view.h"

namespace Kelvo::Lumora::MainScene {

// Shows the loading screen, and keeps it up long enough not to flicker.
class LevelLoadingController final : public Object {
 public:
  // Layers for `OverrideSortingOrder`. By default popups show over the loading screen.
  static constexpr int AbovePopupsOrder = 1400;
  static constexpr int RestartOrder = 4900;

  // Both end with their fade.
  Task<> Show();
  Task<> Hide();
  void OverrideSortingOrder(int order) { _view->OverrideSortingOrder(order); }
  void SetDefaultSortingOrder() { _view->SetDefaultSortingOrder(); }

 private:
  Inject<ILevelLoadingView> _view{this};
  Task<> _minWaitTask;
};

}  // namespace Kelvo::Lumora::MainScene
