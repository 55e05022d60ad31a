#pragma once

#include "ui/popups/popup.h"

namespace Kelvo::Lumora::LadyBug {

// The jar's explanation in a level: a bug lands on a tray slot, the tray filled up to it catches it, and a won level
// keeps what the jar holds. Its pointers nod at the bug and the jar; the close button dismisses it.
class LadyBugInGameInfo final : public Ui::Popup {
 public:
  static constexpr float PointerFadeOutDuration = 0.15f;

  // The pointers fade as the popup starts to go.
  Task<> Hide() override;

 private:
  void OnAwake() override;

  Child<Button> _close{this, "Close"};
  Children<Node> _pointers{this, "Pointers"};
};

}  // namespace Kelvo::Lumora::LadyBug
