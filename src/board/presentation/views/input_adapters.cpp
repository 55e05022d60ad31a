/*
 * Forwards presses and releases to the game input, either as they come or as one whole tap.
 */
#include "board/presentation/views/input_adapters.h"

#include "board/core/game_input.h"
#include "platform/i_haptic.h"

namespace Kelvo::Lumora::Game {

void MobileInputAdapter::OnPointerDown(int cellId) { _input->OnPointerDown(cellId); }

void MobileInputAdapter::OnPointerUp(int cellId) { _input->OnPointerUp(cellId); }

void DesktopInputAdapter::OnPointerDown(int cellId) {
  _haptic->Tap();
  _input->OnPointerDown(cellId);
  // Sent at once, since the real release is ignored here.
  _input->OnPointerUp(cellId);
}

}  // namespace Kelvo::Lumora::Game
