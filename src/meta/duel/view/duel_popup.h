/*
 * Declares the popup that leads into a duel and the profile view it shares with other duel
 * screens. The popup keeps only a weak link to its controller, while the models and the picture
 * provider are injected and the widgets are found by their path below it. SetDelegate has to come
 * before the first tap, since taps without a live controller do nothing.
 */
#pragma once

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "kit/icons/event_preview_view.h"
#include "ui/avatars/player_avatar_view.h"
#include "ui/popups/popup.h"
#include "ui/widgets/reel_view.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Duel {

// Forward declarations are enough here because these types appear only as template arguments; a
// source that uses their members includes the full headers.
class DuelMatchModel;
class DuelPopupController;

// A player's picture with the name under it, as the popup and the transition show the two sides.
class PlayerProfileView final : public Ui::PlayerAvatarView {
 public:
  void SetName(const std::string& playerName) { _name->SetText(playerName); }

 private:
  Child<Text> _name{this, "Name"};
};

// The duel's entry: the price and the prize with Play, then the search's countdown and reel, then the opponent.
class DuelPopup final : public Ui::Popup {
 public:
  // Both are keys into the translated terms, not text to show.
  static constexpr std::string_view RewardKey = "Popup/duel_winner_gets";
  static constexpr std::string_view CostFreeKey = "Popup/duel_free";

  void SetData(const Ui::IPopupData& data) override;
  void SetDelegate(Weak<DuelPopupController> controller) { _delegate = std::move(controller); }

  void HideProfileViews();
  void UpdateCountdown(float remaining);
  void ShowPlayButton();
  // Undone by ShowPlayButton, which also makes Play take taps again.
  void ShowCountdown();
  void HideDismissButton() { _close->GetNode().SetActive(false); }
  void StartReelAnim() { _reel->StartSpin(); }
  Task<> StopReelAnim();
  void ShowReelDefault() { _reel->ShowDefault(); }

 private:
  void OnAwake() override;
  void OnDestroy() override;

  Inject<DuelMatchModel> _match{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Terms> _terms{this};
  Inject<Ui::IPMProfilePictureProvider> _pictures{this};
  Child<Button> _play{this, "Footer/Play"};
  Child<Button> _close{this, "Close"};
  // Lies inside Play, so the price disappears together with the button.
  Child<Text> _cost{this, "Footer/Play/Label"};
  Child<Text> _reward{this, "Reward"};
  Child<Node> _countdown{this, "Footer/Countdown"};
  Child<Text> _remaining{this, "Footer/Countdown/Seconds"};
  Child<PlayerProfileView> _playerProfile{this, "Versus/Player"};
  Child<Node> _opponentProfile{this, "Versus/Opponent"};
  Child<Ui::ReelView> _reel{this, "Versus/Opponent/Reel"};
  Child<Node> _footer{this, "Footer"};
  Child<MainScene::EventPreviewView> _preview{this, "Preview"};
  Weak<DuelPopupController> _delegate;
  // The running switch from Play to the countdown; starting another, showing Play or destroying
  // the popup kills it.
  Tween _sequence;
};

}  // namespace Kelvo::Lumora::Duel
