/*
 * Declares the popup for a level lost to a blocker, the data it is filled from and the controller
 * that runs it. The controller copies the blocker and the life state into the data, and the
 * popup's two events lead back to it as the answer.
 */
#pragma once

#include "app/popups/level/i_blocker_failed_popup_controller.h"
#include "app/popups/level/level_popup_controller.h"
#include "board/model/game_model.h"

namespace Kelvo::Lumora::Game {
class IBoostersController;
class IInteractionController;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::Popups {

class IInsufficientBoosterPopupController;

struct BlockerFailedPopupData : Ui::IPopupData {
  Game::BlockerType failedBlockerType = Game::BlockerType::None;
  bool hasInfiniteLife = false;
};

class BlockerFailedPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  Event<> UndoClicked;
  Event<> GiveUpClicked;

 private:
  void OnAwake() override;

  Child<Button> _undoButton{this, "Undo"};
  Child<Button> _giveUpButton{this, "GiveUp"};
  Child<Text> _giveUpText{this, "GiveUp/Label"};
  Child<Node> _grassFailed{this, "GrassFailed"};
  Child<Node> _chainFailed{this, "ChainFailed"};
  Child<Node> _bombFailed{this, "BombFailed"};
};

class BlockerFailedPopupController final : public LevelPopupController, public IBlockerFailedPopupController {
 public:
  Task<bool> ShowPopup() override;

 private:
  // Opens the popup for the question already asked, so it can run several times within one
  // ShowPopup.
  Task<> ShowPopupInternal();
  Task<> OnUndoClicked();

  Inject<Game::IInteractionController> _interaction{this};
  Lazy<Game::IBoostersController> _boosters{this};
  Lazy<IInsufficientBoosterPopupController> _boosterPopup{this};
  // Replaced at each opening, and null if the last one yielded no popup.
  Ref<BlockerFailedPopup> _popup;
};

}  // namespace Kelvo::Lumora::Popups
