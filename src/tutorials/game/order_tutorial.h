#pragma once

#include "analytics/tutorial_analytics.h"
#include "engine/view.h"
#include "tutorials/blocker_tutorial_config.h"
#include "tutorials/views/fading_tutorial_view.h"

namespace Kelvo::Lumora::Tutorials {

// The tooltip on how the tray fills.
class OrderTutorialView final : public FadingTutorialView {
 public:
  Task<> Show(const TileTutorialData& data);
  Task<> Hide(bool animate) { return FadeOut(animate ? FadeDuration : 0); }
  Event<>& OnButtonClicked() const { return _button->Clicked; }

 private:
  Child<Node> _overlay{this, "Overlay"};
  Child<Text> _infoText{this, "Info"};
  Child<Button> _button{this, "Continue"};
};

class OrderTutorialController final : public Object {
 public:
  // True if the player pressed the button; false if it was cancelled, or replaced by another.
  Task<bool> TryShow(Ref<OrderTutorialView> view, TileTutorialData data);
  void Cancel() { End(false); }

 private:
  void OnButtonClicked();
  void End(bool wasPressed);

  Inject<Analytics::TutorialAnalytics> _analytics{this};
  // Empty unless the tooltip waits for its button.
  Ref<OrderTutorialView> _view;
  Completion<bool> _result;
};

}  // namespace Kelvo::Lumora::Tutorials
