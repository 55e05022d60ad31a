#pragma once

#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Offers {
class EndlessOfferRewardView;
}

namespace Kelvo::Lumora::Devtools {

// Lays out fixed lists of rewards in an endless offer cell's reward view, one after the other, for a designer to look
// at each arrangement. Nobody is given the rewards. Its template is "EndlessOfferRewardDebugView".
class EndlessOfferRewardDebugView final : public Ui::Popup {
 public:
  // The lists, in order: coins alone, the infinite life alone, both, both with one to five boosters, coins with one to
  // four boosters, the infinite life with five boosters, then one to five boosters alone.
  static constexpr int ListCount = 18;

  void ShowList(int index);
  int ShownList() const { return _shown; }

 private:
  void OnAwake() override;

  Child<Offers::EndlessOfferRewardView> _view{this, "Rewards"};
  Child<Text> _number{this, "Number"};
  Child<Button> _previous{this, "Previous"};
  Child<Button> _next{this, "Next"};
  Child<Button> _close{this, "Close"};
  int _shown = 0;
};

}  // namespace Kelvo::Lumora::Devtools
