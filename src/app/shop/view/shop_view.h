#pragma once

#include "app/shop/i_shop_controller.h"
#include "app/shop/i_shop_remove_ad_offer_bundle.h"
#include "app/shop/view/shop_cells.h"
#include "engine/graphics/picture_gate.h"
#include "engine/widgets/scroll_view.h"
#include "ui/widgets/loading_circle_view.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora::Shop {

enum class ShowWarningType { NotEnoughCoin, NoConnection };

// The shop's screen. Its template "Shop" has a fixed number of cells of each kind; further items are not shown.
class ShopView final : public Component {
 public:
  static constexpr float FadeSeconds = 0.2f;

  // An empty `journeyAssetKey` leaves the season's pass out.
  void Init(const PMPurchaseModel::Offerings& offerings, const std::string& journeyAssetKey,
            const std::optional<RemoveAdOfferShopCellData>& removeAdOffer, bool sellsCardPacks);
  // Begins a showing, which lasts until `Dismiss`.
  Task<> Show(ShopSection section);
  // Brings the list in afresh, within the same showing.
  Task<> ShowInternal(ShopSection section);
  Task<> Dismiss(float duration = FadeSeconds);
  Task<> GetDismissAwaiter() const { return _dismissed.GetTask(); }

  // To make way for a message or for flying rewards. The shop takes no taps meanwhile.
  Task<> PlayHideAnimation(float duration = FadeSeconds);
  Task<> PlayShowAnimation();
  // A spinner, and no way to leave or to buy.
  void SetLoading(bool isLoading);
  void ShowTextWarning(ShowWarningType type, const ShopCell& cell);
  void HideJourneyCell() { _journeyParent->SetActive(false); }
  void HideRemoveAdOfferCell() { _removeAdOfferParent->SetActive(false); }

  Event<std::string> PurchaseItemClicked;
  Event<Ref<ShopCardPackCell>> CardPackClicked;
  Event<> JourneyCellClicked;
  Event<std::string> RemoveAdOfferClicked;
  Event<> Dismissing;

 private:
  void OnAwake() override;
  void SetSection(ShopSection section);
  // Gives the section its one cell, unless it has that already.
  Task<> LoadCell(Ref<Node> section, std::string key, std::function<void()> onClick);
  Task<> SetUpRemoveAdCell();
  Task<> FadeIn();
  void PutDismissButton(float x);

  Inject<Terms> _terms{this};
  Inject<PictureGate> _pictures{this};
  Child<Node> _screen{this, "Screen"};
  Child<Node> _controls{this, "Controls"};
  Child<Button> _dismiss{this, "CloseShop"};
  Child<ScrollView> _scroll{this, "List"};
  Child<ShopCardPackTooltip> _cardPackTooltip{this, "Tooltip"};
  Child<Node> _removeAdOfferParent{this, "RemoveAdOffer"};
  Child<Node> _journeyParent{this, "Journey"};
  Child<Node> _packsParent{this, "Packs"};
  Child<Node> _coinsParent{this, "Coins"};
  Child<Node> _cardPacksParent{this, "CardPacks"};
  Child<Ui::LoadingCircleView> _loadingView{this, "Spinner"};
  Child<Ui::TextNotification> _textNotification{this, "Warning"};
  std::shared_ptr<PMPurchaseItem> _removeAdItem;
  Completion<> _dismissed;
  float _dismissRestX = 0;
};

}  // namespace Kelvo::Lumora::Shop
