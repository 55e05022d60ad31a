#pragma once

#include <memory>

#include "engine/motion/animator.h"
#include "kit/icons/remote_icon_controller.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Offers {

struct PMPopupOffer;

// The offer manager hears of taps on a sale icon and of its countdown's end.
class ISaleIconDelegate {
 public:
  virtual ~ISaleIconDelegate() = default;
  virtual Task<> OnSaleIconClicked(std::shared_ptr<PMPopupOffer> offer) = 0;
  virtual void OnSaleIconExpired(std::shared_ptr<PMPopupOffer> offer) = 0;
};

// The sale icon of one offer in a column of the town: it counts down to the offer's end and reopens the offer.
class OfferIconController final : public MainScene::RemoteIconController {
 public:
  void Init(std::shared_ptr<PMPopupOffer> offer, MainScene::IconSide side, Weak<ISaleIconDelegate> delegate);
  const std::shared_ptr<PMPopupOffer>& OfferItem() const { return _offerItem; }

  Task<> OnIconClicked() override;
  void OnIconTimerExpired() override;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;

  Inject<Player::TimeModel> _time{this};
  std::shared_ptr<PMPopupOffer> _offerItem;
  std::string _assetKey;
  Weak<ISaleIconDelegate> _delegate;
};

// A sale icon, which may loop an animation of its own while it shows.
class OfferIconView final : public MainScene::IconViewBase {
 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;

  Child<Animator> _animation{this, "Animation", Presence::Optional};
  bool _resetAnimationWhenEnabled = false;
  std::string _resetAnimationName;
};

}  // namespace Kelvo::Lumora::Offers
