#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

struct IPopupCanvas;

// What a popup is given before it is shown. Each popup has its own record.
struct IPopupData {
  virtual ~IPopupData() = default;
};

// A dialog on the shared popup canvas. A feature's own popup interface derives from this one virtually.
struct IPopup {
  virtual ~IPopup() = default;

  virtual void Init(IPopupCanvas& popupCanvas) = 0;
  virtual void SetData(const IPopupData& data) = 0;
  virtual Task<> Show() = 0;
  // The popup can be shown again.
  virtual Task<> Hide() = 0;
  // Hides and destroys the popup. A second call ends at once.
  virtual Task<> Dismiss() = 0;
  virtual void DismissInstantly() = 0;

  virtual Task<> GetShowAwaiter() const = 0;
  virtual Task<> GetDismissAwaiter() const = 0;
};

}  // namespace Kelvo::Lumora::Ui
