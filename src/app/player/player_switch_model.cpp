/*
 * Holds the state of an account switch in two halves: the token, name and flags live in memory,
 * the new-player mark and its coins in the persistent store. StoreNewPlayer writes the stored pair
 * together and then persists it. Reset clears both halves.
 */
#include "app/player/player_switch_model.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr const char* IsNewPlayerKey = "SwitchNewCreatedPlayer";
constexpr const char* SwitchCoinKey = "SwitchCoinKey";

}  // namespace

void PlayerSwitchModel::Fill(std::string switchToken, std::string userName, bool userWillBeLost) {
  _state.switchToken = std::move(switchToken);
  _state.userName = std::move(userName);
  _state.userWillBeLost = userWillBeLost;
}

bool PlayerSwitchModel::IsSwitchNeeded() const {
  KelvoLogger::Info("[PlayerSwitchModel] isSwitchNeeded: {0}", BoolText(_state.switchToken.has_value()));
  return _state.switchToken.has_value();
}

void PlayerSwitchModel::FillNewPlayer(int64_t coin) { StoreNewPlayer(true, coin); }

bool PlayerSwitchModel::IsNewPlayer() const { return _persistence->GetInt(IsNewPlayerKey, 0) > 0; }

int64_t PlayerSwitchModel::CoinAmount() const { return _persistence->GetLong(SwitchCoinKey, 0); }

// Clearing the stored mark keeps the next start-up from creating yet another new player. The flag
// in memory still tells the rest of this run that one was created, until Reset.
void PlayerSwitchModel::OnNewFbPlayerCreated() {
  StoreNewPlayer(false, 0);
  _state.didCreateNewPlayerData = true;
}

void PlayerSwitchModel::Reset() {
  _state = {};
  StoreNewPlayer(false, 0);
}

std::string PlayerSwitchModel::ToString() const {
  return fmt::format("UserName: {0}, UserWillBeLost: {1}", UserName(), BoolText(UserWillBeLost()));
}

void PlayerSwitchModel::StoreNewPlayer(bool isNewPlayer, int64_t coin) {
  _persistence->SetLong(SwitchCoinKey, coin);
  _persistence->SetInt(IsNewPlayerKey, isNewPlayer ? 1 : 0);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Player
