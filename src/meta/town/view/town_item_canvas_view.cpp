/*
 * Puts an upgrade button at each item of the town and passes its clicks to the listener. SetData
 * places and fills the buttons, and SetButtonsVisibility works only after it. An item's id is also
 * its index among the items, anchors and buttons, so the three have to agree.
 */
#include "meta/town/view/town_item_canvas_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/town/i_town_view.h"
#include "meta/town/model/town_model.h"
#include "meta/town/town_button_listeners.h"
#include "meta/town/view/outline_pulse.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Town {
namespace {

const ViewRegistration<TownItemButtonView> ButtonRegistration;
const ViewRegistration<TownItemCanvasView> Registration;

}  // namespace

void TownItemButtonView::OnAwake() {
  // A button that starts at scale 0 counts as hidden, so its pulse starts switched off.
  _pulse->SetEnabled(GetNode().Scale() != Vec2(0));
  _button->Clicked.Subscribe(this, [this] { OnActionButtonClicked().RunSilent(); });
}

void TownItemButtonView::SetItem(int itemId) {
  _itemId = itemId;
  const TownItemModel& item = _town->Items().at(itemId);
  _price->SetText(std::to_string(item.UpgradePrice()));
  for (int i = 0; i < _stars.Count(); ++i) {
    // With a maximum of 3 and level 1, the first star is lit, the next two are off, and further
    // slots are hidden.
    _stars[i].SetActive(i < item.MaxLevel());
    _stars[i].SetSprite(i < item.level ? "star" : "town_star_off");
  }
}

void TownItemButtonView::SetVisibility(bool show, bool animated) {
  constexpr float ShowDuration = 0.3f;
  constexpr float HideDuration = 0.15f;
  const float scale = show ? 1 : 0;
  // Stops a running hide before its completion can switch off the pulse of a button that is shown
  // again.
  _scaling.Kill();
  if (show) _pulse->SetEnabled(true);
  // A button already at its target gets no tween: From would throw it to the other end, and a
  // visible one would vanish and grow again.
  if (!animated || GetNode().Scale() == Vec2(scale)) {
    GetNode().SetScale(scale);
    _pulse->SetEnabled(show);
    return;
  }
  _scaling = Tweens::Scale(*this, scale, show ? ShowDuration : HideDuration)
                 .From(1 - scale)
                 .SetEase(show ? Ease::OutBack : Ease::InQuad);
  if (!show) _scaling.OnComplete([this] { _pulse->SetEnabled(false); });
}

Task<> TownItemButtonView::OnActionButtonClicked() {
  constexpr float BuildAnimDuration = 0.6f;
  // Locks the button for a fixed 0.6 s against repeated clicks; the request itself is not awaited.
  SetInteractable(false);
  if (!IsFinished()) _listener->TownItemUpdateRequested(_itemId).RunSilent();
  co_await Delay(BuildAnimDuration);
  // Asked again, since the item may have reached its last level during the delay. The button then
  // stays locked.
  if (!IsFinished()) SetInteractable(true);
}

bool TownItemButtonView::IsFinished() const { return _town->Items().at(_itemId).ReachedMaxLevel(); }

void TownItemCanvasView::SetData(const ITownView& townView) {
  _hasData = true;
  const auto anchors = townView.BuildButtonTransforms();
  for (const TownItemModel& item : _town->Items()) {
    TownItemButtonView& button = _buttons[item.id];
    // Where the anchor is without the zoom, which may still be on its way back from the last town's celebration.
    button.GetNode().SetLocalPosition(_camera->GetNode().ToLocal(anchors.at(item.id)->WorldPosition()));
    button.SetItem(item.id);
    button.SetInteractable(!item.ReachedMaxLevel());
  }
}

void TownItemCanvasView::SetButtonsVisibility(bool show, bool animated) {
  if (!_hasData) {
    KelvoLogger::Info("[MyTownCanvasView] SetButtonsVisibility has no effect when the _model is null!");
    return;
  }
  for (const TownItemModel& item : _town->Items()) {
    // A finished item is told to hide even when the others are shown.
    _buttons[item.id].SetVisibility(show && !item.ReachedMaxLevel(), animated);
    _buttons[item.id].SetInteractable(show);
  }
  if (show) _viewHierarchy->SwitchCursorTo(*this);
}

}  // namespace Kelvo::Lumora::Town
