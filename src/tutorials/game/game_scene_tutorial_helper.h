/*
 * Declares the board's tutorial helper and the component that gathers the three tutorial views of
 * its template. Steps reach the views through the helper's Views().
 */
#pragma once

#include "tutorials/framework/scene_tutorial_helper.h"
#include "tutorials/game/booster_tutorial_view.h"
#include "tutorials/game/order_tutorial.h"
#include "tutorials/game/tile_tutorial_view.h"

namespace Kelvo::Lumora::Tutorials {

// The root of the template "GameTutorials".
struct GameSceneTutorialTemplateReferenceHelper final : Component {
  // The strings name nodes of the template, so renaming a node means changing its string too.
  Child<TileTutorialView> tileTutorial{this, "TileTutorial"};
  Child<OrderTutorialView> orderTutorial{this, "OrderTutorial"};
  Child<BoosterTutorialView> boosterTutorial{this, "BoosterTutorial"};
};

// The steps that take place on the board.
class GameSceneTutorialHelper final : public SceneTutorialHelper {
 public:
  explicit GameSceneTutorialHelper(Ref<Node> parent) : _parent(std::move(parent)) {}

  void CreateTutorialHelper() override;
  bool TakesPartIn(TutorialType type) const override;
  std::vector<TutorialStepEntry> GetTutorialSteps(TutorialType type) override;

  // Call only after CreateTutorialHelper, since _views is empty until then.
  const GameSceneTutorialTemplateReferenceHelper& Views() const { return *_views; }

 private:
  // The node under which the template is instantiated.
  Ref<Node> _parent;
  Ref<GameSceneTutorialTemplateReferenceHelper> _views;
};

}  // namespace Kelvo::Lumora::Tutorials
