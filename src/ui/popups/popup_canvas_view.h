/*
 * Fades the shared overlay in and out, switches the canvas on and off with it, and moves the
 * canvas in the draw order. One tween serves all fades, so a new fade replaces the one before.
 */
#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "ui/popups/i_popup_canvas.h"

namespace Kelvo::Lumora::Ui {

// Its template is "PopupCanvas".
class PopupCanvasView final : public Component, public IPopupCanvas {
 public:
  void SetLoadingCanvas(Node& loadingCanvas) { _loadingCanvas = &loadingCanvas; }

  void ShowOverlay() override;
  void HideOverlay() override;
  void InstantHideOverlay() override;
  // Leaves `_isDisabling` as it is, so a canvas already on its way out still goes off.
  void HideOverlayWithoutDisabling() override { FadeOverlay(0); }

  void SetSortingOrder(int order) override { GetNode().SetLayer(order); }
  void SetSortingOrderToTop() override;
  void SetSortingToTopOfLoadingCanvas() override;
  void ResetSortingOrder() override { SetSortingOrder(_defaultSortingOrder); }

  void DismissActivePopupsInstantly() override;
  Node& Canvas() const override { return GetNode(); }
  Node& PopupContainer() const override { return *_container; }

 private:
  void Configure(const Attributes&) override { _defaultSortingOrder = GetNode().Layer().value_or(0); }
  Tween FadeOverlay(float alpha);

  Child<Image> _overlay{this, "Overlay"};
  Child<Node> _container{this, "PopupContainer"};
  Weak<Node> _loadingCanvas;
  Tween _fade;
  // Whether the overlay is fading out to leave the canvas off.
  bool _isDisabling = false;
  // The template's layer, or 0 without one; also the floor above a loading canvas: with 100 here,
  // a loading layer of 10 gives 100 and one of 300 gives 301.
  int _defaultSortingOrder = 0;
};

}  // namespace Kelvo::Lumora::Ui
