/*
 * Runs the shop's screen from filling to dismissal. Init fills the template's cells and starts
 * loading the optional ones, Show opens a showing, and Dismiss ends it and resolves the completion
 * that GetDismissAwaiter hands out. Dismiss also destroys the loaded cells, so Init has to run
 * again before a showing that offers them. Hiding and showing in between alter the fade, the close
 * button and the controls, but leave the showing open.
 */
#include "app/shop/view/shop_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Shop {
namespace {

const ViewRegistration<ShopView> Registration;

constexpr const char* RemoveAdCellAssetKey = "RemoveInterstitialAdOfferShopCell";
constexpr float CellStaggerSeconds = 0.025f;
constexpr float WarningRise = 13;
// The close button waits off to the right, and slides in once the shop has begun to show.
constexpr float DismissHiddenOffset = 200;
constexpr float DismissSlideSeconds = 0.2f;
constexpr float DismissSlideDelay = 0.1f;

// Pairs items with the section's cells by index. Three items in five cells leave the last two
// cells hidden; seven items in five cells lose the last two. With no items the whole section is
// hidden.
template <class Cell, class Items>
void Fill(Node& section, const Items& items) {
  section.SetActive(!items.empty());
  const std::vector<Ref<Cell>> cells = section.FindAll<Cell>(true);
  for (size_t index = 0; index < cells.size(); ++index) {
    cells[index]->SetActive(index < items.size());
    if (index < items.size()) cells[index]->SetItem(items[index]);
  }
}

}  // namespace

void ShopView::OnAwake() {
  // Must be read before the next line moves the button away, as both ways of showing return it to
  // this place.
  _dismissRestX = _dismiss->GetNode().AnchoredPosition().x;
  PutDismissButton(_dismissRestX + DismissHiddenOffset);
  _dismiss->Clicked.Subscribe(this, [this] { Dismiss().RunSilent(); });
  // These are the cells present in the template; those loaded later get their handlers in
  // LoadCell. The product's id is read at the tap, so a refilled cell reports its current item.
  for (const auto& cell : GetNode().FindAll<ShopPurchaseItemCell>(true)) {
    cell->Clicked.Subscribe(this, [this, cell = cell.Get()] { PurchaseItemClicked.Raise(cell->Item().ProductId()); });
  }
  for (const auto& cell : GetNode().FindAll<ShopCardPackCell>(true)) {
    cell->Clicked.Subscribe(this, [this, cell = cell.Get()] { CardPackClicked.Raise(Ref(cell)); });
    cell->InfoClicked.Subscribe(this, [this, cell = cell.Get()](Vec2 position) {
      _cardPackTooltip->ShowFor(cell->Item().rewardModel, position);
    });
  }
}

void ShopView::Init(const PMPurchaseModel::Offerings& offerings, const std::string& journeyAssetKey,
                    const std::optional<RemoveAdOfferShopCellData>& removeAdOffer, bool sellsCardPacks) {
  Fill<ShopPackCell>(*_packsParent, offerings.bundleItems);
  Fill<ShopCoinCell>(*_coinsParent, offerings.coinItems);
  // An empty list makes Fill hide the section when card packs are not sold.
  Fill<ShopCardPackCell>(*_cardPacksParent,
                         sellsCardPacks ? offerings.cardPackItems : decltype(offerings.cardPackItems){});

  _journeyParent->SetActive(!journeyAssetKey.empty());
  if (!journeyAssetKey.empty()) {
    // Not awaited: Init returns while the cell may still be loading.
    LoadCell(_journeyParent.Get(), journeyAssetKey, [this] { JourneyCellClicked.Raise(); }).RunSilent();
  }
  const bool offersAdRemoval = removeAdOffer && removeAdOffer->isActive;
  _removeAdOfferParent->SetActive(offersAdRemoval);
  if (offersAdRemoval) {
    // Kept in a member because both the filling after the load and the tap, which may come much
    // later, read it.
    _removeAdItem = removeAdOffer->purchaseItem;
    SetUpRemoveAdCell().RunSilent();
  }
}

Task<> ShopView::SetUpRemoveAdCell() {
  co_await LoadCell(_removeAdOfferParent.Get(), RemoveAdCellAssetKey,
                    [this] { RemoveAdOfferClicked.Raise(_removeAdItem->ProductId()); });
  // When the section had its cell already, LoadCell returns at once and the cell gets the newest
  // item. When the load failed there is no cell, and the loop does nothing.
  for (const auto& cell : _removeAdOfferParent->FindAll<ShopPurchaseItemCell>(true)) cell->SetItem(_removeAdItem);
}

