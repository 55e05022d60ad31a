#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// What the game's record can hold: its stars and hammers are 16 bits, its boosters 32, and lives never pass the
// capacity of a gold pass.
constexpr std::int64_t MostStarsOrHammers = std::numeric_limits<std::uint16_t>::max();
constexpr std::int64_t MostBoosters = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t MostLives = 8;

// A book of the table "cards" holds nine cards, numbered on from the book before.
constexpr std::int64_t CardsPerBook = 9;

// The most that the stored level has been, and when it last rose.
constexpr char HighestLevelTally[] = "highest level";
constexpr char LevelRoseTally[] = "level rose at";

struct Limits {
  std::int64_t maxLevel = 0;
  std::int64_t maxTown = 0;
  std::int64_t maxCardId = 0;
  std::size_t bundleCount = 0;
  // Each item of a town is built in so many steps.
  std::int64_t itemSteps = 0;
  // The least time in which a level is won, with the way from one level to the next.
  Milliseconds fastestLevel{0};
  // The avatar bundles that exist.
  std::set<int> bundles;
  // The products whose purchase grants bundles, with those bundles.
  std::map<std::string, std::vector<int>, std::less<>> bundleProducts;
};

void Require(std::int64_t value, std::int64_t lowest, std::int64_t highest, std::string_view what) {
  if (value < lowest || value > highest) {
    throw Refusal::Invalid(fmt::format("The snapshot's {} {} is not between {} and {}", what, value, lowest, highest));
  }
}

void RequireAtMost(std::size_t count, std::size_t most, std::string_view what) {
  if (count > most) throw Refusal::Invalid(fmt::format("The snapshot holds {} {}, more than {}", count, what, most));
}

// The lists that are stored as they come hold no more than the game has: the items of one town, as many mods as
// there are kinds and as many avatar bundles as there are.
void CheckSizes(const SyncRequestT& snapshot, const Limits& limits) {
  if (snapshot.town) RequireAtMost(snapshot.town->items.size(), TownItemCount, "town items");
  RequireAtMost(snapshot.mods.size(), std::size(EnumValuesModData()) - 1, "mods");
  RequireAtMost(snapshot.avatar_bundle_ids.size(), limits.bundleCount, "avatar bundles");
}

// A snapshot that the game could not hold is refused whole, so that nothing wrapped is ever stored or sent back.
void CheckSnapshot(const SyncRequestT& snapshot, const Limits& limits) {
  if (!snapshot.town) throw Refusal::Invalid("The snapshot lacks its town");
  // The level after the last is that of a player who has played them all.
  Require(snapshot.level, 1, limits.maxLevel + 1, "level");
  Require(snapshot.town->town_id, 1, limits.maxTown, "town");
  for (const std::int8_t step : snapshot.town->items) Require(step, 0, limits.itemSteps, "build level");
  Require(snapshot.coin, 0, std::numeric_limits<std::int64_t>::max(), "coins");
  Require(snapshot.star, 0, MostStarsOrHammers, "stars");
  Require(snapshot.hammer, 0, MostStarsOrHammers, "hammers");
  Require(snapshot.life, 0, MostLives, "lives");
  for (const auto& booster : snapshot.boosters) Require(booster->amount, 0, MostBoosters, "booster");
  // The cards are stored only when flagged, and then they feed the trade corner's star balance.
  if (!snapshot.should_update_cards) return;
  std::set<std::int64_t> cardIds;
  for (const auto& card : snapshot.cards) {
    if (!card) throw Refusal::Invalid("The snapshot holds an empty card");
    Require(card->card_id, 1, limits.maxCardId, "card");
    Require(card->count, 0, std::numeric_limits<std::int16_t>::max(), "card count");
    if (!cardIds.insert(card->card_id).second) {
      throw Refusal::Invalid(fmt::format("The snapshot holds card {} twice", card->card_id));
    }
  }
}

