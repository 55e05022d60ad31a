// The operations of PlayerModel that read the server's records.

#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Player {
namespace {

// A value that the record's field cannot hold becomes the nearest one that it can, never a wrapped one.
template <class T>
T Fit(int64_t value, std::string_view what, std::vector<std::string>& repairs) {
  const auto fitted =
      static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  if (fitted != value) repairs.push_back(fmt::format("{} {} became {}", what, value, fitted));
  return fitted;
}

}  // namespace

void PlayerModel::UpdatePlayerInfoWithServer(const Wire::UserInfoT& user) {
  _record.id = user.user_id;
  // A name changed here but not sent gives way to the server's once the server takes no more changes: another device
  // has used them up, and what the others see is the server's.
  if (!_keepLocalName || !user.can_change_name) SetName(user.name, user.last_name);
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
  std::vector<std::string> repairs;
  const int oldLevel = NextLevel();
  _record.coin = holdings.coin;
  _record.star = Fit<uint16_t>(holdings.star, "stars", repairs);
  _record.hammer = Fit<uint16_t>(holdings.hammer, "hammers", repairs);
  _record.life = Fit<uint8_t>(holdings.life, "lives", repairs);
  _record.nextLevel = Fit<uint16_t>(level, "level", repairs);
  _record.lifeTimestamp = NoLifeCountdown;
  for (const BoosterType type : AllBoosterTypes) {
    const auto entry =
        std::ranges::find(holdings.boosters, static_cast<Wire::BoosterType>(type), &Wire::BoosterT::type);
    _record.boosters.GetBoosterModel(type)->amount =
        entry == holdings.boosters.end() ? 0 : Fit<int>((*entry)->amount, "booster", repairs);
  }
  UpdateModsWithNetworkPlayer(holdings.mods);
  ReplaceCards(holdings.cards);
  _record.avatarData.UpdatePlayerBundles(holdings.avatar_bundle_ids);
  if (town)
    _record.townData = {Fit<uint16_t>(town->town_id, "town", repairs), {town->items.begin(), town->items.end()}};
  std::ranges::move(_record.Repair(_limits), std::back_inserter(repairs));
  for (const std::string& repair : repairs) KelvoLogger::Warn("[PlayerModel] Server record repaired: {0}", repair);
  SetNextLevel(std::exchange(_record.nextLevel, static_cast<uint16_t>(oldLevel)));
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
