#pragma once

#include <deque>
#include <string>

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Services {
class IHaptic;
}

namespace Kelvo::Lumora::Ui {

// The banner that slides down from the top of the screen. Its template is "Generic".
class InGameNotificationView final : public Component {
 public:
  // Ends once the banner has slid away again: after a while, after a swipe up, or after `Hide`.
  Task<> Show(InGameNotificationViewData data);
  void Hide() { _isWanted = false; }

 private:
  void OnAwake() override;
  std::string Describe(const InGameNotificationViewData& data) const;

  Inject<Input> _input{this};
  Inject<Terms> _terms{this};
  Inject<Services::IHaptic> _haptic{this};
  Child<Text> _description{this, "Description"};
  bool _isWanted = false;
};

// Shows notifications one at a time, on a banner that it makes below its node when the first one comes.
class InGameNotificationPresenter final : public Component, public IInGameNotificationPresenter {
 public:
  void Enqueue(InGameNotificationViewData data) override;
  void ForceHideCurrent() override;

 private:
  Task<> ShowQueued();

  Ref<InGameNotificationView> _banner;
  // The first is the one that shows.
  std::deque<InGameNotificationViewData> _queue;
};

}  // namespace Kelvo::Lumora::Ui
