#pragma once

#include <string>

namespace Kelvo::Lumora::Game {

// A short scene that a feature plays on the level-complete screen before its page, such as the knights' score. A
// feature binds its own in its installer (`scope.Bind<KnightsLevelEndContext, Game::ILevelEndContext>()`); the screen
// plays every one that wants to, one after another, those of the game scene's scope first and then the main scene's, in
// the order of their binding.
class ILevelEndContext {
 public:
  virtual ~ILevelEndContext() = default;

  // Asked after every win that shows the screen.
  virtual bool ShouldPlay() const = 0;
  // The template of the scene, a `LevelEndContextView`.
  virtual std::string ContextKey() const = 0;
};

}  // namespace Kelvo::Lumora::Game
