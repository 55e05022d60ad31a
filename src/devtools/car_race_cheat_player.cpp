/*
 * Keeps a player and an amount, and turns button clicks into steps of that amount or into an event
 * carrying both. Init and each enabling go through the same Configure, which resets the amount
 * from the player's maximum. Sending only raises the event; what follows is up to its subscribers.
 */
#include "devtools/car_race_cheat_player.h"

#include "engine/scene/templates.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<CarRaceCheatPlayer> Registration;

}  // namespace

void CarRaceCheatPlayer::Configure(const Attributes& attributes) {
  isMinusValuesAllowed = attributes.GetBool("minus-values-allowed", isMinusValuesAllowed);
}

void CarRaceCheatPlayer::OnEnable() {
  _increaseProgressButton->Clicked.Subscribe(this, &CarRaceCheatPlayer::OnIncrease);
  _decreaseProgressButton->Clicked.Subscribe(this, &CarRaceCheatPlayer::OnDecrease);
  _sendButton->Clicked.Subscribe(this, &CarRaceCheatPlayer::OnSendButtonClicked);
  // Does nothing until Init has stored a player; after that, enabling the row again drops the
  // amount stepped to.
  Configure(_racer);
}

void CarRaceCheatPlayer::OnDisable() {
  _increaseProgressButton->Clicked.Unsubscribe(this, &CarRaceCheatPlayer::OnIncrease);
  _decreaseProgressButton->Clicked.Unsubscribe(this, &CarRaceCheatPlayer::OnDecrease);
  _sendButton->Clicked.Unsubscribe(this, &CarRaceCheatPlayer::OnSendButtonClicked);
}

void CarRaceCheatPlayer::Init(CheatPlayer player) {
  _racer = std::move(player);
  Configure(_racer);
}

void CarRaceCheatPlayer::Configure(const std::optional<CheatPlayer>& player) {
  if (!player) return;
  if (_playerName) {
    // A player without a server record shows a bare dash.
    const Wire::UserInfoT* user = player->UserInfo.get();
    _playerName->SetText(user ? fmt::format("{0} - {1}", user->name, user->user_id) : std::string(" - "));
  }
  _maxIncreaseAmount = player->MaxIncreaseAmount;
  SetUpdateAmount();
}

void CarRaceCheatPlayer::SetUpdateAmount() {
  _updateAmount = static_cast<int16_t>(_maxIncreaseAmount - 1);
  // A maximum of 10 starts at 9; a maximum of 1 would start at 0 and is raised to 1.
  if (_updateAmount < 1) _updateAmount = 1;
  ShowAmount();
}

void CarRaceCheatPlayer::OnIncrease() {
  // Zeroed before the increment, so with a maximum of 10 the steps run 9, 10, 1.
  if (_updateAmount >= _maxIncreaseAmount) _updateAmount = 0;
  ++_updateAmount;
  ShowAmount();
}

void CarRaceCheatPlayer::OnDecrease() {
  if (_updateAmount > 0 || isMinusValuesAllowed) {
    --_updateAmount;
  } else {
    _updateAmount = static_cast<int16_t>(_maxIncreaseAmount);
  }
  ShowAmount();
}

void CarRaceCheatPlayer::OnSendButtonClicked() {
  // Without a player, the event carries a default one with no user record and a maximum of 0.
  OnRacerCheatClicked.Raise(_racer.value_or(CheatPlayer{}), _updateAmount);
}

std::pair<CheatPlayer, int32_t> CarRaceCheatPlayer::DebugInvoke() const {
  return {_racer.value_or(CheatPlayer{}), _updateAmount};
}

void CarRaceCheatPlayer::ShowAmount() { _updateProgressAmount->SetText(fmt::format("{0}", _updateAmount)); }

}  // namespace Kelvo::Lumora::Devtools
