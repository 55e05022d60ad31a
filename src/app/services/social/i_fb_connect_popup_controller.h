#pragma once

namespace Kelvo::Lumora::Services {

// Invites a player without a linked account to link one, at most once in a run.
class IFbConnectPopupController {
 public:
  virtual ~IFbConnectPopupController() = default;

  virtual void TryEnqueueToTown() = 0;
  // Invites only after the first level past the tutorials, or when coins or lives have run out.
  virtual void OnReturnToTown(bool isWin) = 0;
};

}  // namespace Kelvo::Lumora::Services
