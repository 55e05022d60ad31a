#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Leaderboard {

// Binds, in the main scene's scope, what the stars leaderboard does there.
void InstallLeaderboard(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Leaderboard