// A bundle is the player's once it is stored with the player (a new player's first one, and those that the shop's
// unlock puts there), or once the player has bought a product that grants it, which the game adds itself.
void CheckBundles(const Call& call, const SyncRequestT& snapshot, const PlayerT& stored, const Limits& limits) {
  if (!snapshot.should_update_avatar_bundle_ids) return;
  std::set<int> owned(stored.avatar_bundle_ids.begin(), stored.avatar_bundle_ids.end());
  for (const auto& [product, granted] : limits.bundleProducts) {
    if (call.Tally(PurchasesTally(product)) > 0) owned.insert(granted.begin(), granted.end());
  }
  for (const int bundle : snapshot.avatar_bundle_ids) {
    if (!limits.bundles.contains(bundle)) throw Refusal::Invalid(fmt::format("There is no avatar bundle {}", bundle));
    if (!owned.contains(bundle))
      throw Refusal::Invalid(fmt::format("The player does not own avatar bundle {}", bundle));
  }
}

// The level rises only by the levels that could have been won since it last rose, and those count as won. A level
// below the highest reached, and the climb back to it, count nothing, as those levels were counted once already. The
// levels that a new player's first snapshot brings were won before the server knew the player, so they count nothing
// either.
void CountLevels(const Call& call, std::int64_t level, const PlayerT& stored, const Limits& limits) {
  std::int64_t highest = call.Tally(HighestLevelTally);
  if (highest == 0) {
    // A new player, or one stored before the server kept these counts.
    highest = stored.level;
    call.SetTally(CountedLevelTally, CountedLevel(call));
    call.SetTally(HighestLevelTally, highest);
  }
  const bool isFirst =
      call.database.First("SELECT has_synced FROM players WHERE id = ?", {call.session.playerId})->Integer(0) == 0;
  const bool isPaced = call.switches.PacesLevels();
  const std::int64_t rise = level - highest;
  if (rise > 0 && isPaced && !isFirst) {
    const Milliseconds since = call.now - Milliseconds(call.Tally(LevelRoseTally));
    if (since < rise * limits.fastestLevel) {
      throw Refusal::Invalid(fmt::format("The level cannot have risen by {} in {} s", rise,
                                         std::chrono::floor<std::chrono::seconds>(since).count()));
    }
  }
  if (rise > 0) {
    if (!isFirst || !isPaced) call.SetTally(CountedLevelTally, CountedLevel(call) + rise);
    call.SetTally(HighestLevelTally, level);
  }
  // The first snapshot starts the clock.
  if (rise > 0 || isFirst) call.SetTally(LevelRoseTally, call.now.count());
}

SyncResponseT OtherDevicesData(PlayerT player) {
  SyncResponseT response;
  response.level = static_cast<std::int32_t>(player.level);
  response.town = std::move(player.town);
  response.inventory = std::make_unique<InventoryT>();
  InventoryT& inventory = *response.inventory;
  inventory.coin = player.coin;
  inventory.star = player.star;
  inventory.life = player.life;
  inventory.hammer = player.hammer;
  inventory.boosters = std::move(player.boosters);
  inventory.mods = std::move(player.mods);
  inventory.cards = std::move(player.cards);
  inventory.avatar_bundle_ids = std::move(player.avatar_bundle_ids);
  return response;
}

