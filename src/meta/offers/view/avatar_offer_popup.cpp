/*
 * Fills the avatar offer popup from a model it holds weakly and carries its two ways of buying to
 * the delegate. A bundle bought for coins is animated by its own view, which marks it, hides the
 * popup, flies the avatars and then shows the popup again or dismisses it. Buying all of them
 * locks the buttons and leaves what follows a success to the delegate, for which
 * `PlayRewardAnimation` flies the bundles.
 */
#include "meta/offers/view/avatar_offer_popup.h"

#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/random.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/cost_button.h"
#include "kit/time/countdown_timer.h"
#include "kit/time/time_model.h"
#include "meta/profile/model/avatar_model.h"
#include "ui/avatars/player_avatar_view.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<AvatarOfferPopup, AvatarBundleView, AvatarOfferIconView> Registration;

constexpr char DiscountTerm[] = "Popup/avatar_offer_discount_info";
constexpr char BundleNameTerm[] = "Avatar/avatar_{0}";
constexpr int AvatarsPerRow = 2;

}  // namespace

void AvatarBundleView::OnAwake() {
  // `CalculateHeight` counts with the same two constants, so the grid and the height of its area
  // change together.
  _avatarsLayout->SetPadding({AvatarsPadding, AvatarsPadding});
  _avatarsLayout->SetSpacing(AvatarsSpacing);
  _purchaseWithCoinButton->Clicked().Subscribe(this, [this] { OnPurchaseButtonClicked().RunSilent(); });
}

void AvatarBundleView::SetData(const AvatarOfferBundle& offerBundle, AvatarOfferPopup& popup) {
  // Stored before the check below, so `OfferBundle` names this bundle even when its view stays
  // hidden.
  _popup = &popup;
  _offerBundle = offerBundle;
  const Profile::AvatarBundle bundle = _avatarModel->GetAvatarsFromBundle(offerBundle.bundleId);
  if (bundle.id == 0 || bundle.avatars.empty()) return;
  SetAvatars(bundle);
  if (offerBundle.canBuy) {
    _nameText->GetNode().SetActive(true);
    _nameText->SetTerm(fmt::format(BundleNameTerm, offerBundle.bundleId));
    _purchaseWithCoinButton->GetNode().SetActive(true);
    _purchaseWithCoinButton->SetCostModel({.type = Shop::CostType::Coin, .amount = offerBundle.price});
  } else {
    _tick->SetActive(true);
    _purchasedText->GetNode().SetActive(true);
  }
  Node& area = _avatarsLayout->GetNode();
  area.SetHeight(CalculateHeight(static_cast<int>(bundle.avatars.size())));
  SetActive(true);
}

void AvatarBundleView::SetAvatars(const Profile::AvatarBundle& bundle) {
  // A copy, so the shuffle leaves the bundle's own order alone. With more avatars than slots it
  // also picks which ones show: of six avatars for four slots, a random four.
  std::vector<Profile::AvatarData> avatars = bundle.avatars;
  GetRandom().Shuffle(avatars);
  for (int slot = 0; slot < _offerAvatars.Count() && slot < std::ssize(avatars); ++slot) {
    Ui::PlayerAvatarView& view = _offerAvatars[slot];
    view.SetAvatar(avatars[slot].id, avatars[slot].bundleId, *_profilePictureProvider);
    view.GetNode().SetActive(true);
  }
}

float AvatarBundleView::CalculateHeight(int avatarsCount) const {
  // Whole division drops a half-filled row. Four avatars 100 high make two rows and 2 * 100 + 20 +
  // 12 = 232; five give the same, and a single one gives 0.
  const int rows = avatarsCount / AvatarsPerRow;
  if (rows == 0 || _offerAvatars.Count() == 0) return 0;
  return _offerAvatars[0].GetNode().Size().y * rows + 2 * AvatarsPadding + AvatarsSpacing * (rows - 1);
}

