#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/templates.h"
#include "tutorials/framework/scene_tutorial_helper.h"

namespace Kelvo::Lumora::Tutorials {

// A scene's part in one tutorial whose steps share one view, built from a template over the scene the first time a
// step is asked for. A feature names the view, the template and the tutorial, and makes the steps.
template <class View>
class OverlayTutorialHelper : public SceneTutorialHelper {
 public:
  OverlayTutorialHelper(Ref<Node> parent, std::string templateKey, TutorialType type)
      : _parent(std::move(parent)), _templateKey(std::move(templateKey)), _type(type) {}

  void CreateTutorialHelper() final {
    if (!_view) _view = Instantiate<View>(*this, _templateKey, *_parent);
  }

  bool TakesPartIn(TutorialType type) const final { return type == _type; }

  std::vector<TutorialStepEntry> GetTutorialSteps(TutorialType type) final {
    if (!TakesPartIn(type)) return {};
    CreateTutorialHelper();
    return MakeSteps(_view);
  }

 protected:
  // New steps over the view, which exists by then.
  virtual std::vector<TutorialStepEntry> MakeSteps(const Ref<View>& view) = 0;

 private:
  Ref<Node> _parent;
  std::string _templateKey;
  TutorialType _type;
  Ref<View> _view;
};

}  // namespace Kelvo::Lumora::Tutorials
