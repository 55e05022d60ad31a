#pragma once

#include <functional>

#include "engine/graphics/picture_gate.h"
#include "ui/popups/i_popup.h"
#include "ui/popups/i_popup_canvas.h"
#include "ui/views/animations.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Lumora::Ui {

// The base of every popup. It comes and goes with the animations on its child "Body", such as the kit's `PopupBody`:
//
//   <GetLivesPopup stretch="both">
//     <PopupBody>
//       <PopupPanel title="Popup/more_lives">...</PopupPanel>
//     </PopupBody>
//   </GetLivesPopup>
class Popup : public ViewBehaviour, public virtual IPopup {
 public:
  void Init(IPopupCanvas& popupCanvas) override { _popupCanvas = &popupCanvas; }
  // Overrides cast the data to their own record.
  void SetData(const IPopupData&) override {}
  Task<> Show() override;
  Task<> Hide() override;
  Task<> Dismiss() override;
  void DismissInstantly() override;
  // Until it is shown again.
  void DisableInteraction();

  Task<> GetShowAwaiter() const override { return _shown.GetTask(); }
  Task<> GetDismissAwaiter() const override { return _dismissed.GetTask(); }

 protected:
  // Calls `handler` for taps on the button that come while the popup takes input: from late in its show animation
  // until it starts to hide. For `OnAwake`.
  void OnTap(HitArea& button, std::function<void()> handler);
  bool TakesInput() const { return _takesInput; }
  bool IsDismissing() const { return _isDismissing; }

  virtual void OnEnableInteraction() {}
  virtual void OnDisableInteraction() {}

  // For popups that dim and undim the screen during sequences of their own.
  void ShowOverlay();
  void HideOverlay();
  void InstantHideOverlay();

  void OnDestroy() override;

  Weak<IPopupCanvas> _popupCanvas;

 private:
  void EnableInteraction();
  void Release();

  Inject<PictureGate> _pictures{this};
  Child<ShowAnimation> _showAnimation{this, "Body", Presence::Optional};
  Child<HideAnimation> _hideAnimation{this, "Body", Presence::Optional};
  Completion<> _shown;
  Completion<> _dismissed;
  Timer _interactionDelay;
  bool _takesInput = false;
  bool _isDismissing = false;
};

}  // namespace Kelvo::Lumora::Ui