void AvatarBundleView::SetActive(bool isActive) {
  // Transparent before it is active: `Reveal` waits a frame before it raises the alpha, so the
  // grid is not seen at its old size.
  GetNode().SetAlpha(0);
  GetNode().SetActive(isActive);
  Reveal().RunSilent();
}

Task<> AvatarBundleView::Reveal() {
  co_await NextFrame();
  GetNode().SetAlpha(1);
}

void AvatarBundleView::SetStatusButtons(bool status) { _purchaseWithCoinButton->SetInteractable(status); }

Task<> AvatarBundleView::OnPurchaseButtonClicked() {
  const Ref<AvatarOfferPopup> popup = _popup.Lock();
  const Ref<IAvatarOfferPopupDelegate> delegate = popup ? popup->PopupDelegate() : nullptr;
  // The flag stays up through the success animation too, so a second tap during either is dropped;
  // `done` lowers it on each way out, failure included.
  if (!delegate || _isPurchasing) co_return;
  _isPurchasing = true;
  const Finally done([this] { _isPurchasing = false; });
  if (co_await delegate->PurchaseWithInGameCost(_offerBundle.bundleId)) co_await PlayPurchaseSuccessAnim();
}

Task<> AvatarBundleView::PlayPurchaseSuccessAnim() {
  const Ref<AvatarOfferPopup> popup = _popup.Lock();
  const Ref<IAvatarOfferPopupDelegate> delegate = popup ? popup->PopupDelegate() : nullptr;
  if (!delegate) co_return;
  // Held and awaited further down, so the mark, the hiding and the flight need not wait for it
  // first.
  const Task<> fetch = delegate->FetchOffers();
  co_await PlayBundlePurchaseAnimation();
  co_await Delay(PauseAfterMark);
  co_await popup->Hide();
  co_await Delay(PauseAroundFlight);
  delegate->ShowNotification();
  // The flight starts at this bundle's view, whose position still serves while the popup is
  // hidden.
  const Task<bool> flight = popup->GetAvatarParticleHandle(_offerBundle.bundleId).Play();
  co_await fetch;
  co_await flight;
  // Asked after the fetch has been awaited, since the answer decides whether the popup comes back
  // or is dismissed.
  if (delegate->IsOfferActive()) {
    co_await Delay(PauseAroundFlight);
    // The price label is renewed before the popup is shown again, so the old price does not flash.
    popup->UpdateButton();
    if (popup->IsAlive()) co_await popup->Show();
  } else {
    co_await popup->Dismiss();
  }
}

Task<> AvatarBundleView::PlayBundlePurchaseAnimation() {
  Node& coinButton = _purchaseWithCoinButton->GetNode();
  Node& name = _nameText->GetNode();
  co_await Tweens::Sequence(*this)
      .Append(Tweens::Scale(coinButton, 0.f, ScaleOutDuration))
      .Join(Tweens::Scale(name, 0.f, ScaleOutDuration))
      .AsTask();
  // Switched off once they have shrunk to nothing; the tick and its text then grow from 0 in their
  // place and overshoot a little before they settle at 1.
  coinButton.SetActive(false);
  name.SetActive(false);
  _tick->SetActive(true);
  _purchasedText->GetNode().SetActive(true);
  co_await Tweens::Sequence(*this)
      .Append(Tweens::Scale(*_tick, 1.f, ScaleInDuration).From(0.f).SetEase(Ease::OutBack))
      .Join(Tweens::Scale(_purchasedText->GetNode(), 1.f, ScaleInDuration).From(0.f).SetEase(Ease::OutBack))
      .AsTask();
}

void AvatarOfferPopup::OnAwake() {
  OnTap(*_closeButton, [this] { Dismiss().RunSilent(); });
  OnTap(*_purchaseButton, [this] { OnPurchaseButtonClicked().RunSilent(); });
}

