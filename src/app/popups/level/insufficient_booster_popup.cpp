/*
 * Sells a booster from within a level and returns once the popup is gone and the new boosters have
 * landed. ShowPopup queues the popup, pauses the clock and waits for the dismissal, while the taps
 * run on their own in PurchaseClicked. A purchase that goes through leaves its particle flight in
 * a shared field for ShowPopup to await; one that fails leads to the shop, with the popup hidden
 * meanwhile.
 */
#include "app/popups/level/insufficient_booster_popup.h"

#include "app/player/player_model.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/model/game_model.h"
#include "board/presentation/particles/i_pebblemoor_particle_system.h"
#include "board/session/i_boosters_controller.h"
#include "engine/scene/templates.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Shop::ShopPlacement;

const ViewRegistration<InsufficientBoosterPopup> Registration;

constexpr float HeaderChangeDelay = 0.025f;
constexpr float FlightDelay = 0.15f;
constexpr float HeaderSlideSeconds = 0.35f;

struct BoosterOffer {
  PopupType popupType;
  const char* infoTerm;
  ShopPlacement placement;
};

// In the order of `BoosterType`.
constexpr std::array<BoosterOffer, 6> Offers{{
    {PopupType::None, "", ShopPlacement::None},
    {PopupType::InsufficientUndoBoosterPopup, "Boosters/undo_info", ShopPlacement::BoosterUndo},
    {PopupType::InsufficientShuffleBoosterPopup, "Boosters/shuffle_info", ShopPlacement::BoosterShuffle},
    {PopupType::InsufficientMagicWandBoosterPopup, "Boosters/magic_wand_info", ShopPlacement::BoosterMagicWand},
    {PopupType::InsufficientExtraSlotBoosterPopup, "Boosters/extra_slot_info", ShopPlacement::BoosterExtraSlot},
    {PopupType::InsufficientTileReturnBoosterPopup, "Boosters/tile_return_info", ShopPlacement::BoosterTileReturn},
}};

// The type's number is the index: value 2 gives the third entry, shuffle. A type without an entry
// makes `at` throw, so a new booster needs a row here.
const BoosterOffer& OfferOf(BoosterType type) { return Offers.at(static_cast<size_t>(type)); }

}  // namespace

void InsufficientBoosterPopup::OnAwake() {
  OnTap(*_purchaseButton, [this] { PurchaseClicked.Raise(); });
  // Raised before the dismissal starts, so the controller has the header and the clock's bar back
  // while the popup closes.
  OnTap(*_closeButton, [this] {
    DismissClicked.Raise();
    Dismiss().RunSilent();
  });
}

void InsufficientBoosterPopup::SetData(const Ui::IPopupData& data) {
  const auto* offer = dynamic_cast<const InsufficientBoosterPopupData*>(&data);
  if (!offer) return;
  _costText->SetText(fmt::format("<sprite name=coin> {}", offer->cost));
  _boosterInfo->SetTerm(OfferOf(offer->boosterType).infoTerm);
}

Task<> InsufficientBoosterPopupController::ShowPopup(BoosterType boosterType) {
  // The entry for None has no popup type to open.
  if (boosterType == BoosterType::None) co_return;
  InsufficientBoosterPopupData data;
  data.boosterType = boosterType;
  data.cost = _costs->BoosterCostCoin(boosterType);
  const auto task = Make<App::PopupTask>(OfferOf(boosterType).popupType, data);
  _queue->Enqueue(App::QueueContexts::Game, App::PebblemoorQueueItemType::Popup, task);
  const auto popup = co_await task->GetPopup<InsufficientBoosterPopup>();
  if (!popup) co_return;

  _clock->Pause(true);
  popup->PurchaseClicked.Subscribe(
      this, [this, view = popup.Get(), boosterType] { PurchaseClicked(Ref(view), boosterType).RunSilent(); });
  popup->DismissClicked.Subscribe(this, [this] { RestoreTop(); });
  co_await Delay(HeaderChangeDelay);
  _clock->SetTopBarVisibility(false);
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Coin().CoinDrawOnTop().Build());
  co_await popup->GetDismissAwaiter();

  // PurchaseClicked stores the flight before it dismisses the popup, so it is already here. Taking
  // it out keeps the next showing from awaiting an old one; after a plain close or a shop purchase
  // there is none.
  if (const auto flight = std::exchange(_particleTask, std::nullopt)) {
    co_await *flight;
    _boosters->UpdateBoosterStates();
  }
  // A level that a blocker has lost keeps its clock stopped until the move is undone.
  if (_game->IsInProgress()) _clock->Resume();
}

Task<> InsufficientBoosterPopupController::PurchaseClicked(Ref<Ui::Popup> popup, BoosterType type) {
  if (!_purchases->PurchaseBooster(type, false)) co_return co_await BuyInShop(popup, type);

  // Keeps a second tap from buying again during the delay and the closing.
  popup->DisableInteraction();
  _boosters->SetBoosterDisableState(type, false);
  co_await Delay(FlightDelay);
  constexpr int Amount = Shop::IInGamePurchaseController::BoosterAmountPerPurchase;
  // Started but not awaited here, so that the popup closes while the particles fly.
  _particleTask = _particles->CreateBoosterParticles(Amount, type, false).Play();
  RestoreTop();
  co_await popup->Dismiss();
}

Task<> InsufficientBoosterPopupController::BuyInShop(Ref<Ui::Popup> popup, BoosterType type) {
  // Hidden, not dismissed: ShowPopup goes on waiting for the dismissal, and the popup can come
  // back if nothing suitable is bought.
  co_await popup->Hide();
  // Read before the shop opens, so that hiding the header and the state asked for afterwards rest
  // on the same answer.
  const bool isInLevel = _queue->CurrentContextType() == App::QueueContexts::Game;
  if (isInLevel) co_await _header->Hide(HeaderSlideSeconds, 0);
  co_await _shop->TryShowShop(
      {.placement = OfferOf(type).placement,
       .earnCurrencyLocation = Analytics::EarnLocation::ShopBoosterRefill,
       .internalShow = true,
       .onPurchaseSuccess = [this](const Shop::RewardList& items) { OnPurchaseSuccessFromShop(items); },
       .postHeaderState = isInLevel ? Shop::PostHeaderState::AnimatedDismiss : Shop::PostHeaderState::KeepVisible,
       .section = Shop::ShopSection::Pack});
  _boosters->UpdateBoosterStates();

  // Judged by the stock of this booster, not by whether the shop sold something. After a pack
  // without it the amount is still 0, and the popup returns for another try.
  const bool didPurchase = _player->PlayerBooster().Amount(type) > 0;
  if (didPurchase) RestoreTop();
  co_await _header->Show(HeaderSlideSeconds, 0);
  co_await (didPurchase ? popup->Dismiss() : popup->Show());
}

void InsufficientBoosterPopupController::OnPurchaseSuccessFromShop(const Shop::RewardList& items) {
  for (const Shop::RewardBaseModel& item : items) {
    if (item.type == Shop::PMPurchaseItemType::Booster) _boosters->SetBoosterDisableState(item.boosterType, false);
  }
}

}  // namespace Kelvo::Lumora::Popups
