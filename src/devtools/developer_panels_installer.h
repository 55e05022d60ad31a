#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Devtools {

// The testers' panels in the main scene: a button at the town's edge opens them. Only the testers' build has them.
void InstallDeveloperPanels(Engine::Scope& main, Engine::Node& parent);
// The journey's panel over the road of the scene "Journey", whose node is `scene`.
void InstallJourneyCheatPanel(Engine::Scope& journey, Engine::Node& scene);

}  // namespace Kelvo::Lumora::Devtools