Ref<IAvatarOfferPopupDelegate> AvatarOfferPopup::PopupDelegate() const { return _delegate.Lock(); }

Ref<AvatarOfferModel> AvatarOfferPopup::Model() const { return _model.Lock(); }

void AvatarOfferPopup::SetData(const Ui::IPopupData& data) {
  Popup::SetData(data);
  const auto* offer = dynamic_cast<const AvatarOfferPopupData*>(&data);
  // Data of another kind leaves the delegate, the model and the views below as they were.
  if (!offer) return;
  _delegate = offer->popupDelegate;
  _model = offer->avatarOfferModel;
  const Ref<AvatarOfferModel> model = Model();
  // Without a model the popup shows an empty offer: no bundles, a discount of 0, a price of "0"
  // and a timer that ends now.
  const std::vector<AvatarOfferBundle> bundles = model ? model->Bundles() : std::vector<AvatarOfferBundle>();
  // Surplus bundles are logged and left out: three bundles for two views fill the first two.
  if (std::ssize(bundles) > _bundleViews.Count()) {
    KelvoLogger::Error("[AvatarOfferPopup] {0} bundles for {1} views", bundles.size(), _bundleViews.Count());
  }
  for (int index = 0; index < std::ssize(bundles) && index < _bundleViews.Count(); ++index) {
    _bundleViews[index].SetData(bundles[index], *this);
  }
  if (bundles.size() <= 2) _horizontalLayout->SetSpacing(TightSpacing);
  _discountText->SetTerm(DiscountTerm, model ? model->Discount() : 0);
  _countdownTimer->SetEndDate(model ? model->ExpireDate() : _time->Now());
  UpdateButton();
}

void AvatarOfferPopup::UpdateButton() {
  const Ref<AvatarOfferModel> model = Model();
  _purchaseLabel->SetText(model ? model->FullPrice() : "0");
}

Ui::ParticleTaskHandle AvatarOfferPopup::GetAvatarParticleHandle(int bundleId) {
  // Matched by bundle id, not by position. A bundle that got no view starts its flight from the
  // popup's own position.
  const auto view = std::ranges::find_if(
      _bundleViews, [bundleId](const auto& bundle) { return bundle->OfferBundle().bundleId == bundleId; });
  const Vec2 from = view != _bundleViews.end() ? (*view)->GetNode().WorldPosition() : GetNode().WorldPosition();
  return _particleSystem->CreateAvatarParticles(bundleId, from);
}

void AvatarOfferPopup::SetStatusButtons(bool status) {
  _purchaseButton->SetInteractable(status);
  // The coin buttons are locked together with the main one, so a single bundle cannot be bought
  // while the purchase of all is pending.
  for (const Ref<AvatarBundleView>& view : _bundleViews) view->SetStatusButtons(status);
}

void AvatarOfferPopup::SetLoadingVisibility(bool isVisible) {
  if (_loadingView) _loadingView->SetVisibility(isVisible);
}

Task<> AvatarOfferPopup::OnPurchaseButtonClicked() {
  const Ref<IAvatarOfferPopupDelegate> delegate = PopupDelegate();
  if (!delegate) co_return;
  SetStatusButtons(false);
  // Only a failure unlocks the buttons; after a success they stay locked.
  if (!co_await delegate->PurchaseAll()) SetStatusButtons(true);
}

Task<> AvatarOfferPopup::PlayRewardAnimation() {
  const Ref<AvatarOfferModel> model = Model();
  if (!model) co_return;
  std::vector<Task<bool>> flights;
  for (const AvatarOfferBundle& bundle : model->Bundles()) {
    // Bundles already had do not fly. All the flights are requested before the first is awaited,
    // so the wait for one does not hold back the next.
    if (bundle.canBuy) flights.push_back(GetAvatarParticleHandle(bundle.bundleId).Play());
  }
  for (Task<bool>& flight : flights) co_await flight;
}

}  // namespace Kelvo::Lumora::Offers
