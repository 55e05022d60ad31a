#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::Tutorials {

// The speech popup of the board's tutorials: a message, and perhaps a button below it.
class TileTutorialPopup final : public Component {
 public:
  void Show(std::string messageTerm, bool showButton, float width);
  // Puts the middle of its top or of its bottom edge at a point, or as near to it as the screen's sides allow.
  void Place(Vec2 position, bool isAnchoredToTop);
  Event<>& OnButtonClicked() const { return _button->Clicked; }

 private:
  Child<Text> _message{this, "Message"};
  Child<Button> _button{this, "Alright"};
};

}  // namespace Kelvo::Lumora::Tutorials
