#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::LadyBug {

// The jar with the bugs caught in this level, as the play-on and exit popups show it: their number, and as many of its
// bug pictures.
class JarPopupView final : public Component {
 public:
  void Init(int count);

 private:
  Child<Text> _countText{this, "Count"};
  Child<Node> _bugs{this, "Bugs"};
};

}  // namespace Kelvo::Lumora::LadyBug
