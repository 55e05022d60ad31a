/*
 * Keeps the header's counters in step with the player and turns taps on the header into popups,
 * the shop, the menu or an exit. Amounts go from the player into the view model, whose change
 * events drive the bound view; taps come back from the view as a `HeaderViewType`. The plus icons
 * follow the queue's context: shown at once in the town, taken away after a delay elsewhere.
 */
#include "meta/main_scene/header/game_header_controller.h"

#include "app/player/i_life_countdown_service.h"
#include "app/player/player_model.h"
#include "app/popups/i_popup_controllers.h"
#include "app/shop/i_shop_controller.h"
#include "kit/header/i_infinite_life_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/i_main_menu_controller.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::MainScene {

namespace {

constexpr float PlusIconHideDelay = 1;

void ShowPacks(Shop::IShopController& shop, Shop::ShopPlacement placement, Analytics::EarnLocation location) {
  shop.TryShowShop({.placement = placement, .earnCurrencyLocation = location, .section = Shop::ShopSection::Pack})
      .RunSilent();
}

}  // namespace

void GameHeaderController::Initialize() {
  // Has to come before the first values are set: a counter raises `Updated` only on a change, so a
  // value set earlier would not reach the view, and setting it again would do nothing.
  _view->Bind(*_model);
  _view->Clicked.Subscribe(this, &GameHeaderController::OnClicked);
  _lifeCountdown->OnCountdownUpdated.Subscribe(this, [this](int64_t seconds) { _model->lifeCountdown.Set(seconds); });
  // `Set` leaves the counter's `animate` as the last `Show` put it, so that call decides whether a
  // new life is counted visibly.
  _lifeCountdown->OnPlayerLifeUpdated.Subscribe(this, [this](int lives) { _model->life.Set(lives); });
  _infiniteLife->UpdateHeader();
  SetToModelValues();
  _queue->OnContextChanged.Subscribe(this,
                                     [this](const std::string&, const std::string& next) { OnContextChanged(next); });
}

void GameHeaderController::SetPlusIcon(bool isEnabled) {
  // A hide that is still pending would otherwise take the icons away again after the player has
  // come back to the town.
  _plusIconHiding.Stop();
  _view->SetPlusIcons(isEnabled);
}

void GameHeaderController::OnContextChanged(const std::string& next) {
  namespace Contexts = App::QueueContexts;
  if (next == Contexts::Town || next == Contexts::TownBuild || next == Contexts::TownComplete) {
    SetPlusIcon(true);
  } else if (!_plusIconHiding.IsRunning()) {
    // The delay runs from the first context outside the town and is not started again by the next.
    // With contexts at 0 and 0.4 seconds the icons go at 1 second, unless a town context comes
    // before that and stops the timer.
    _plusIconHiding = After(PlusIconHideDelay, [this] { SetPlusIcon(false); }, Clock::Unscaled);
  }
}

IGameHeaderController& GameHeaderController::SetHeaderSettings(GameHeaderSettings settings) {
  if (settings.enableExit && _tutorials->ShouldDisableGameExitButton()) settings.enableExit = false;
  // The view stores the corrected settings, so `GetHeaderSettings` reports the exit as off too.
  _view->SetGameHeaderSettings(settings);
  return *this;
}

Task<> GameHeaderController::UpdateLife(bool animate) { return _model->life.Show(_player->Life(), animate); }

Task<> GameHeaderController::UpdateCoin(bool animate) { return _model->coin.Show(_player->Coin(), animate); }

Task<> GameHeaderController::UpdateStar(bool animate) { return _model->star.Show(_player->Star(), animate); }

Task<> GameHeaderController::UpdateHammer(bool animate) { return _model->hammer.Show(_player->Hammer(), animate); }

void GameHeaderController::UpdateAll() {
  UpdateStar(false).RunSilent();
  UpdateCoin(false).RunSilent();
  UpdateLife(false).RunSilent();
  UpdateHammer(false).RunSilent();
}

void GameHeaderController::SetToModelValues() {
  UpdateAll();
  // The countdown comes from its service and not from the player, so `UpdateAll` does not cover
  // it.
  _model->lifeCountdown.Set(_lifeCountdown->GetRemaining());
}

void GameHeaderController::OnClicked(HeaderViewType type) {
  switch (type) {
    case HeaderViewType::Hammer:
      return _getHammersPopup->ShowPopup();
    case HeaderViewType::Life:
      return OnLifeButtonClicked();
    case HeaderViewType::Coin:
      return ShowPacks(*_shop, Shop::ShopPlacement::HeaderCoin, Analytics::EarnLocation::ShopCoinHeader);
    case HeaderViewType::Star:
      return _starsPopup->ShowPopup(Popups::StarsPopupLocation::Town);
    case HeaderViewType::Settings:
      return _settings->ShowSettings();
    case HeaderViewType::Exit:
      return OnExitButtonClicked();
    case HeaderViewType::Menu:
      return _mainMenu->EnqueueMenu();
  }
}

void GameHeaderController::OnLifeButtonClicked() {
  // With infinite life the shop opens even at 0 lives; the popup is only for a player who has
  // neither.
  if (_infiniteLife->IsInfiniteLifeActive() || _player->Life() > 0) {
    ShowPacks(*_shop, Shop::ShopPlacement::HeaderLife, Analytics::EarnLocation::ShopLifeHeader);
  } else {
    _getLivesPopup->ShowPopup(/*isInternal=*/false).RunSilent();
  }
}

void GameHeaderController::OnExitButtonClicked() {
  if (_exitListener) _exitListener->OnExitButtonClicked.Raise();
  // Looked at a second time because the listener is held weakly, and a handler of the event just
  // raised may have let go of it.
  if (_exitListener) _exitListener->Exit();
}

}  // namespace Kelvo::Lumora::MainScene
