/*
 * Plays the transition animation and returns a task that ends with it. Two events of the animation
 * do the rest: one runs the callback, the other hides the view and resolves the task.
 */
#include "ui/panels/scene_transition_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<SceneTransitionView> Registration;

}  // namespace

void SceneTransitionView::OnAwake() {
  _animator->OnEvent(this, "OnTransition", [this] {
    if (const auto transition = std::exchange(_transition, {})) transition();
  });
  _animator->OnEvent(this, "OnTransitionComplete", [this] {
    // Whoever waits may start the next transition at once.
    SetActive(false);
    _finished.Resolve();
  });
}

Task<> SceneTransitionView::Play(std::function<void()> onTransition) {
  _transition = std::move(onTransition);
  SetActive(true);
  _animator->Play("Transition");
  // The new completion and its task are in place before the old one resolves, since whoever waited
  // on that may call Play again.
  const Completion<> former = std::exchange(_finished, {});
  const Task<> finished = _finished.GetTask();
  former.Resolve();
  return finished;
}

}  // namespace Kelvo::Lumora::Ui
