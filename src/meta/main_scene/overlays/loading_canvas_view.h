#pragma once

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/main_scene/i_loading_view_controller.h"

namespace Kelvo::Lumora::MainScene {

// The spinner overlay. Its template is "LoadingCanvas".
class LoadingCanvasView final : public Component, public ILoadingViewController {
 public:
  void Show() override;
  void Hide() override;

 private:
  void SetCanvasEnable(bool isEnabled);
  void FadeOverlay(bool isShown);
  Task<> ShowSpinner();

  Inject<PictureGate> _pictures{this};
  Child<Image> _overlay{this, "Overlay"};
  Child<Node> _spinner{this, "Spinner"};
  Tween _fade;
  // The spinner's pictures, made ready as the overlay shows, for it comes once the screen has dimmed.
  Task<> _spinnerReady;
  bool _isDimmed = false;
  // The dimming after a show, or the switching off after a hide.
  Timer _pending;
};

}  // namespace Kelvo::Lumora::MainScene
