#pragma once

#include "engine/core.h"

namespace Kelvo::Engine {
class Node;
}

namespace Kelvo::Lumora::Ui {

// The canvas that all popups share, with the overlay that dims and shields the screen behind them.
struct IPopupCanvas {
  virtual ~IPopupCanvas() = default;

  // The canvas shows, and takes taps, from `ShowOverlay` until the overlay has gone.
  virtual void ShowOverlay() = 0;
  virtual void HideOverlay() = 0;
  virtual void InstantHideOverlay() = 0;
  // For when something else stays on the canvas.
  virtual void HideOverlayWithoutDisabling() = 0;

  virtual void SetSortingOrder(int order) = 0;
  virtual void SetSortingOrderToTop() = 0;
  virtual void SetSortingToTopOfLoadingCanvas() = 0;
  virtual void ResetSortingOrder() = 0;

  virtual void DismissActivePopupsInstantly() = 0;
  virtual Node& Canvas() const = 0;
  // The parent of the popups.
  virtual Node& PopupContainer() const = 0;
};

}  // namespace Kelvo::Lumora::Ui
