/*
 * Shows the popups for hammers and stars and reacts to their buttons. Each popup only raises
 * events, and its controller decides what follows: opening a level, restoring the header or
 * loading the leaderboard. A controller makes a popup task, normally puts it in the queue, and
 * waits for the popup before subscribing to it. The stars controller also keeps the popup, so that
 * a tutorial can find its leaderboard button, and brings the same popup back after a failed
 * attempt to go online.
 */
#include "app/popups/town/town_popups.h"

#include "analytics/tutorial_analytics.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/leaderboard/i_leaderboard_analytics.h"
#include "meta/leaderboard/i_open_leaderboard_scene_task.h"
#include "meta/town/i_town_controller.h"
#include "tutorials/i_tutorial_controller.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Popups {

class GetHammersPopup final : public Ui::Popup {
 public:
  // After the popup has gone.
  Event<> PlayClicked;
  // Before it goes.
  Event<> DismissClicked;

 private:
  void OnAwake() override {
    OnTap(*_playButton, [this] { Play().RunSilent(); });
    OnTap(*_closeButton, [this] {
      DismissClicked.Raise();
      Dismiss().RunSilent();
    });
  }

  Task<> Play() {
    // Awaited first, so the level that a PlayClicked handler opens does not start under a popup
    // that is still leaving.
    co_await Dismiss();
    PlayClicked.Raise();
  }

  Child<Button> _playButton{this, "Play"};
  Child<Button> _closeButton{this, "Close"};
};

struct StarsPopupData : Ui::IPopupData {
  bool showLeaderboardButton = false;
  bool showDismissButton = false;
};

class StarsPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override {
    const auto& buttons = dynamic_cast<const StarsPopupData&>(data);
    _dismissButton->SetActive(buttons.showDismissButton);
    _leaderboardButton->SetActive(buttons.showLeaderboardButton);
    // The panel gives up the room of the hidden button: a panel 900 high with a button 160 high
    // becomes 740. The size is read at the call, so this belongs to the one-time setup of a popup.
    if (!buttons.showLeaderboardButton) _panel->SetHeight(_panel->Size().y - _leaderboardButton->GetNode().Size().y);
  }

  Vec2 LeaderboardButtonPosition() const { return _leaderboardButton->GetNode().WorldPosition(); }

  Event<> LeaderboardClicked;
  Event<> DismissClicked;

 private:
  void OnAwake() override {
    OnTap(*_leaderboardButton, [this] {
      // If the leaderboard cannot be reached, even a tutorial must let the player leave.
      _dismissButton->SetActive(true);
      LeaderboardClicked.Raise();
    });
    OnTap(*_dismissButton, [this] {
      DismissClicked.Raise();
      Dismiss().RunSilent();
    });
  }

  Child<Node> _panel{this, "PopupPanel"};
  Child<Button> _leaderboardButton{this, "Leaderboard"};
  Child<Button> _dismissButton{this, "Close"};
};

namespace {

const ViewRegistration<GetHammersPopup, StarsPopup> Registration;

constexpr float TutorialDelaySeconds = 0.3f;

}  // namespace

// Switches the header before queueing, then waits for the task to hand over the popup. If there is
// none, the header is put back here; otherwise Play and close each do it, and a new way out would
// have to do the same.
Task<> GetHammersPopupController::Show() {
  SetHeader(true);
  const auto task = Make<App::PopupTask>(PopupType::GetHammersPopup);
  _queue->Enqueue(App::PebblemoorQueueItemType::Popup, task);
  const Ref<GetHammersPopup> popup = co_await task->GetPopup<GetHammersPopup>();
  if (!popup) {
    SetHeader(false);
    co_return;
  }

  popup->PlayClicked.Subscribe(this, [this] {
    SetHeader(false);
    _town->TryToOpenLevel();
    // The exchange clears the flag as it is read, so one request for the tutorial event is
    // reported once, by whichever button is pressed first.
    if (std::exchange(sendTutorialEvent, false)) _analytics->SendTutorialHammerPlay();
  });
  popup->DismissClicked.Subscribe(this, [this] {
    SetHeader(false);
    if (std::exchange(sendTutorialEvent, false)) _analytics->SendTutorialHammerClose();
  });
}

// Both states use the same counters. While the popup is open the hammers are drawn on top and the
// header takes no input; closing reverses both.
void GetHammersPopupController::SetHeader(bool isPopupOpen) {
  MainScene::GameHeaderSettings layout = MainScene::GameHeaderBuilder().Hammer().Coin().Star().Menu().Build();
  layout.hammerDrawOnTop = isPopupOpen;
  _header->SetHeaderSettings(layout).SetInteraction(!isPopupOpen);
}

Task<> StarsPopupController::Show(StarsPopupLocation location) {
  OnWillShowPopup.Raise();
  const bool isTutorial = _tutorials->CurrentTutorialType() == Tutorials::TutorialType::Leaderboard;
  StarsPopupData data;
  data.showLeaderboardButton = location == StarsPopupLocation::Town;
  // During the leaderboard tutorial there is no close button at first; the popup brings it up when
  // the leaderboard button is tapped.
  data.showDismissButton = !isTutorial;
  const auto task = Make<App::PopupTask>(PopupType::StarsPopup, data);
  if (isTutorial) {
    // The tutorial holds the queue.
    co_await Delay(TutorialDelaySeconds);
    // Started past the queue, where it would wait behind the very tutorial that needs it. It is
    // not awaited here, because the popup is awaited below in both cases.
    task->Run().RunSilent();
  } else {
    _queue->Enqueue(App::PebblemoorQueueItemType::Popup, task);
  }

  _popup = co_await task->GetPopup<StarsPopup>();
  if (_popup) {
    _popup->LeaderboardClicked.Subscribe(this, &StarsPopupController::OnLeaderboardButtonClicked);
    _popup->DismissClicked.Subscribe(this, [this] { OnWillUserDismissPopup.Raise(); });
  }
  // Resolved even without a popup, so that whoever awaits the showing is not left hanging.
  _popupShown.Resolve();
}

std::optional<Vec2> StarsPopupController::LeaderboardButtonPosition() const {
  // The reference can outlast its node, so both are checked before a position is read.
  if (!_popup || _popup->GetNode().IsDestroyed()) return std::nullopt;
  return _popup->LeaderboardButtonPosition();
}

void StarsPopupController::DismissInternalPopup() {
  if (_popup) _popup->DismissInstantly();
}

Task<> StarsPopupController::OnLeaderboardButtonClicked() {
  KelvoLogger::Info("[StarsPopupController] Leaderboard Button Clicked.");
  // A reference of its own keeps the popup usable across the awaits, during which _popup may
  // change.
  const Ref<StarsPopup> popup = _popup;
  if (_network->IsConnected()) {
    OnWillLoadLeaderboardScene.Raise();
    co_await popup->Dismiss();
    _popup = nullptr;
    // The click is reported only if the scene was really opened.
    if (co_await _openScene->Execute()) _analytics->LeaderboardClick("stars_popup");
    co_return;
  }

  _didShowNoConnectionPopupOnce = true;
  // Hidden, not dismissed, so that the same popup with its subscriptions can return once the
  // network message is closed. The two events mark the gap in which it is off screen.
  co_await popup->Hide();
  OnDidHideStarsPopup.Raise();
  co_await _badNetwork->ShowNoNetwork(true);
  co_await popup->Show();
  OnDidShowStarsPopup.Raise();
}

}  // namespace Kelvo::Lumora::Popups
