#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Shop {

// The catalogue and the purchases, which belong to the root scope.
void InstallPurchases(Scope& root);
// The shop's screen, under `parent`, the flights of rewards and the chests' openings.
void InstallShop(Scope& main, Node& parent);

}  // namespace Kelvo::Lumora::Shop
