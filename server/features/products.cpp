/*
 * Turns the product table into packages in the form in which they are sent, keyed by product id,
 * and answers questions about them. The map is read once and then looked up; a package's goods are
 * copied out when they are to be granted.
 */
#include "server/features/products.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"

namespace Kelvo::Server {

using namespace Wire;

PurchasePackageT ReadPackage(std::string productId, const Json& entry) {
  PurchasePackageT package;
  package.product_id = std::move(productId);
  package.discount_rate = entry.value<std::int16_t>("discount_percent", 0);
  package.discount_type = package.discount_rate > 0 ? DiscountType::PRICE : DiscountType::NONE;
  // What each line held before its bonus, in the order of the goods; the shop strikes it through.
  const std::vector<std::int64_t> before = entry.value("before_amounts", std::vector<std::int64_t>());
  // The number of lines built so far is the index of the current good. With before_amounts of
  // [100] and two goods, the first line gets 100 and the second keeps its default.
  for (ItemT& item : ReadGoods(entry.at("goods"))) {
    PurchaseItemT line;
    if (package.items.size() < before.size()) line.before_amount = before[package.items.size()];
    // Taken before the next line moves the item away.
    line.type = item.type;
    line.item = Boxed(std::move(item));
    package.items.push_back(Boxed(std::move(line)));
  }
  return package;
}

Products ReadProducts(const Json& table) {
  Products products;
  for (const auto& product : table.items()) products[product.key()] = ReadPackage(product.key(), product.value());
  return products;
}

const PurchasePackageT& ProductNamed(const Products& products, const std::string& id) {
  const auto found = products.find(id);
  if (found == products.end()) throw std::invalid_argument(fmt::format("unknown product \"{}\"", id));
  return found->second;
}

// Copies each item, so the package stays whole for the next purchase.
std::vector<std::unique_ptr<ItemT>> GoodsIn(const PurchasePackageT& package) {
  std::vector<std::unique_ptr<ItemT>> goods;
  for (const auto& line : package.items) goods.push_back(Boxed(*line->item));
  return goods;
}

// The mark may stand anywhere in the id, so a bundle's id can carry it too.
bool RemovesAds(std::string_view productId) { return productId.find("ad_remove_") != std::string_view::npos; }

}  // namespace Kelvo::Server
