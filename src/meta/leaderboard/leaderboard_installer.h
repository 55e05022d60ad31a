#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Leaderboard {

// Binds, in the main scene's scope, what the stars leaderboard does there.
// The tutorial's layer is made under `parent` when it is first needed.
void InstallLeaderboard(Engine::Scope& main, Engine::Node& parent);

}  // namespace Kelvo::Lumora::Leaderboard
