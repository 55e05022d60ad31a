#pragma once

#include "server/core/goods.h"

namespace Kelvo::Server {

// The shop's lines for the packs of the table "cards"; none while that keeps them off sale.
std::vector<Wire::CardPackPackageT> ReadCardPacksOnSale(const Json& table);

}  // namespace Kelvo::Server
