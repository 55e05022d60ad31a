#pragma once

#include "engine/core.h"
#include "kit/popups/popup_task.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora {
namespace Game {
class GameModel;
class ITimerBlockerController;
}  // namespace Game
namespace MainScene {
class IGameHeaderController;
}
namespace Player {
class PlayerModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

// Asks the player one question at a time, whose answer is false unless a popup says otherwise.
class QuestionPopupController : public Object {
 protected:
  // A question that is still open gets its false.
  Task<bool> Ask();
  void Answer(bool answer) const { _answer.Resolve(answer); }
  Task<> DismissAndAnswer(Ref<Ui::Popup> popup, bool answer);

  // Queues the popup in the current context. Answers the question if there turns out to be none.
  template <class View, class Data>
  Task<Ref<View>> Open(PopupType type, Data data) {
    const auto task = Make<App::PopupTask>(type, std::move(data));
    _queue->Enqueue(App::PebblemoorQueueItemType::Popup, task);
    const Ref<View> popup = co_await task->template GetPopup<View>();
    if (!popup) Answer(false);
    co_return popup;
  }

  Inject<IQueueController> _queue{this};

 private:
  Completion<bool> _answer;
};

// What the popups over a level have in common.
class LevelPopupController : public QuestionPopupController {
 protected:
  // Now, or when the level started: then no life is at stake.
  bool HasInfiniteLife() const;
  // The header and the clock's bar make way for a popup, and come back.
  void ClearTop();
  void RestoreTop();

  Inject<Player::PlayerModel> _player{this};
  Inject<Game::GameModel> _game{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<Game::ITimerBlockerController> _clock{this};
};

}  // namespace Kelvo::Lumora::Popups
