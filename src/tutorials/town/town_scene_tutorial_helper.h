#pragma once

#include "engine/scene/node.h"
#include "tutorials/framework/scene_tutorial_helper.h"

namespace Kelvo::Lumora::Tutorials {

struct TownSceneTutorialTemplateReferenceHelper;

// The steps that take place in the town: those that lead to the first build.
class TownSceneTutorialHelper final : public SceneTutorialHelper {
 public:
  explicit TownSceneTutorialHelper(Ref<Node> parent);
  ~TownSceneTutorialHelper() override;

  void CreateTutorialHelper() override;
  bool TakesPartIn(TutorialType type) const override { return type == TutorialType::TownBuild; }
  std::vector<TutorialStepEntry> GetTutorialSteps(TutorialType type) override;

  const TownSceneTutorialTemplateReferenceHelper& Views() const;

 private:
  Ref<Node> _parent;
  Ref<TownSceneTutorialTemplateReferenceHelper> _views;
};

}  // namespace Kelvo::Lumora::Tutorials
