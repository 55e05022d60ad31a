#pragma once

#include <map>

#include "server/core/goods.h"

namespace Kelvo::Server {

// Everything that the store sells, by product id.
using Products = std::map<std::string, Wire::PurchasePackageT>;

// From {"id": {"goods": ...}, ...}.
Products ReadProducts(const Json& table);
// From {"goods": ..., "discount_percent": 20}; the discount may be left out.
Wire::PurchasePackageT ReadPackage(std::string productId, const Json& entry);
// Throws for an id that is not among them.
const Wire::PurchasePackageT& ProductNamed(const Products& products, const std::string& id);
std::vector<std::unique_ptr<Wire::ItemT>> GoodsIn(const Wire::PurchasePackageT& package);
// The game knows the purchase that ends interstitial ads by its id.
bool RemovesAds(std::string_view productId);

}  // namespace Kelvo::Server
