/*
 * Decides what a click on a booster does: nothing, a text, a purchase offer or the booster itself.
 * A use blocks input and pauses the clock, takes the booster from the stock unless it is free,
 * runs the booster's own controller and undoes the blocking when that ends. The disable states of
 * the buttons are worked out again after each use and on each update of the game state. The class
 * also picks the unlock tutorial for the coming level and the tiles that it needs.
 */
#include "board/session/boosters_controller.h"

#include "app/player/player_model.h"
#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/boosters/booster_rules.h"
#include "board/boosters/extra_slot_booster_controller.h"
#include "board/core/board_core.h"
#include "board/core/board_presentation.h"
#include "board/core/collectable_area_controller.h"
#include "board/core/core_controller.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "board/session/board_surroundings.h"
#include "board/session/boosters_animation_controller.h"
#include "board/session/i_boosters_view.h"
#include "board/session/i_replay_level_listener.h"
#include "board/session/i_return_town_listener.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/booster_tutorial_config.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Game {
namespace {

// In the order in which they unlock.
constexpr std::array BoosterTypes{BoosterType::Undo, BoosterType::Shuffle, BoosterType::TileReturn,
                                  BoosterType::MagicWand, BoosterType::ExtraSlot};
constexpr float ExtraSlotDisableDelay = 0.5f;

}  // namespace

void BoostersController::Initialize() {
  _board->core->OnGameStateUpdated.Subscribe(this, &BoostersController::UpdateBoosterDisableStates);
  _boosters->extraSlot->OnExtraSlotBoosterUsed.Subscribe(this, &BoostersController::OnExtraSlotUsed);
  _returnTownListener->OnReturnToTownScene.Subscribe(this, &BoostersController::ResetExtraSlot);
  _replayLevelListener->OnReplayLevel.Subscribe(this, &BoostersController::ResetExtraSlot);
  // The bar starts out with the real stock.
  _counts->SetToModelValues();
}

void BoostersController::OnBoosterClicked(BoosterType type, bool notifyNoUse) {
  // The erase returns 1 if a free use was waiting, and takes it off the set in the same step, so
  // that it serves one click.
  const bool isFree = _freeSpend.erase(type) > 0;
  if (!CheckBoosterViewState(type)) return;
  if (isFree) {
    UseBooster(type, notifyNoUse, Payment::Free).RunSilent();
    return;
  }

  _view->CancelTextNotifications();
  // Being locked is checked before the stock, so a locked booster shows its unlock level and is
  // not offered for sale.
  if (!IsBoosterUnlocked(type)) {
    _view->ShowUnlockAtText(type, UnlockLevel(type));
  } else if (_player->PlayerBooster().Amount(type) <= 0) {
    OfferPurchase(type).RunSilent();
  } else {
    UseBooster(type, notifyNoUse, Payment::FromStock).RunSilent();
  }
}

// Takes back the move that lost the level. If undo cannot be used, only a loss to a bomb still
// costs one undo; for other causes nothing happens.
void BoostersController::UndoFailingMove() {
  if ((*_boosters)[BoosterType::Undo].CanUse()) {
    UseBooster(BoosterType::Undo, false, Payment::FromStock).RunSilent();
    return;
  }
  // The failing move matched, so it cannot be taken back. A bomb is defused all the same, and that is what is paid for.
  if (_board->state->failBlockerType != BlockerType::BombBlocker) return;
  TakeFromStock(BoosterType::Undo);
  _counts->UpdateBooster(BoosterType::Undo);
  _player->Update();
}

// While this is false, a click is dropped without even a text.
bool BoostersController::CheckBoosterViewState(BoosterType type) const {
  return !_board->animations->IsAnyAnimationInProgress() && !_board->tileMakers->IsBusy() && !_isBoosterInputBlocked &&
         !_blockedBoosters.contains(type) && !_board->blockers->IsAnyBlockerInProgress();
}

int BoostersController::UnlockLevel(BoosterType type) const {
  return _player->PlayerBooster().UnlockRules().at(type).unlockLevel;
}

// A booster with unlock level 5 is open as soon as level 5 is the next one to play.
bool BoostersController::IsBoosterUnlocked(BoosterType type) const { return _player->NextLevel() >= UnlockLevel(type); }

Task<> BoostersController::OfferPurchase(BoosterType type) {
  _board->interaction->AddBlocker(GameInteractionBlocker::Popup);
  // Runs however the coroutine ends, so the popup's block cannot stay behind. The controller
  // itself may be gone by then, hence the check that it is alive.
  const Finally release([this] {
    if (IsAlive()) _board->interaction->RemoveBlocker(GameInteractionBlocker::Popup);
  });
  co_await _host->ShowInsufficientBoosterPopup(type);
}

Task<> BoostersController::UseBooster(BoosterType type, bool notifyNoUse, Payment payment) {
  IBoosterController& booster = (*_boosters)[type];
  // Checked before anything is blocked or paid for, so a refused use costs nothing.
  if (!booster.CanUse()) {
    if (notifyNoUse) _view->ShowDisableText(type);
    co_return;
  }

  _board->interaction->AddBlocker(GameInteractionBlocker::Booster);
  _clock->Pause(false);
  // Declared before the payment and the use, so that it covers all that follows.
  const Finally release([this] {
    if (!IsAlive()) return;
    UpdateBoosterDisableStates();
    _board->interaction->RemoveBlocker(GameInteractionBlocker::Booster);
    // The booster may have been used on a level that is no longer in progress, and then the clock
    // stays paused.
    if (_board->state->IsInProgress()) _clock->Resume();
  });

  if (payment == Payment::FromStock) TakeFromStock(type);
  // Reads the stock after the payment, so the bar shows what is left. A free use shows the same
  // count as before.
  _counts->UpdateBooster(type);
  _player->Update();
  _view->PlayButtonUseAnimation(type);
  _board->tray->SyncCollectableAreaModels();
  // Listeners hear of the use before the booster has changed the board.
  OnBoosterUsed.Raise();
  co_await booster.Use();
}

