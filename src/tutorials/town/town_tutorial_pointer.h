#pragma once

#include "app/player/player_model.h"
#include "meta/town/i_town_canvas_view.h"
#include "meta/town/model/town_model.h"
#include "meta/town/model/town_view_container.h"
#include "tutorials/views/tutorial_pointer_base.h"

namespace Kelvo::Lumora::Tutorials {

// Taps the Build button, and in the build view the item to build next.
class TownTutorialPointer final : public TutorialPointerBase {
 public:
  TownTutorialPointer();

 private:
  std::optional<Vec2> GetNextPosition() override;
  const Town::TownItemModel* ChooseItem() const;

  Inject<Town::TownViewContainer> _townView{this};
  Inject<Town::ITownCanvasView> _canvas{this};
  Inject<Town::TownModel> _town{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Tutorials
