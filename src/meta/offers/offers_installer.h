#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Offers {

// The popup offers of the town: their manager, their popups and their sale icons.
void InstallOffers(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Offers
