#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Devtools {

// The testers' panels in the main scene: a button at the town's edge opens them. Only the testers' build has them.
void InstallDeveloperPanels(Engine::Scope& main, Engine::Node& parent);

}  // namespace Kelvo::Lumora::Devtools
