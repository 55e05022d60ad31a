#pragma once

#include "app/popups/level/level_popup_controller.h"
#include "app/popups/level/lost_content_popup.h"
#include "kit/header/i_game_header_controller.h"

namespace Kelvo::Lumora::Game {
class IGameControllerListener;
class ISinglePlayerBlockersController;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::Popups {

struct GameExitConfirmationPopupData : Ui::IPopupData {
  LostContents contents;
};

class GameExitConfirmationPopup final : public LostContentPopup {
 public:
  void SetData(const Ui::IPopupData& data) override;
};

// Answers the header's exit button: leaves the level, after asking if that loses anything: a life, the caught
// ladybugs, the knights points of the level, a streak.
class GameExitConfirmationPopupController final : public LevelPopupController, public MainScene::IGameExitListener {
 public:
  void Exit() override { ShowPopup().RunSilent(); }

 private:
  // Nothing but a life could be lost, and the life is not at stake: no need to wait for the events' downloads.
  bool CanExitWithoutConfirmation() const;
  Task<> ShowPopup();
  Task<> OnLeaveClicked();
  Task<> OnDismissClicked();

  Inject<LevelStakes> _stakes{this};
  Inject<Game::ISinglePlayerBlockersController> _blockers{this};
  Lazy<Game::IGameControllerListener> _level{this};
  Ref<GameExitConfirmationPopup> _popup;
};

}  // namespace Kelvo::Lumora::Popups
