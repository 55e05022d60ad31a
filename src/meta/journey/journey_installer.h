#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Journey {

// Binds, in the main scene's scope, what the journey does there.
void InstallJourney(Engine::Scope& main);
// Binds, in the root scope, the season and what the journey keeps of it on the device.
void InstallJourneyCache(Engine::Scope& root);

}  // namespace Kelvo::Lumora::Journey
