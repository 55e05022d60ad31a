/*
 * Switches the header's life counter between the player's lives and the clock of infinite lives.
 * It keeps no state of its own: each `UpdateHeader` asks the player model anew and passes the end
 * date on to the `LifeView`.
 */
#include "meta/main_scene/header/infinite_life_mod_controller.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/date_text.h"
#include "kit/header/i_game_header_view.h"
#include "meta/main_scene/header/life_view.h"

namespace Kelvo::Lumora::MainScene {

void InfiniteLifeModController::UpdateHeader() {
  if (!IsInfiniteLifeActive()) return _header->GetLifeView().ActivateDefaultLifeView();
  const DateTime endDate = _player->InfiniteLife().endDate;
  KelvoLogger::Info("Infinite life end date: {0}", DateText(endDate));
  _header->GetLifeView().ActivateInfiniteLifeView(endDate);
}

bool InfiniteLifeModController::IsInfiniteLifeActive() const { return _player->IsInfiniteLifeActive(); }

}  // namespace Kelvo::Lumora::MainScene
