#pragma once

#include <optional>
#include <string>

#include "engine/core.h"
#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::Lumora::Player {

// Carries a switch to another account from its offer, across the soft restart, into the next start-up.
class PlayerSwitchModel final : public Object {
 public:
  // The offer.
  void Fill(std::string switchToken, std::string userName, bool userWillBeLost);
  bool IsSwitchNeeded() const;
  std::string SwitchToken() const { return _state.switchToken.value_or(""); }
  const std::string& UserName() const { return _state.userName; }
  bool UserWillBeLost() const { return _state.userWillBeLost; }

  // The server has carried the switch out.
  void ApproveSwitch(bool isApproved) { _state.isSwitchApproved = isApproved; }
  bool IsSwitchApproved() const { return _state.isSwitchApproved; }

  // The other account is a new one, which starts with these coins. Unlike the rest, this survives an app restart.
  void FillNewPlayer(int64_t coin);
  bool IsNewPlayer() const;
  int64_t CoinAmount() const;
  void OnNewFbPlayerCreated();
  bool DidCreateNewPlayerData() const { return _state.didCreateNewPlayerData; }

  void Reset();
  std::string ToString() const;

 private:
  struct State {
    std::optional<std::string> switchToken;
    std::string userName;
    bool userWillBeLost = false;
    bool isSwitchApproved = false;
    bool didCreateNewPlayerData = false;
  };

  void StoreNewPlayer(bool isNewPlayer, int64_t coin);

  Inject<IBasicDataPersistence> _persistence{this};
  State _state;
};

}  // namespace Kelvo::Lumora::Player
