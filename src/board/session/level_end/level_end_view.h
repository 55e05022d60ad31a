#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Game {

// A short scene that an event plays over a won level, before the level-complete screen. It is on its template's root.
class LevelEndContextView : public Component {
 public:
  // Returns at once.
  virtual void Play() = 0;
  // Ends when the scene is over.
  Task<> GetAwaiterAsync() const { return _completion.GetTask(); }
  void DestroyItself() { GetNode().Destroy(); }

 protected:
  // A scene that the player can cut short asks this before each delayed step.
  bool IsAnimStillInProgress() const { return !_completion.IsDone(); }
  void Complete() { _completion.Resolve(); }

 private:
  Completion<> _completion;
};

// The place in the main scene where those scenes play.
class LevelEndView final : public Component {
 public:
  // Empty if the template cannot be had, or is no such scene.
  Task<Ref<LevelEndContextView>> GetContextView(std::string key);
};

// For the main scene's installer: puts the level-complete screen and a `LevelEndView` under `parent`.
void InstallLevelEndViews(Scope& scope, Node& parent);

}  // namespace Kelvo::Lumora::Game
