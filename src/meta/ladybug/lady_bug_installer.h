#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::LadyBug {

// Binds the ladybug events in the main scene's scope; the town's bar goes under `main`'s overlay.
void InstallLadyBug(Engine::Scope& main, Engine::Node& parent);
// Binds, in the game scene's scope, the ladybug of one board; its views go under `content`.
void InstallLadyBugLevel(Engine::Scope& game, Engine::Node& content);
// Only what a lost level costs: the bugs caught in it and the league's streak.
void InstallLadyBugLevelStakes(Engine::Scope& game);

}  // namespace Kelvo::Lumora::LadyBug
