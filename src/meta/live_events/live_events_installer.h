#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::LiveEvents {

// Binds, in the main scene's scope, the live-events hub with its fetching and routing, the lucky spin and the video
// meter.
void InstallLiveEvents(Engine::Scope& main);

}  // namespace Kelvo::Lumora::LiveEvents
