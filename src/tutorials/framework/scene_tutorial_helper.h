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

  // Makes the scene's tutorial views, unless they exist. Most sessions never need them.
  virtual void CreateTutorialHelper() = 0;
  // New steps on every call; none for a tutorial in which the scene has no part.
  virtual std::vector<TutorialStepEntry> GetTutorialSteps(TutorialType type) = 0;

 private:
  Inject<TutorialStepExecutor> _executor{this};
};

}  // namespace Kelvo::Lumora::Tutorials