Task<> ShopView::LoadCell(Ref<Node> section, std::string key, std::function<void()> onClick) {
  // Two loads can both pass this check while the section is empty. The first to arrive stays; the
  // second then counts two children and destroys its own cell.
  if (!section->Children().empty()) co_return;
  const Ref<ShopCell> cell = co_await Services::InstantiateComponent<ShopCell>(*this, key, section);
  // The section stays empty after a failed load, so a later call tries again.
  if (!cell) co_return;
  // A download may outlast a showing, and the next one then asks again.
  if (section->Children().size() > 1) co_return cell->GetNode().Destroy();
  cell->Clicked.Subscribe(this, onClick);
}

Task<> ShopView::Show(ShopSection section) {
  // A fresh completion for each showing. ShowInternal leaves it alone, so a listener that awaits
  // the dismissal keeps waiting while the list is brought in again.
  _dismissed = {};
  return ShowInternal(section);
}

Task<> ShopView::ShowInternal(ShopSection section) {
  // The spinner turns while the list fades in, so its pictures are among those waited for.
  _loadingView->SetVisibility(true);
  // It comes in once its pictures can be drawn without holding a frame up.
  if (const Task<> ready = _pictures->Ready(Ref(_screen.Get())); !ready.IsDone()) {
    co_await ready;
    // The player may have been led away during the wait, and the screen must not come up again
    // after Dismiss has switched it off.
    if (_dismissed.IsDone()) co_return;
  }
  _screen->SetActive(true);
  // The list stays unseen until it has been scrolled to its section, so that the jump does not
  // show.
  _scroll->GetNode().SetAlpha(0);
  // Started here and awaited at the end, so the fade overlaps the button's slide and the cells'
  // entrance.
  const Task<> fade = FadeIn();
  Tweens::AnchoredMoveX(*_dismiss, _dismissRestX, DismissSlideSeconds).SetDelay(DismissSlideDelay);
  // The sections have their places once the list has been laid out.
  co_await NextFrame();
  SetSection(section);
  _scroll->GetNode().SetAlpha(1);
  float delay = 0;
  // The exchange hands out the old delay and stores the next: 0, 0.025, 0.05 seconds and so on
  // down the list.
  for (const auto& cell : _scroll->GetNode().FindAll<ShopCell>())
    cell->Animate(std::exchange(delay, delay + CellStaggerSeconds));
  co_await fade;
  _loadingView->SetVisibility(false);
}

void ShopView::SetSection(ShopSection section) {
  const Node& target = section == ShopSection::Coin ? *_coinsParent : *_cardPacksParent;
  const bool isTop = section == ShopSection::Pack || !target.IsActive();
  // The distance from the content's top edge down to the section's: tops at 900 and 300 give 600.
  // The clamp then keeps a section near the end from scrolling past the list, so a MaxOffset of
  // 450 gives 450.
  const float distance = isTop ? 0 : _scroll->Content().WorldRect().max.y - target.WorldRect().max.y;
  _scroll->SetOffset(std::clamp(distance, 0.f, _scroll->MaxOffset()));
}

Task<> ShopView::Dismiss(float duration) {
  Dismissing.Raise();
  co_await PlayHideAnimation(duration);
  _screen->SetActive(false);
  // The cells loaded for this showing go with it, and their pictures with them: the next showing loads them afresh.
  for (Node* section : {_journeyParent.Get(), _removeAdOfferParent.Get()}) {
    for (const Ref<Node>& cell : section->Children()) cell->Destroy();
  }
  // Resolved last, so that whoever awaits the dismissal finds the screen already off.
  _dismissed.Resolve();
}

Task<> ShopView::PlayHideAnimation(float duration) {
  // The controls stay off until FadeIn has ended, or until SetLoading(false) turns them on.
  _controls->SetInteractive(false);
  PutDismissButton(_dismissRestX + DismissHiddenOffset);
  co_await Tweens::Fade(*_screen, 0, duration);
}

Task<> ShopView::PlayShowAnimation() {
  PutDismissButton(_dismissRestX);
  return FadeIn();
}

Task<> ShopView::FadeIn() {
  co_await Tweens::Fade(*_screen, 1, FadeSeconds);
  _controls->SetInteractive(true);
}

void ShopView::PutDismissButton(float x) {
  // A slide still running would carry the button away from the place set here.
  Tweens::Kill(*_dismiss);
  Node& button = _dismiss->GetNode();
  button.SetAnchoredPosition({x, button.AnchoredPosition().y});
}

void ShopView::SetLoading(bool isLoading) {
  _loadingView->SetVisibility(isLoading);
  _controls->SetInteractive(!isLoading);
}

void ShopView::ShowTextWarning(ShowWarningType type, const ShopCell& cell) {
  const char* term = type == ShowWarningType::NoConnection ? "Shop/no_connection" : "Shop/not_enough_coin";
  _textNotification->ShowTextOnly(_terms->Get(term), cell.GetNode().WorldPosition() + Vec2(0, WarningRise)).RunSilent();
}

}  // namespace Kelvo::Lumora::Shop