// The game is the authority on the player's holdings, so its snapshot is taken as it is.
void TakeSnapshot(PlayerT& player, SyncRequestT snapshot) {
  player.coin = snapshot.coin;
  player.star = snapshot.star;
  player.life = snapshot.life;
  player.level = snapshot.level;
  player.hammer = static_cast<std::int32_t>(snapshot.hammer);
  player.town = std::move(snapshot.town);
  player.mods = std::move(snapshot.mods);
  // A login must return all five boosters, whatever was sent.
  for (const auto& booster : player.boosters) {
    const auto sent = std::ranges::find(snapshot.boosters, booster->type, &BoosterT::type);
    if (sent != snapshot.boosters.end()) booster->amount = (*sent)->amount;
  }
  if (snapshot.should_update_cards) player.cards = std::move(snapshot.cards);
  // A bundle is never taken back, and one that the shop unlocked after the game sent this snapshot is not in it.
  if (snapshot.should_update_avatar_bundle_ids) {
    for (const int bundle : snapshot.avatar_bundle_ids) {
      if (std::ranges::find(player.avatar_bundle_ids, bundle) == player.avatar_bundle_ids.end())
        player.avatar_bundle_ids.push_back(bundle);
    }
  }
}

SyncResponseT Sync(Call& call, const SyncRequestT& request, const Limits& limits) {
  CheckSizes(request, limits);
  CheckSnapshot(request, limits);
  Database& database = call.database;
  const Session& session = call.session;

  // A device that has switched account is refused in this way too: after a 403 the game would log in as the other
  // player and send the same snapshot again.
  const auto device =
      database.First("SELECT state FROM devices WHERE device = ? AND player = ?", {session.device, session.playerId});
  const bool isNewest =
      database
          .First("UPDATE sessions SET sync_counter = ?1 WHERE id = ?2 AND sync_counter < ?1 RETURNING id",
                 {request.counter, session.id})
          .has_value();
  if (!device || !isNewest) throw Refusal(Http::Conflict, ErrorType::SYNC_OUT_OF_ORDER, "The snapshot is out of date");

  PlayerT player = LoadPlayer(call);
  const bool hasTakenOver = device->Integer(0) == TakingOver && request.level >= player.level;
  if (device->Integer(0) != InStep && !hasTakenOver) {
    database.Run("UPDATE devices SET state = ? WHERE device = ?", {Told, session.device});
    return OtherDevicesData(std::move(player));
  }

  CheckBundles(call, request, player, limits);
  CountLevels(call, request.level, player, limits);
  TakeSnapshot(player, request);
  StorePlayer(call, player);
  database.Run("UPDATE players SET has_synced = 1 WHERE id = ?", {session.playerId});
  database.Run("UPDATE devices SET state = iif(device = ?, ?, ?) WHERE player = ?",
               {session.device, InStep, Behind, session.playerId});
  // A late snapshot from before this device's latest login must not follow this one.
  database.Run("UPDATE sessions SET sync_counter = ? WHERE device = ? AND id < ?",
               {std::numeric_limits<std::int64_t>::max(), session.device, session.id});
  return {};
}

}  // namespace

void AddSync(const Setup& setup) {
  Limits limits;
  setup.ReadTable("configuration", [&](const Json& table) {
    limits.maxLevel = table.at("max_level");
    limits.maxTown = table.at("max_town");
    limits.itemSteps = ReadPositive(table, "item_steps");
    limits.fastestLevel = std::chrono::seconds(ReadPositive(table, "fastest_level_seconds"));
  });
  setup.ReadTable("avatars", [&](const Json& table) {
    for (const Json& bundle : table.at("bundles")) limits.bundles.insert(bundle.at("id").get<int>());
    limits.bundleCount = table.at("bundles").size();
  });
  setup.ReadTable("shop", [&](const Json& table) {
    for (const auto& [product, row] : table.at("products").items()) {
      for (const ItemT& good : ReadGoods(row.at("goods"))) {
        if (const AvatarBundleT* bundle = good.data.AsAvatarBundle())
          limits.bundleProducts[product].push_back(bundle->id);
      }
    }
  });
  setup.ReadTable("cards", [&](const Json& table) {
    limits.maxCardId = static_cast<std::int64_t>(table.at("books").size()) * CardsPerBook;
  });
  setup.router.On<SyncRequestT>(
      "/sync", [limits](Call& call, const SyncRequestT& request) { return Sync(call, request, limits); });
}

}  // namespace Kelvo::Server
