#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Journey {

// The season pass explained in four pictures with their texts, which pop in one after another. The road's scene
// makes it from the asset "JourneyInfoPopup", shows it, waits for its dismissal and destroys it.
class JourneyInfoPopup final : public Component {
 public:
  Task<> Show();
  Task<> Dismiss();
  Task<> GetDismissAwaiter() const { return _dismissed.GetTask(); }

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override { _sequence.Kill(false); }

  Child<Text> _infoText1{this, "Text1"};
  Child<Text> _infoText2{this, "Text2"};
  Child<Text> _infoText3{this, "Text3"};
  Child<Text> _infoText4{this, "Text4"};
  Child<Node> _image1{this, "Image1"};
  Child<Node> _image2{this, "Image2"};
  Child<Node> _image3{this, "Image3"};
  Child<Node> _image4{this, "Image4"};
  Child<Node> _arrow1{this, "Arrow1"};
  Child<Node> _arrow2{this, "Arrow2"};
  Child<Node> _divider{this, "Divider"};
  Child<Button> _dismiss{this, "Close"};
  Completion<> _dismissed;
  Tween _sequence;
};

}  // namespace Kelvo::Lumora::Journey
