#pragma once

#include "meta/cards/controller/i_card_pack_open_animation_controller.h"

namespace Kelvo::Lumora::Devtools {

// Opens test packs of random cards, for a developer to look at the opening. Nobody is given the cards.
class CardPackAnimationDebugger final : public Object {
 public:
  // Ends when the pack has been dismissed.
  Task<> DebugShow(int count);

 private:
  Inject<Cards::ICardPackAnimation> _animation{this};
};

}  // namespace Kelvo::Lumora::Devtools
