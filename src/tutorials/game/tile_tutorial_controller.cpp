/*
 * Runs one tile popup at a time, from its fade-in to its result. TryShow blocks the board, shows
 * the view and waits; the button, enough counted taps or Cancel settle the result. Init has to
 * come before TryShow.
 */
#include "tutorials/game/tile_tutorial_controller.h"

namespace Kelvo::Lumora::Tutorials {

using Game::GameInteractionBlocker;

void TileTutorialController::Init(Ref<ITileTutorialView> view) {
  // Keeps a second Init with the same view from leaving two handlers on its button.
  if (_view) _view->OnButtonClicked.Unsubscribe(this);
  _view = std::move(view);
  _view->OnButtonClicked.Subscribe(this, [this] { CompleteTutorial(true); });
}

Task<bool> TileTutorialController::TryShow(TileTutorialData data) {
  const Completion<bool> result;
  // The popup being replaced ends with false.
  std::exchange(_result, result).Resolve(false);
  _data = data;
  _moveCount = 0;
  _interaction->AddBlocker(GameInteractionBlocker::TutorialTile);

  co_await _view->Show(data);
  // Taps count only after the fade-in, and not at all if the result was settled during it.
  _isActive = !result.IsDone();
  if (!data.canTileClickable) co_await result;
  _interaction->RemoveBlocker(GameInteractionBlocker::TutorialTile);
  co_return co_await result;
}

void TileTutorialController::OnCellUp(int cellId) {
  // A cell listed twice counts twice. With cells 4, 4, 7 and a minimum of 3, a tap on 4 makes 2
  // and resets the pointer; a tap on 7 makes 3 and completes.
  const auto counted = std::ranges::count(_data.completeOnMoveCells, cellId);
  if (!_isActive || counted == 0) return;
  _moveCount += static_cast<int>(counted);
  if (_moveCount < _data.minRequiredMoveCount) {
    _view->TryResetPointer();
  } else {
    CompleteTutorial(false);
  }
}

void TileTutorialController::Cancel() {
  _isActive = false;
  _interaction->RemoveBlocker(GameInteractionBlocker::TutorialTile);
  // Cancel may come before Init, when there is no view yet.
  if (_view) _view->Hide(false).RunSilent();
  _result.Resolve(false);
}

void TileTutorialController::CompleteTutorial(bool animate) {
  _isActive = false;
  // Hidden first, since whoever waits for the result may show the next one at once.
  _view->Hide(animate).RunSilent();
  _result.Resolve(true);
}

}  // namespace Kelvo::Lumora::Tutorials
