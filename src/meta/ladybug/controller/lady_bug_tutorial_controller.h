#pragma once

#include "engine/view.h"
#include "meta/ladybug/i_lady_bug_tutorial_controller.h"

namespace Kelvo::Lumora::Game {
class CollectableAreaView;
class IGameIconsView;
}  // namespace Kelvo::Lumora::Game

namespace Kelvo::Lumora::LadyBug {

class LadyBugTutorialView;

// Shows the tutorial's popups beside the tray and the jar, over a dim that leaves the tray, the bug and the jar lit.
// Only the latest popup is waited for: an earlier waiter ends false.
class LadyBugTutorialController final : public Object, public ILadyBugTutorialController {
 public:
  // The popups go under `parent`; `bugLayer` is the node that holds the flying bug.
  LadyBugTutorialController(Ref<Node> parent, Ref<Node> bugLayer)
      : _parent(std::move(parent)), _bugLayer(std::move(bugLayer)) {}

  Task<bool> ShowCollectableAreaPopup(int index) override;
  Task<bool> ShowJarPopup() override;
  void Hide() override;

 private:
  Task<bool> ShowPopup(std::string term, std::string buttonTerm, Vec2 bubble, Vec2 target, bool arrowDown,
                       bool lightJar);
  Task<> OnButtonClicked();
  void Light(bool tray, bool jar);
  Vec2 JarPosition() const;

  Inject<Game::CollectableAreaView> _tray{this};
  Inject<Game::IGameIconsView> _icons{this};
  Ref<Node> _parent;
  Ref<Node> _bugLayer;
  Ref<LadyBugTutorialView> _view;
  std::optional<Completion<bool>> _result;
};

}  // namespace Kelvo::Lumora::LadyBug
