#pragma once

#include <string>

#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Profile {

// What the set-up popup asks of its controller.
class IPlayerSetupProfilePopupDelegate {
 public:
  virtual ~IPlayerSetupProfilePopupDelegate() = default;

  virtual void TryConfirm(std::string name, int avatarId, int bundleId) = 0;
  virtual std::string GetFullName() const = 0;
};

// The first choice of a name and an avatar.
class IPlayerSetupProfilePopup : public virtual Ui::IPopup {
 public:
  virtual void SetDelegate(IPlayerSetupProfilePopupDelegate& delegate) = 0;
  // The server refused: the player may try again.
  virtual void NameChangeFailed() = 0;
  virtual void SetLoadingVisibility(bool isVisible) = 0;
};

}  // namespace Kelvo::Lumora::Profile
