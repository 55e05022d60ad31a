/*
 * Plays the view side of one town item's upgrade. Execute blocks the panels, sends off the star,
 * the dust and the rebuild without waiting for them, and updates the item's button. It then waits
 * for the star alone before it lifts the blocker and ends with true.
 */
#include "meta/town/controller/build_item_view_task.h"

#include "board/presentation/particles/lumora_particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/town/model/town_view_container.h"
#include "meta/town/view/town_item_canvas_view.h"
#include "meta/town/view/town_view.h"
#include "ui/panels/panel_manager.h"

namespace Kelvo::Lumora::Town {

Task<bool> BuildItemViewTask::Execute() {
  // The id in the name tells the blockers of different items apart: item 3 adds
  // UpgradePanelBlocker3, and the same string removes it at the end.
  const std::string blocker = fmt::format("UpgradePanelBlocker{}", _item.id);
  _panelManager->AddBlocker(blocker);

  TownItemView& view = _townViewContainer->TownView()->ItemAtIndex(_item.id);
  const Vec2 position = view.GetNode().WorldPosition();
  // The callback keeps the task alive until the star lands, since the caller need not hold it
  // after calling Execute.
  const auto onLanded = [self = Ref<BuildItemViewTask>(this)] { self->_starLanded.Resolve(); };
  _particles->CreateStarParticle(position, onLanded, 1).Play().RunSilent();
  RaiseDust(position);
  view.Rebuild(_item.level).RunSilent();

  TownItemButtonView& button = _itemCanvas->ButtonAtIndex(_item.id);
  button.SetItem(_item.id);
  KelvoLogger::Info("[BuildItemViewTask] Finished Upgrade remote task. ItemId: {0}, New Level: {1}", _item.id,
                    _item.level);
  if (_item.ReachedMaxLevel()) {
    KelvoLogger::Info("[BuildItemViewTask] item ReachedMaxLevel, ItemId: {0}, hide build button", _item.id);
    button.SetVisibility(false, /*animated=*/true);
  }

  co_await _starLanded.GetTask();
  _panelManager->RemoveBlocker(blocker);
  KelvoLogger::Info("[BuildItemViewTask] Completed! ItemId: {0}, New Level: {1}", _item.id, _item.level);
  co_return true;
}

void BuildItemViewTask::RaiseDust(Vec2 position) {
  constexpr float Lifetime = 1.6f;
  Node& dust = *Instantiate(*this, "BuildItemAnimation", *_effectsParent);
  dust.SetWorldPosition(position);
  Tweens::DelayedCall(dust, Lifetime, [&dust] { dust.Destroy(); });
}

}  // namespace Kelvo::Lumora::Town
