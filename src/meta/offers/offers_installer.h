#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Offers {

// How the catalogue reads each kind of popup offer.
void InstallOfferKinds(Engine::Scope& root);
// The popup offers of the town: their manager, their popups and their sale icons.
void InstallOffers(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Offers
