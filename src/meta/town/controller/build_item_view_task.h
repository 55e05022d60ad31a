#pragma once

#include "engine/scene/node.h"
#include "foundation/tasks/base_task.h"
#include "meta/town/model/town_model.h"

namespace Kelvo::Lumora::Game {
class LumoraParticleSystem;
}
namespace Kelvo::Lumora::Ui {
class PanelManager;
}

namespace Kelvo::Lumora::Town {

class TownItemCanvasView;
class TownViewContainer;

// Shows one step that has been paid for: the item rebuilds in a cloud of dust, and a star flies to the header.
class BuildItemViewTask final : public BaseTask<bool> {
 public:
  // `item` has its new level already.
  BuildItemViewTask(TownItemModel item, Ref<Node> effectsParent)
      : _item(std::move(item)), _effectsParent(std::move(effectsParent)) {}

  // Ends when the star has landed.
  Task<bool> Execute() override;

 private:
  void RaiseDust(Vec2 position);

  Inject<TownViewContainer> _townViewContainer{this};
  Inject<TownItemCanvasView> _itemCanvas{this};
  Inject<Ui::PanelManager> _panelManager{this};
  Inject<Game::LumoraParticleSystem> _particles{this};
  TownItemModel _item;
  Ref<Node> _effectsParent;
  Completion<> _starLanded;
};

}  // namespace Kelvo::Lumora::Town
