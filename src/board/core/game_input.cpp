/*
 * Passes each pointer event to the listeners of a board in the order of their type; the game's own
 * listener forwards it to `CoreController`.
 */
#include "board/core/game_input.h"

#include "board/core/core_controller.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

void AbstractInputListener::Initialize() { _input->AddListener(*this); }

void AbstractInputListener::Dispose() { _input->RemoveListener(*this); }

void GameInputListener::OnPointerDown(int cellId) { _core->OnCellDown(cellId); }

void GameInputListener::OnPointerUp(int cellId) { _core->OnCellUp(cellId); }

void GameInputController::AddListener(AbstractInputListener& listener) {
  // `upper_bound` keeps the list sorted and puts a listener behind earlier ones of its type.
  _listeners.insert(std::ranges::upper_bound(_listeners, listener.Type(), {}, &AbstractInputListener::Type), &listener);
}

void GameInputController::Dispatch(void (AbstractInputListener::*handler)(int), std::string_view eventName,
                                   int cellId) {
  // Handlers must not add or remove listeners, as that would invalidate this loop.
  for (AbstractInputListener* listener : _listeners) {
    if (listener->IsLayerDeactive()) {
      KelvoLogger::Info("[GameInputController][{0}] {1}InputListener is deactivated", eventName,
                        EnumName(listener->Type()));
    } else {
      (listener->*handler)(cellId);
    }
    // Applies to a deactivated listener too: it still shields those behind it.
    if (listener->Blocker()) return;
  }
}

}  // namespace Kelvo::Lumora::Game
