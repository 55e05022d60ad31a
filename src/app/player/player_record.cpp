/*
 * Turns a PlayerRecord into FlatBuffers bytes and back, builds the record of a new player, and
 * pulls out-of-range values back within bounds. Reading verifies the buffer first and then copies
 * the values out, so the record outlives the bytes. A missing part that the game cannot do without
 * raises UnreadableSave; other absent parts leave the record's defaults. Reading does not judge
 * balances, levels or towns: a caller that knows the limits runs Repair afterwards.
 */
#include "app/player/player_record.h"

#include <fmt/format.h>

#include "app/player/max_life_provider.h"
#include "app/player/schemas/player_data_generated.h"
#include "app/player/tick_date.h"
#include "app/startup/game_config.h"

namespace Kelvo::Lumora::Player {
namespace {

// A FlatBuffers accessor yields null for an absent table, so each table that must be there passes
// through here before its fields are read. A save without a town, for example, ends in "The saved
// player lacks its town".
template <class Table>
const Table& Require(const Table* table, std::string_view what) {
  if (!table) throw UnreadableSave(fmt::format("The saved player lacks its {}", what));
  return *table;
}

// An absent list reads as an empty one. The elements are copied, so the result does not depend on
// the buffer.
template <class T>
std::vector<T> ReadList(const flatbuffers::Vector<T>* list) {
  return list ? std::vector<T>(list->begin(), list->end()) : std::vector<T>{};
}

// Only the town is required here. An absent string reads as empty, and without a country or avatar
// table the record keeps the values it had.
void ReadUser(const Save::User& user, PlayerRecord& record) {
  record.id = user.id();
  record.name = flatbuffers::GetString(user.name());
  record.lastName = flatbuffers::GetString(user.last_name());
  record.isFreshUser = user.is_fresh_user();
  record.canChangeName = user.can_change_name();
  record.profileIsSetup = user.profile_is_setup();

  const auto& town = Require(user.town_data(), "town");
  record.townData = {town.id(), ReadList(town.levels())};
  if (const auto* country = user.country()) {
    record.country = {flatbuffers::GetString(country->country_code()), country->is_default()};
  }
  if (const auto* avatar = user.avatar_data()) {
    record.avatarData = {avatar->avatar_id(), avatar->bundle_id(), ReadList(avatar->player_avatar_bundle_ids())};
  }
}

// The booster's kind is the type tag of a union, cast straight to BoosterType, so the schema's
// union and that enum must keep the same numbers. If a kind is listed twice, the later amount
// stands.
void ReadBooster(const Save::PlayerBooster& entry, PlayerBoosterData& boosters) {
  const auto kind = Require(entry.type(), "booster type").data_type();
  BoosterModel* booster = boosters.GetBoosterModel(static_cast<BoosterType>(kind));
  if (!booster) throw UnreadableSave(fmt::format("The saved player has a booster of kind {}", static_cast<int>(kind)));
  booster->amount = entry.amount();
}

// A modifier of another kind is skipped without an error. An infinite-life entry, however, must
// bring its period and an end date that FromTickDate can convert, or the whole save counts as
// unreadable.
void ReadMod(const Save::PlayerMod& entry, InfiniteLifeMod& infiniteLife) {
  const auto& mod = Require(entry.type(), "modifier type");
  if (mod.data_type() != Save::ModData::InfiniteLife) return;
  const auto endDate = FromTickDate(Require(mod.data_as_InfiniteLife(), "infinite-life period").end_date_ms());
  if (!endDate) throw UnreadableSave("The saved player's infinite life ends after the year 9999");
  infiniteLife.endDate = *endDate;
}

// Cards with an amount of zero or less are left out: entries of card 7 with amount 2 and card 9
// with amount 0 give a trade of card 7 alone. A null list gives a trade without cards.
PendingTrade ReadPendingTrade(int box, const flatbuffers::Vector<flatbuffers::Offset<Save::PlayerCard>>* cards) {
  PendingTrade trade{.box = box};
  if (cards) {
    for (const auto* card : *cards) {
      if (card->amount() > 0) trade.cards[card->id()] = card->amount();
    }
  }
  return trade;
}

// The strings and inner tables are arguments, so they are finished before CreateUser opens its own
// table; FlatBuffers does not allow one to be built inside another. The arguments follow the
// schema's order, which puts the last name at the end.
flatbuffers::Offset<Save::User> WriteUser(flatbuffers::FlatBufferBuilder& builder, const PlayerRecord& record) {
  const auto& avatar = record.avatarData;
  return Save::CreateUser(
      builder, record.id,
      Save::CreateUserTownDataDirect(builder, static_cast<uint16_t>(record.townData.id), &record.townData.levels),
      builder.CreateString(record.name), record.isFreshUser, record.canChangeName, record.profileIsSetup,
      Save::CreateCountry(builder, builder.CreateString(record.country.countryCode), record.country.isDefault),
      Save::CreateAvatarDataDirect(builder, avatar.avatarId, avatar.bundleId, &avatar.playerAvatarBundleIds),
      builder.CreateString(record.lastName));
}

// The comparison is made in 64 bits, so one function serves fields of different widths. std::clamp
// requires that lowest does not exceed highest. The line is formatted before the assignment
// because it needs the old value: a level of 0 gives "level 0 became 1".
template <class T>
void Clamp(T& value, int64_t lowest, int64_t highest, std::string_view what, std::vector<std::string>& repairs) {
  const auto repaired = static_cast<T>(std::clamp<int64_t>(value, lowest, highest));
  // A value within bounds adds no line, so an empty list from Repair means that nothing was
  // changed.
  if (repaired == value) return;
  repairs.push_back(fmt::format("{} {} became {}", what, value, repaired));
  value = repaired;
}

}  // namespace

// The limits must be filled in first, with a maxTown of at least 1, or the town's bounds would
// cross. With a maxLevel of 100, level 101 stays and level 150 becomes 101. Hammers and stars are
// unsigned and have no upper limit here, so they are not checked.
std::vector<std::string> PlayerRecord::Repair(const RecordLimits& limits) {
  std::vector<std::string> repairs;
  Clamp(coin, 0, std::numeric_limits<int64_t>::max(), "coins", repairs);
  Clamp(life, 0, MaxLifeProvider::ExtendedMaxLifeCapacity, "lives", repairs);
  Clamp(nextLevel, 1, limits.maxLevel + 1, "level", repairs);
  Clamp(townData.id, 1, limits.maxTown, "town", repairs);
  for (const BoosterType type : AllBoosterTypes) {
    Clamp(boosters.GetBoosterModel(type)->amount, 0, std::numeric_limits<int>::max(),
          fmt::format("booster {}", static_cast<int>(type)), repairs);
  }
  return repairs;
}

// Fields that are not named keep their defaults, such as an id of 0 and no running life countdown.
// The initializers must stay in the order of the declarations, as C++ requires.
PlayerRecord PlayerRecord::NewPlayer() {
  return {.isFreshUser = true,
          .canChangeName = true,
          .country = {.countryCode = "US", .isDefault = true},
          .coin = App::GameConfig::NewPlayerCoin,
          .hammer = App::GameConfig::NewPlayerHammer,
          .star = App::GameConfig::NewPlayerStar,
          .life = App::GameConfig::NewPlayerLife,
          .nextLevel = 1};
}

PlayerRecord PlayerRecord::FromBytes(ByteSpan bytes) {
  flatbuffers::Verifier verifier(bytes.data(), bytes.size());
  // This check must come before GetRoot: the accessors follow offsets stored in the bytes, and
  // damaged ones could lead outside the buffer.
  if (!verifier.VerifyBuffer<Save::Player>()) throw UnreadableSave("The saved player is not a well-formed record");
  const auto& saved = *flatbuffers::GetRoot<Save::Player>(bytes.data());

  PlayerRecord record{.coin = saved.coin(),
                      .hammer = saved.hammer(),
                      .star = saved.star(),
                      .life = saved.life(),
                      .nextLevel = saved.level(),
                      .lifeTimestamp = saved.life_timestamp(),
                      .lastUpdate = saved.last_update()};
  ReadUser(Require(saved.user(), "user"), record);
  if (saved.boosters()) {
    for (const auto* entry : *saved.boosters()) ReadBooster(*entry, record.boosters);
  }
  if (saved.mods()) {
    for (const auto* entry : *saved.mods()) ReadMod(*entry, record.infiniteLife);
  }
  if (saved.cards()) {
    for (const auto* card : *saved.cards()) record.cards.AddCard(CardData{card->id(), card->amount(), card->is_new()});
  }
  if (saved.unpaid_books()) {
    for (const int16_t book : *saved.unpaid_books()) record.cards.AddUnpaidBook(book);
  }
  // A negative box means that these two fields hold no trade. GetBytes writes -1 here and puts the
  // pending trades in the list below, so a trade found here moves to the list with the next save.
  if (saved.pending_trade_box() >= 0) {
    record.cards.SetPendingTrade(ReadPendingTrade(saved.pending_trade_box(), saved.pending_trade_cards()));
  }
  if (saved.pending_trades()) {
    for (const auto* trade : *saved.pending_trades()) {
      record.cards.SetPendingTrade(ReadPendingTrade(trade->box(), trade->cards()));
    }
  }
  return record;
}

Bytes PlayerRecord::GetBytes() const {
  flatbuffers::FlatBufferBuilder builder;

  // Every booster kind's table is empty, so one serves as the value of all.
  const auto emptyTable = Save::CreateUndo(builder).Union();
  std::vector<flatbuffers::Offset<Save::PlayerBooster>> savedBoosters;
  // The union's tag alone tells the kinds apart. It is the number of the BoosterType, which
  // ReadBooster casts back.
  for (const auto& booster : boosters.All()) {
    const auto kind = Save::CreateBooster(builder, static_cast<Save::BoosterData>(booster.type), emptyTable);
    savedBoosters.push_back(Save::CreatePlayerBooster(builder, kind, booster.amount));
  }

  // The end date is written whether or not the period is still running, so the saved list has
  // exactly one modifier.
  const auto period = Save::CreateInfiniteLife(builder, ToTickDate(infiniteLife.endDate));
  const std::vector savedMods{
      Save::CreatePlayerMod(builder, Save::CreateMod(builder, Save::ModData::InfiniteLife, period.Union()))};

  std::vector<flatbuffers::Offset<Save::PlayerCard>> savedCards;
  for (const auto& card : cards.Cards()) {
    savedCards.push_back(Save::CreatePlayerCard(builder, static_cast<int16_t>(card.cardId),
                                                static_cast<int16_t>(card.amount), card.isNew));
  }

  std::vector<int16_t> unpaidBooks;
  for (const int book : cards.UnpaidBooks()) unpaidBooks.push_back(static_cast<int16_t>(book));

  std::vector<flatbuffers::Offset<Save::PlayerPendingTrade>> pendingTrades;
  for (const auto& trade : cards.PendingTrades()) {
    std::vector<flatbuffers::Offset<Save::PlayerCard>> given;
    for (const auto& [cardId, amount] : trade.cards) {
      // The new mark is simply false, since ReadPendingTrade takes only the id and the amount from
      // these entries.
      given.push_back(
          Save::CreatePlayerCard(builder, static_cast<int16_t>(cardId), static_cast<int16_t>(amount), false));
    }
    pendingTrades.push_back(Save::CreatePlayerPendingTradeDirect(builder, static_cast<int8_t>(trade.box), &given));
  }

  // The arguments follow the schema's order, not that of PlayerRecord. Neighbours such as star,
  // life and nextLevel are all integers, so swapping two of them would still compile and store
  // them under the wrong names.
  builder.Finish(Save::CreatePlayerDirect(builder, WriteUser(builder, *this), lastUpdate, coin, star, life, nextLevel,
                                          lifeTimestamp, &savedBoosters, &savedMods, hammer, &savedCards, &unpaidBooks,
                                          /*pending_trade_box=*/-1, /*pending_trade_cards=*/nullptr, &pendingTrades));
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

}  // namespace Kelvo::Lumora::Player
