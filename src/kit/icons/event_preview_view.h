#pragma once

#include "engine/text/terms.h"
#include "kit/time/countdown_timer.h"

namespace Kelvo::Lumora::MainScene {

// Stands in for an event's play button until the player reaches its level. Its template is "EventPreview".
class EventPreviewView final : public Component {
 public:
  // The id picks one of the button's wordings.
  void ConfigureButtonText(int64_t previewLimit, int previewLocalizationId);
  void ConfigureTimer(DateTime endDate) { _timer->SetEndDate(endDate); }
  void ConfigureInfoText(std::string text) { _infoText->SetText(std::move(text)); }

 private:
  Inject<Terms> _terms{this};
  Child<Text> _buttonText{this, "Button/Label"};
  Child<Text> _infoText{this, "Info"};
  Child<CountdownTimer> _timer{this, "Timer"};
};

}  // namespace Kelvo::Lumora::MainScene
