#pragma once

#include <vector>

#include "engine/view.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "kit/icons/icon_view_base.h"
#include "meta/offers/model/avatar_offer_model.h"
#include "meta/offers/view/i_avatar_offer_popup.h"
#include "ui/particles/particle_task_handle.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora {
namespace Game {
class IPebblemoorParticleSystem;
}
namespace MainScene {
class CountdownTimer;
}
namespace Player {
class TimeModel;
}
namespace Profile {
class AvatarModel;
struct AvatarBundle;
}  // namespace Profile
namespace Shop {
class CostButton;
}
namespace Ui {
class IPMProfilePictureProvider;
class LoadingCircleView;
class PlayerAvatarView;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

class AvatarOfferPopup;

// One bundle of the offer: its avatars two by two, its name and its coin price, or a tick once it is had.
class AvatarBundleView final : public Component {
 public:
  // Stays hidden for a bundle that the avatar catalogue lacks.
  void SetData(const AvatarOfferBundle& offerBundle, AvatarOfferPopup& popup);
  // Shows itself only once its layout has been rebuilt.
  void SetActive(bool isActive);
  // Of the rows that the avatars fill completely.
  float CalculateHeight(int avatarsCount) const;
  void SetAvatars(const Profile::AvatarBundle& bundle);
  void SetStatusButtons(bool status);
  const AvatarOfferBundle& OfferBundle() const { return _offerBundle; }

 private:
  static constexpr float ScaleOutDuration = 0.2f;
  static constexpr float ScaleInDuration = 0.8f;
  static constexpr float PauseAfterMark = 0.75f;
  static constexpr float PauseAroundFlight = 0.1f;
  // Of the grid of avatars: around it, and between its rows and columns.
  static constexpr float AvatarsPadding = 10;
  static constexpr float AvatarsSpacing = 12;

  void OnAwake() override;
  Task<> Reveal();
  Task<> OnPurchaseButtonClicked();
  Task<> PlayPurchaseSuccessAnim();
  Task<> PlayBundlePurchaseAnimation();

  Child<Shop::CostButton> _purchaseWithCoinButton{this, "Cost"};
  Child<Text> _nameText{this, "Name"};
  Child<Node> _tick{this, "Tick"};
  Child<Text> _purchasedText{this, "Purchased"};
  Child<Grid> _avatarsLayout{this, "Avatars"};
  Children<Ui::PlayerAvatarView> _offerAvatars{this, "Avatars"};
  Inject<Profile::AvatarModel> _avatarModel{this};
  Inject<Ui::IPMProfilePictureProvider> _profilePictureProvider{this};
  AvatarOfferBundle _offerBundle;
  Weak<AvatarOfferPopup> _popup;
  bool _isPurchasing = false;
};

// The avatar offer: its bundles side by side, each for coins, and all of them for the store's price.
class AvatarOfferPopup final : public Ui::Popup, public IAvatarOfferPopup {
 public:
  // With two bundles or fewer they stand closer.
  static constexpr float TightSpacing = -200;

  void SetData(const Ui::IPopupData& data) override;
  Task<> PlayRewardAnimation() override;
  void SetLoadingVisibility(bool isVisible) override;

  // The store's price of them all, or "0" without an offer.
  void UpdateButton();
  Ui::ParticleTaskHandle GetAvatarParticleHandle(int bundleId);
  void SetStatusButtons(bool status);
  Ref<IAvatarOfferPopupDelegate> PopupDelegate() const;

 private:
  void OnAwake() override;
  Task<> OnPurchaseButtonClicked();
  Ref<AvatarOfferModel> Model() const;

  Child<Button> _closeButton{this, "Close"};
  Child<MainScene::CountdownTimer> _countdownTimer{this, "Timer"};
  Children<AvatarBundleView> _bundleViews{this, "Bundles"};
  Child<Row> _horizontalLayout{this, "Bundles"};
  Child<Button> _purchaseButton{this, "BuyAll"};
  Child<Text> _purchaseLabel{this, "BuyAll/Label"};
  Child<Text> _discountText{this, "Discount/Label"};
  Child<Ui::LoadingCircleView> _loadingView{this, "Loading", Presence::Optional};
  Lazy<Game::IPebblemoorParticleSystem> _particleSystem{this};
  Inject<Player::TimeModel> _time{this};
  Weak<IAvatarOfferPopupDelegate> _delegate;
  Weak<AvatarOfferModel> _model;
};

// The offer's icon in the town's right column, which counts down to its end.
class AvatarOfferIconView final : public MainScene::IconViewBase {};

}  // namespace Kelvo::Lumora::Offers
