/*
 * One object through which other code drives the header and learns its state. Sliding, interaction
 * and layout are passed on to the view, while amounts go to the view model and reach the view by
 * its events. The methods that start something slow return its task, so a caller can wait for a
 * slide or a count to end, or let it run.
 */
#pragma once

#include <string>

#include "foundation/queue/i_queue_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/main_scene/header/game_header_view.h"
#include "meta/main_scene/header/game_header_view_model.h"

namespace Kelvo::Lumora {
namespace Player {
class ILifeCountdownService;
class PlayerModel;
}  // namespace Player
namespace Popups {
class IGetHammersPopupController;
class IGetLivesPopupController;
class ISettingsController;
class IStartsPopupController;
}  // namespace Popups
namespace Shop {
class IShopController;
}
namespace Tutorials {
class ITutorialController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

class IInfiniteLifeController;
class IMainMenuController;

class GameHeaderController final : public Object, public IGameHeaderController, public IInitializable {
 public:
  void Initialize() override;

  bool IsInteractable() const override { return _view->IsInteractable(); }
  void SetInteraction(bool state) override { _view->SetInteraction(state); }
  // Replaces the listener before it; an empty one leaves the exit button without effect.
  void SetExitListener(Weak<IGameExitListener> listener) override { _exitListener = std::move(listener); }
  void SetPlusIcon(bool isEnabled) override;
  // The exit button stays off during the opening tutorials, whatever is asked.
  IGameHeaderController& SetHeaderSettings(GameHeaderSettings settings) override;
  GameHeaderSettings GetHeaderSettings() const override { return _view->Settings(); }

  Task<> UpdateLife(bool animate) override;
  // The overloads with an amount add to what the counter holds and do not read the player. A
  // counter at 3 that is given 2 goes to 5 whatever the player has; the overload without an amount
  // brings it back to the player's own number.
  Task<> UpdateLife(int64_t amount, bool animate) override { return _model->life.Add(amount, animate); }
  Task<> UpdateCoin(bool animate) override;
  Task<> UpdateCoin(int64_t amount, bool animate) override { return _model->coin.Add(amount, animate); }
  Task<> UpdateStar(bool animate) override;
  Task<> UpdateStar(int64_t amount, bool animate) override { return _model->star.Add(amount, animate); }
  Task<> UpdateHammer(bool animate) override;
  Task<> UpdateHammer(int64_t amount, bool animate) override { return _model->hammer.Add(amount, animate); }
  void UpdateAll() override;
  // Does what `UpdateAll` does and sets the countdown to the next life as well.
  void SetToModelValues() override;

  Task<> SwitchHeaderToHammer(bool showHammer) override { return _view->SwitchHeaderToHammer(showHammer); }
  Task<> Hide(float duration, float delay) override { return _view->HideHeader(duration, delay); }
  Task<> Show(float duration, float delay) override { return _view->ShowHeader(duration, delay); }
  // Takes the settings as they are, without the tutorials' say on the exit button that
  // `SetHeaderSettings` applies, so it may also wait for the picture of an exit that then stays
  // off.
  Task<> PicturesReady(GameHeaderSettings settings) override { return _view->PicturesReady(settings); }

 private:
  void OnContextChanged(const std::string& next);
  void OnClicked(HeaderViewType type);
  void OnLifeButtonClicked();
  void OnExitButtonClicked();

  Inject<GameHeaderView> _view{this};
  Inject<GameHeaderViewModel> _model{this};
  Inject<IInfiniteLifeController> _infiniteLife{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::ILifeCountdownService> _lifeCountdown{this};
  Inject<IQueueController> _queue{this};
  // `Initialize` uses none of the lazy members: the tutorials are asked in `SetHeaderSettings`,
  // the others when a button is tapped.
  Lazy<Tutorials::ITutorialController> _tutorials{this};
  Lazy<IMainMenuController> _mainMenu{this};
  Lazy<Shop::IShopController> _shop{this};
  Lazy<Popups::ISettingsController> _settings{this};
  Lazy<Popups::IGetHammersPopupController> _getHammersPopup{this};
  Lazy<Popups::IGetLivesPopupController> _getLivesPopup{this};
  Lazy<Popups::IStartsPopupController> _starsPopup{this};
  // Does not keep the listener alive, so it is checked before each use.
  Weak<IGameExitListener> _exitListener;
  // Runs only while a hide of the plus icons is pending, which is how `OnContextChanged` knows not
  // to start another.
  Timer _plusIconHiding;
};

}  // namespace Kelvo::Lumora::MainScene
