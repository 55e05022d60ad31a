/*
 * Turns the JSON tables' goods and prices into protocol records. ReadGoods walks the entries in
 * table order and sends each name to the avatar bundle list, the card pack loop or ReadGood, which
 * all build their items through ItemOf. ReadCost chooses between three kinds of price and reuses
 * ReadGood for coins.
 */
#include "server/core/goods.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// The good goes into the union first, because the item's type is then read back from the tag that
// the union holds.
template <class Good>
ItemT ItemOf(Good good) {
  ItemT item;
  item.data.Set(std::move(good));
  // The two lists of goods are numbered alike.
  item.type = static_cast<ItemType>(item.data.type);
  return item;
}

// A name that is none of the four fixed ones is looked up among the boosters, so a misspelt good
// ends in ValueNamed's exception.
ItemT ReadGood(const std::string& name, std::int64_t amount) {
  if (name == "COIN") return ItemOf(CoinT{.amount = amount});
  if (name == "LIFE") return ItemOf(LifeT{.amount = amount});
  if (name == "STAR") return ItemOf(StarT{.amount = amount});
  if (name == "INFINITE_LIFE_MINUTES") return ItemOf(InfiniteLifeMod(std::chrono::minutes(amount)));
  return ItemOf(BoosterT{.type = ValueNamed(name, EnumValuesBoosterType(), EnumNameBoosterType), .amount = amount});
}

}  // namespace

// The record counts milliseconds: 60 minutes from a table become 3600000.
ModT InfiniteLifeMod(std::chrono::milliseconds duration) {
  ModT mod{.type = ModType::INFINITE_LIFE};
  mod.data.Set(InfiniteLifeT{.duration = duration.count()});
  return mod;
}

Goods ReadGoods(const Json& goods) {
  Goods items;
  for (const auto& good : goods.items()) {
    if (good.key() == "AVATAR_BUNDLES") {
      for (const Json& id : good.value()) {
        const int bundleId = id;
        if (bundleId <= 0) throw std::invalid_argument("an avatar bundle's id must be above 0");
        items.push_back(ItemOf(AvatarBundleT{.id = bundleId, .amount = 1}));
      }
      continue;
    }
    // "CARD_PACK_BIG": 3 is looked up as "BIG" and gives three separate items; a count of 0 gives
    // none.
    constexpr std::string_view PackPrefix = "CARD_PACK_";
    if (!good.key().starts_with(PackPrefix)) {
      items.push_back(ReadGood(good.key(), good.value()));
      continue;
    }
    // Each pack is drawn when it is paid.
    const auto type = ValueNamed(good.key().substr(PackPrefix.size()), EnumValuesCardPackType(), EnumNameCardPackType);
    const int count = good.value();
    for (int drawn = 0; drawn < count; ++drawn) {
      CardPackT pack;
      pack.pack_type = type;
      items.push_back(ItemOf(std::move(pack)));
    }
  }
  return items;
}

// Coins are looked for first, then ads. A cost with neither must name a product, or at() throws.
CostT ReadCost(const Json& cost) {
  CostT result;
  if (cost.contains("coins")) {
    ItemCostT coins;
    coins.item = Boxed(ReadGood("COIN", cost.at("coins")));
    result.cost_type = CostType::ITEM;
    result.cost_data.Set(std::move(coins));
  } else if (cost.contains("ads")) {
    result.cost_type = CostType::AD;
    result.cost_data.Set(AdCostT{.required_ad_watch_count = ReadPositive(cost, "ads")});
  } else {
    result.cost_type = CostType::PURCHASE;
    result.cost_data.Set(PurchaseCostT{.product_id = cost.at("product")});
  }
  return result;
}

int ReadPositive(const Json& table, const char* key) {
  const int value = table.at(key);
  if (value <= 0) throw std::invalid_argument(fmt::format("\"{}\" must be above 0", key));
  return value;
}

}  // namespace Kelvo::Server
