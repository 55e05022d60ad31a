#pragma once

#include <vector>

#include "meta/profile/model/avatar_model.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Profile {

// The profile popup as its controller drives it: the player's avatars, the shop of bundles, and what the tutorial
// points at.
class IPlayerProfilePopup : public virtual Ui::IPopup {
 public:
  // Marks the chosen avatar in the grid and shows it at the top.
  virtual void ReloadAvatars(int selectedAvatarId, int selectedBundleId) = 0;
  virtual void ShowShopAvatarBundleContent(std::vector<ShopAvatarBundleData> list, bool adReady,
                                           int lastVisitedBundleId) = 0;
  virtual void ShowPlayerAvatarContent() = 0;
  virtual void SetLoadingState(bool show) = 0;
  virtual void SetAdLoadingState(bool show) = 0;
  virtual void UpdatePlayerAvatarList(std::vector<AvatarBundle> list, bool showAddMoreButton,
                                      int lastPurchasedBundleId) = 0;
  virtual void HighlightMainView() = 0;
  virtual void RemoveHighlightOnMainView() = 0;
  virtual void HighlightAddMoreButton() = 0;
  virtual void RemoveHighlightOnAddMoreButton() = 0;
  virtual void HighlightBundleContentView() = 0;
  virtual void RemoveHighlightOnBundleContentView() = 0;
  // The shop page's ad count goes up by one.
  virtual Task<> AdWatched() = 0;
};

}  // namespace Kelvo::Lumora::Profile
