#pragma once

#include <vector>

#include "tutorials/framework/tutorial_task.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Lumora::Tutorials {

class TutorialStepExecutor;

// A scene's part in the tutorials. A scene that has one binds it, and so offers its steps for as long as it is loaded.
class SceneTutorialHelper : public Object, public IInitializable, public IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  // Makes the scene's tutorial views, unless they exist. Most sessions never need them, and a tutorial makes only those
  // of the scenes that take part in it.
  virtual void CreateTutorialHelper() = 0;
  // Whether the scene has steps in the tutorial.
  virtual bool TakesPartIn(TutorialType type) const = 0;
  // New steps on every call; none for a tutorial in which the scene has no part.
  virtual std::vector<TutorialStepEntry> GetTutorialSteps(TutorialType type) = 0;

 private:
  Inject<TutorialStepExecutor> _executor{this};
};

}  // namespace Kelvo::Lumora::Tutorials
