#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/view.h"

namespace Kelvo::Lumora::Wire {
struct UserInfoT;
}

namespace Kelvo::Lumora::Devtools {

// A test player of a cheat row.
struct CheatPlayer {
  // The server's record of the player; none for a player the tester made up.
  std::shared_ptr<const Wire::UserInfoT> UserInfo;
  // The most the row steps to.
  int32_t MaxIncreaseAmount = 0;
};

// One row of a cheat panel: an amount that a tester steps up and down and sends as a change of a test player's score.
// It starts one below the player's maximum, wraps from the maximum to 1 going up, and from 0 to the maximum going down
// unless it may go below 0 (attribute `minus-values-allowed`). It binds "Score/Value", "Score/Minus", "Score/Plus" and
// "Send", and "Player" where there is one.
class CarRaceCheatPlayer final : public Component {
 public:
  // Keeps the player and shows it.
  void Init(CheatPlayer player);
  // Shows the player and starts its amount afresh; nothing without a player.
  void Configure(const std::optional<CheatPlayer>& player);
  // One below the maximum, and at least 1.
  void SetUpdateAmount();
  void OnIncrease();
  void OnDecrease();
  // Raises `OnRacerCheatClicked` with the player and the amount.
  void OnSendButtonClicked();
  // The player and the amount that a send would raise.
  std::pair<CheatPlayer, int32_t> DebugInvoke() const;

  Event<CheatPlayer, int32_t> OnRacerCheatClicked;

 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowAmount();

  Child<Text> _updateProgressAmount{this, "Score/Value"};
  Child<Text> _playerName{this, "Player", Presence::Optional};
  Child<Button> _increaseProgressButton{this, "Score/Plus"};
  Child<Button> _decreaseProgressButton{this, "Score/Minus"};
  Child<Button> _sendButton{this, "Send"};
  bool isMinusValuesAllowed = false;
  std::optional<CheatPlayer> _racer;
  // The amount is a 16-bit value, as the score's change is sent.
  int16_t _updateAmount = 1;
  int32_t _maxIncreaseAmount = 0;
};

}  // namespace Kelvo::Lumora::Devtools
