#pragma once

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "engine/view.h"
#include "meta/town/i_town_title_view.h"

namespace Kelvo::Lumora::Town {

// The town's number and name, over the build view.
class TownTitleView final : public Component, public ITownTitleView {
 public:
  void SetShown(bool shown) override;
  void SetTown(int assetId);
  void Show();
  void Hide(bool animate);
  // Leaves by the top of the screen.
  void MoveToTop();

 private:
  void UpdateLevelTitle();

  Inject<Terms> _terms{this};
  Child<Node> _background{this, "Plate"};
  Child<Text> _title{this, "TownName"};
  int _assetId = 0;
  Tween _animation;
};

}  // namespace Kelvo::Lumora::Town
