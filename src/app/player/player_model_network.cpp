// The operations of PlayerModel that read the server's records.

#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_model.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Player {

void PlayerModel::UpdatePlayerInfoWithServer(const Wire::UserInfoT& user) {
  _record.id = user.user_id;
  if (!_keepLocalName) SetName(user.name, user.last_name);
  if (user.avatar && !_keepLocalAvatar) UpdateAvatar(user.avatar->avatar_id, user.avatar->avatar_bundle_id);
  _record.canChangeName = user.can_change_name;
  _record.profileIsSetup = user.profile_is_setup;
  _serverProfileIsSetup = user.profile_is_setup;
}

void PlayerModel::UpdateCountry(const Wire::CountryT* country) {
  if (country) _record.country = {country->country_code, country->is_default};
}

void PlayerModel::UpdateModsWithNetworkPlayer(const std::vector<std::unique_ptr<Wire::ModT>>& mods) {
  // The server's list is the whole truth: a period that it does not name has ended.
  std::chrono::milliseconds left{0};
  for (const auto& mod : mods) {
    const auto* period = mod->data.AsInfiniteLife();
    if (mod->type == Wire::ModType::INFINITE_LIFE && period) left = std::chrono::milliseconds{period->duration};
  }
  _record.infiniteLife.SetDuration(left, _time->Now());
}

void PlayerModel::ReplaceCards(const std::vector<std::unique_ptr<Wire::CardSlimT>>& cards) {
  std::vector<CardData> owned;
  for (const auto& card : cards) owned.push_back({card->card_id, card->count, card->is_new});
  _record.cards.ReplaceCards(owned);
}

// Wire::PlayerT and Wire::InventoryT name their holdings alike.
template <class Holdings>
void PlayerModel::MergeServerState(const Holdings& holdings, int64_t level, const Wire::TownT* town) {
  _record.coin = holdings.coin;
  _record.star = static_cast<uint16_t>(holdings.star);
  _record.hammer = static_cast<uint16_t>(holdings.hammer);
  _record.life = static_cast<uint8_t>(holdings.life);
  SetNextLevel(level);
  _record.lifeTimestamp = NoLifeCountdown;
  for (const BoosterType type : AllBoosterTypes) {
    const auto entry =
        std::ranges::find(holdings.boosters, static_cast<Wire::BoosterType>(type), &Wire::BoosterT::type);
    _record.boosters.GetBoosterModel(type)->amount =
        entry == holdings.boosters.end() ? 0 : static_cast<int>((*entry)->amount);
  }
  UpdateModsWithNetworkPlayer(holdings.mods);
  ReplaceCards(holdings.cards);
  _record.avatarData.UpdatePlayerBundles(holdings.avatar_bundle_ids);
  if (town) _record.townData = {static_cast<uint16_t>(town->town_id), {town->items.begin(), town->items.end()}};
  StampLastUpdate();
  OnPlayerModelSynced.Raise();
}

void PlayerModel::UpdateWithNetworkPlayer(const Wire::PlayerT& player) {
  if (const auto* user = player.user.get()) {
    _record.id = user->user_id;
    _record.name = user->name;
    _record.lastName = user->last_name;
    _record.isFreshUser = user->is_fresh_user;
    _record.canChangeName = user->can_change_name;
    _record.profileIsSetup = user->profile_is_setup;
    if (user->avatar) {
      _record.avatarData.avatarId = user->avatar->avatar_id;
      _record.avatarData.bundleId = user->avatar->avatar_bundle_id;
    }
    UpdateCountry(user->country.get());
  }
  MergeServerState(player, player.level, player.town.get());
}

void PlayerModel::UpdateWithNetworkPlayerFromOtherDevice(const DuplicateSessionData& data) {
  if (!data.inventory) throw std::invalid_argument("The other device's data has no inventory");
  MergeServerState(*data.inventory, data.level, data.town.get());
}

}  // namespace Kelvo::Lumora::Player
