// Reading the server's tables into the protocol's records. Bad data throws.
#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>

#include "protocol/messages.h"

namespace Kelvo::Server {

namespace Wire = Lumora::Wire;

// Ordered, because goods are shown in the order in which a table lists them.
using Json = nlohmann::ordered_json;
using Goods = std::vector<Wire::ItemT>;

template <class Record>
std::unique_ptr<Record> Boxed(Record record) {
  return std::make_unique<Record>(std::move(record));
}

// A list as the messages hold it.
template <class Record>
std::vector<std::unique_ptr<Record>> BoxedAll(const std::vector<Record>& records) {
  std::vector<std::unique_ptr<Record>> boxed;
  for (const Record& record : records) boxed.push_back(Boxed(record));
  return boxed;
}

// The value that the schema spells so, as in ValueNamed("UNDO", EnumValuesBoosterType(), EnumNameBoosterType).
template <class Enum, std::size_t Count>
Enum ValueNamed(const std::string& name, const Enum (&values)[Count], const char* (*nameOf)(Enum)) {
  const auto* found = std::ranges::find_if(values, [&](Enum value) { return name == nameOf(value); });
  if (found == std::end(values)) throw std::invalid_argument("unknown name \"" + name + '"');
  return *found;
}

Wire::ModT InfiniteLifeMod(std::chrono::milliseconds duration);

// From, say, {"COIN": 500, "UNDO": 2, "INFINITE_LIFE_MINUTES": 60}; also LIFE, STAR and the other boosters, and
// CARD_PACK_CLASSIC, CARD_PACK_BIG or CARD_PACK_JUMBO, so many packs whose cards CardPackDrawer draws when they are
// paid, and AVATAR_BUNDLES, a list of the ids of avatar bundles, each granted once.
Goods ReadGoods(const Json& goods);
// From {"coins": 500}, {"ads": 3} or {"product": "id"}.
Wire::CostT ReadCost(const Json& cost);
// A number that is divided by or counted up to.
int ReadPositive(const Json& table, const char* key);

}  // namespace Kelvo::Server
