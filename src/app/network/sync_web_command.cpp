/*
 * Turns the player's current state into one request, posts it and interprets the reply. The
 * helpers each fill one part of the request from PlayerModel, and Describe joins them. Send
 * numbers the request, remembers the card revision that it describes, and clears the pending card
 * sync only after a plain success. A reply with an inventory means a duplicate session and is
 * turned into a failure.
 */
#include "app/network/sync_web_command.h"

#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_model.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {
namespace {

using Player::PlayerModel;

// Pairs the game's booster types with the wire's, in the order of sending. A type without a row
// here is not synced.
constexpr std::array<std::pair<BoosterType, Wire::BoosterType>, 5> SyncedBoosters{{
    {BoosterType::Undo, Wire::BoosterType::UNDO},
    {BoosterType::Shuffle, Wire::BoosterType::SHUFFLE},
    {BoosterType::MagicWand, Wire::BoosterType::MAGIC_WAND},
    {BoosterType::TileReturn, Wire::BoosterType::TILE_RETURN},
    {BoosterType::ExtraSlot, Wire::BoosterType::EXTRA_SLOT},
}};

// The returned reference stays valid when the vector grows, because the vector moves only the
// pointers and not the tables.
template <class Table>
Table& Append(std::vector<std::unique_ptr<Table>>& tables) {
  return *tables.emplace_back(std::make_unique<Table>());
}

void PrepareTownItems(const PlayerModel& player, Wire::SyncRequestT& request) {
  const auto& [id, levels] = player.TownData();
  request.town = std::make_unique<Wire::TownT>();
  request.town->town_id = id;
  request.town->items.assign(levels.begin(), levels.end());
}

void PrepareBoosters(const PlayerModel& player, Wire::SyncRequestT& request) {
  for (const auto& [type, wireType] : SyncedBoosters) {
    Wire::BoosterT& booster = Append(request.boosters);
    booster.type = wireType;
    booster.amount = player.PlayerBooster().Amount(type);
  }
}

// The entry is sent even when no infinite life is left, with whatever duration the player model
// reports.
void PrepareMods(const PlayerModel& player, Wire::SyncRequestT& request) {
  Wire::ModT& mod = Append(request.mods);
  mod.type = Wire::ModType::INFINITE_LIFE;
  // The union must hold an InfiniteLifeT before AsInfiniteLife can give access to its duration.
  mod.data.Set(Wire::InfiniteLifeT());
  mod.data.AsInfiniteLife()->duration = player.InfiniteLifeMillisecondsLeft();
}

// The flag tells an empty list that means "no cards" from one that was left out because nothing is
// due.
void PrepareCards(const PlayerModel& player, Wire::SyncRequestT& request) {
  request.should_update_cards = player.PlayerCard().ShouldSync();
  if (!request.should_update_cards) return;
  for (const Player::CardData& owned : player.PlayerCard().Cards()) {
    Wire::CardSlimT& card = Append(request.cards);
    card.card_id = static_cast<int16_t>(owned.cardId);
    card.count = static_cast<int16_t>(owned.amount);
    card.is_new = owned.isNew;
  }
}

Wire::SyncRequestT Describe(const PlayerModel& player) {
  Wire::SyncRequestT request;
  request.coin = player.Coin();
  request.star = player.Star();
  request.life = player.Life();
  request.level = player.NextLevel();
  request.hammer = player.Hammer();
  PrepareTownItems(player, request);
  PrepareBoosters(player, request);
  PrepareMods(player, request);
  PrepareCards(player, request);
  request.should_update_avatar_bundle_ids = true;
  request.avatar_bundle_ids = player.AvatarData().playerAvatarBundleIds;
  return request;
}

}  // namespace

Task<WebResult> SyncWebCommand::Send() {
  KelvoLogger::Info("[SyncWebCommand] start");
  Wire::SyncRequestT request = Describe(*_player);
  // The number is used up before the outcome is known: if request 1 fails, the next one still
  // carries 2.
  request.counter = _counter++;
  // Cards that change while the request is under way stay due for the next one.
  const uint64_t cardsRevision = _player->PlayerCard().Revision();
  KelvoLogger::Info("[SyncWebCommand] _playerModel : {0} Counter: {1}", _player->ToString(), request.counter);

  const auto reply = co_await Post<Wire::SyncResponseT>("/sync", std::move(request));
  if (!reply) {
    KelvoLogger::Error("[SyncWebCommand] failed: {0}", reply.Failure().ErrorName());
    co_return reply;
  }
  // This return comes before DisableSync, so cards that were due remain due, just as after a
  // failed request.
  if (reply->inventory) {
    KelvoLogger::Error("[SyncWebCommand] Duplicate Session");
    _duplicateSession->SetPlayerDataInOtherDevice(reply.Value().get());
    co_return FlatWebFailure().WithErrorType(Wire::ErrorType::DUPLICATE_SESSION);
  }
  KelvoLogger::Info("[SyncWebCommand] success");
  _player->PlayerCard().DisableSync(cardsRevision);
  co_return reply;
}

}  // namespace Kelvo::Lumora::Network