void BoostersController::TakeFromStock(BoosterType type) {
  Player::BoosterModel& stock = *_player->PlayerBooster().GetBoosterModel(type);
  stock.Update(-1);
  // The amount is read after the update: using one of three reports 2 as remaining.
  _analytics->BoosterUsed(static_cast<int>(type), stock.amount);
}

void BoostersController::SetBoosterDisableState(BoosterType type, bool disabled) {
  _view->UpdateDisableState(type, disabled);
}

void BoostersController::UpdateBoosterStates() {
  for (const BoosterType type : BoosterTypes) _view->UpdateUnlockStates(type, IsBoosterUnlocked(type));
  UpdateBoosterDisableStates();
}

void BoostersController::UpdateBoosterDisableStates() {
  for (const BoosterType type : BoosterTypes) {
    // Locked boosters are left out, since their look is set by the unlock state.
    if (IsBoosterUnlocked(type)) _view->UpdateDisableState(type, !(*_boosters)[type].CanUse());
  }
}

void BoostersController::BlockAllBoosters() { _blockedBoosters.insert(BoosterTypes.begin(), BoosterTypes.end()); }

void BoostersController::OnExtraSlotUsed() {
  // The mark is set at once, while the button follows half a second later. The unscaled clock
  // keeps that delay independent of the game's time scale.
  _player->PlayerBooster().GetBoosterModel(BoosterType::ExtraSlot)->alreadyUsedInLevel = true;
  After(ExtraSlotDisableDelay, [this] { _view->UpdateDisableState(BoosterType::ExtraSlot, true); }, Clock::Unscaled);
}

// Runs on the return to town and on a replay, so that the extra slot can be used anew in the next
// attempt.
void BoostersController::ResetExtraSlot() {
  _boosters->extraSlot->ResetCollectableArea();
  _player->PlayerBooster().GetBoosterModel(BoosterType::ExtraSlot)->alreadyUsedInLevel = false;
}

Tutorials::BoosterTutorialData* BoostersController::GetTutorialData() const {
  // Looks for an exact match: a booster with unlock level 9 is found when level 9 is next, and no
  // longer when level 10 is. The result points into the shared config, not to a copy.
  const auto* type =
      std::ranges::find(BoosterTypes, _player->NextLevel(), [this](BoosterType kind) { return UnlockLevel(kind); });
  if (type == BoosterTypes.end()) return nullptr;
  auto& tutorials = _tutorialConfig->tutorials;
  const auto data = std::ranges::find(tutorials, *type, &Tutorials::BoosterTutorialData::boosterType);
  return data == tutorials.end() ? nullptr : &*data;
}

Task<> BoostersController::TryShowTutorial() {
  Tutorials::BoosterTutorialData* data = GetTutorialData();
  // Shuffle has no tutorial started from here, even at its unlock level.
  if (_tutorialModel->skipBoosterUnlockTutorialForThisSession || !data || data->boosterType == BoosterType::Shuffle ||
      _tutorialModel->IsBoosterTutorialCompleted(data->boosterType)) {
    return Completed();
  }
  // Stored in the shared tutorial data before the tutorial starts, so that its steps can find the
  // tiles there.
  data->tilesInRack = SelectTilesForRack(data->tileCountInRack);
  // A tutorial that wants tiles in the rack is skipped if none qualify; a list shorter than wanted
  // is accepted.
  if (data->tileCountInRack > 0 && data->tilesInRack.empty()) return Completed();
  return _tutorials->StartTutorial(Tutorials::TutorialType::Booster);
}

void BoostersController::StopTutorial() {
  KelvoLogger::Info("[BoostersController] Stop");
  // A running tutorial of another type is left alone.
  if (_tutorials->RunningTutorial() == Tutorials::TutorialType::Booster) _tutorials->CancelTutorial();
}

std::vector<int> BoostersController::SelectTilesForRack(int count) const {
  std::vector<int> ids;
  const LevelModel::Cells& cells = _board->level->TopCells();
  // Walks the top cells from last to first and stops at the wanted number; a count of 0 gives an
  // empty list.
  for (auto next = cells.rbegin(); next != cells.rend() && std::ssize(ids) < count; ++next) {
    const CellModel& cell = **next;
    const bool isUnhindered = !cell.HasBlocker() || cell.Blocker<GlueBlockerModel>();
    // A cell qualifies once all its parents are in the list, so parents come before the cells that
    // depend on them. If cell 4 has cell 7 as its only parent, it is taken only when 7 was picked
    // earlier in this walk. Glue is the one blocker that does not rule a cell out.
    if (cell.Tile() && isUnhindered && cell.DoContainAllParents(ids)) ids.push_back(cell.id);
  }
  return ids;
}

}  // namespace Kelvo::Lumora::Game
