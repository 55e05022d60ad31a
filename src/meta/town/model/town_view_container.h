#pragma once

#include "meta/town/i_town_view.h"

namespace Kelvo::Lumora::Town {

// Holds the town that is on the screen. The scene "Town" exports it.
class TownViewContainer final : public Object {
 public:
  // Empty before the first town has loaded.
  const Ref<ITownView>& TownView() const { return _townView; }
  void SetTownView(Ref<ITownView> townView) { _townView = std::move(townView); }

 private:
  Ref<ITownView> _townView;
};

}  // namespace Kelvo::Lumora::Town
