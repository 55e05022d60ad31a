#pragma once

#include "board/core/i_interaction_controller.h"
#include "engine/core.h"
#include "tutorials/blocker_tutorial_config.h"

namespace Kelvo::Lumora::Tutorials {

class ITileTutorialView {
 public:
  virtual ~ITileTutorialView() = default;

  // Ends when it has faded in.
  virtual Task<> Show(TileTutorialData data) = 0;
  virtual Task<> Hide(bool animate) = 0;
  // The hand, if there is one, pauses before it taps again.
  virtual void TryResetPointer() = 0;

  Event<> OnButtonClicked;
};

// Runs a speech popup over the board until the player has made the taps that it asks for, or pressed its button.
class TileTutorialController final : public Object {
 public:
  void Init(Ref<ITileTutorialView> view);
  // False if it was cancelled, or replaced by another.
  Task<bool> TryShow(TileTutorialData data);
  void OnCellUp(int cellId);
  void Cancel();

 private:
  void CompleteTutorial(bool animate);

  Inject<Game::IInteractionController> _interaction{this};
  Ref<ITileTutorialView> _view;
  TileTutorialData _data;
  Completion<bool> _result;
  int _moveCount = 0;
  // Taps count.
  bool _isActive = false;
};

}  // namespace Kelvo::Lumora::Tutorials
