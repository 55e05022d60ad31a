/*
 * Asks whether to undo the move that a blocker made fatal or to give up, and turns the taps into
 * one bool. The popup fills in its view and raises events; the controller opens it, listens, and
 * answers the question that ShowPopup asked. An undo without a booster closes the popup, offers
 * the booster and then opens a new popup, while the same question stays open.
 */
#include "app/popups/level/blocker_failed_popup.h"

#include "app/player/player_model.h"
#include "app/popups/level/i_insufficient_booster_popup_controller.h"
#include "board/core/i_interaction_controller.h"
#include "board/session/i_boosters_controller.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<BlockerFailedPopup> Registration;

}  // namespace

void BlockerFailedPopup::OnAwake() {
  OnTap(*_undoButton, [this] { UndoClicked.Raise(); });
  OnTap(*_giveUpButton, [this] { GiveUpClicked.Raise(); });
}

void BlockerFailedPopup::SetData(const Ui::IPopupData& data) {
  const auto* failure = dynamic_cast<const BlockerFailedPopupData*>(&data);
  if (!failure) return;
  // The life lost stands in the label, so that both stay centred together.
  _giveUpText->SetTerm(failure->hasInfiniteLife ? "Popup/give_up" : "Popup/give_up_life");
  // At most one picture shows; for a type outside these three, such as IceBlocker or None, all
  // stay hidden.
  _grassFailed->SetActive(failure->failedBlockerType == Game::BlockerType::GrassBlocker);
  _chainFailed->SetActive(failure->failedBlockerType == Game::BlockerType::ChainBlocker);
  _bombFailed->SetActive(failure->failedBlockerType == Game::BlockerType::BombBlocker);
}

Task<bool> BlockerFailedPopupController::ShowPopup() {
  // Asked before the popup opens, because Open answers the current question with false if it gets
  // no popup.
  const Task<bool> answer = Ask();
  co_await ShowPopupInternal();
  co_return co_await answer;
}

Task<> BlockerFailedPopupController::ShowPopupInternal() {
  ClearTop();
  BlockerFailedPopupData data;
  data.failedBlockerType = _game->failBlockerType;
  data.hasInfiniteLife = HasInfiniteLife();
  _popup = co_await Open<BlockerFailedPopup>(PopupType::BlockerFailedPopup, data);
  if (!_popup) co_return;
  _popup->UndoClicked.Subscribe(this, &BlockerFailedPopupController::OnUndoClicked);
  _popup->GiveUpClicked.Subscribe(this, [this] { DismissAndAnswer(_popup, false).RunSilent(); });
}

Task<> BlockerFailedPopupController::OnUndoClicked() {
  if (_player->PlayerBooster().Amount(BoosterType::Undo) > 0) {
    RestoreTop();
    _interaction->RemoveBlocker(Game::GameInteractionBlocker::Level);
    _boosters->UndoFailingMove();
    co_return co_await DismissAndAnswer(_popup, true);
  }
  co_await _popup->Dismiss();
  co_await _boosterPopup->ShowPopup(BoosterType::Undo);
  // Reached with or without a purchase, so the player must tap undo again or give up. No new Ask
  // here: it would answer the waiting caller with false.
  co_await ShowPopupInternal();
}

}  // namespace Kelvo::Lumora::Popups
