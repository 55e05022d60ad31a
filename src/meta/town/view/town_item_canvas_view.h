#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/town/i_town_item_canvas_view.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Engine {
class Camera;
}

namespace Kelvo::Lumora::Town {

class ITownItemButtonListener;
class ITownView;
class OutlinePulse;
class TownModel;

// Sells one item's next step: its price, and a star for each level.
class TownItemButtonView final : public Component {
 public:
  // Shows that item of the current town as it is now.
  void SetItem(int itemId);
  void SetInteractable(bool isInteractable) { _button->SetInteractable(isInteractable); }
  void SetVisibility(bool show, bool animated);

 private:
  void OnAwake() override;
  Task<> OnActionButtonClicked();
  bool IsFinished() const;

  Inject<TownModel> _town{this};
  Inject<ITownItemButtonListener> _listener{this};
  Child<Button> _button{this, "Upgrade"};
  Child<Text> _price{this, "Price"};
  Children<Image> _stars{this, "Stars"};
  // Pulses only while the button shows: a hidden one would step every frame for nothing.
  Child<OutlinePulse> _pulse{this, "Rim"};
  int _itemId = 0;
  Tween _scaling;
};

// The build view's buttons, one at each item.
class TownItemCanvasView final : public Ui::ViewBehaviour, public ITownItemCanvasView {
 public:
  // Moves the buttons to that town's items.
  void SetData(const ITownView& townView);
  // The button of a finished item is never shown.
  void SetButtonsVisibility(bool show, bool animated);
  TownItemButtonView& ButtonAtIndex(int index) const { return _buttons[index]; }
  Node& UpgradeButtonsParent() const override { return *_buttonsParent; }

 private:
  Inject<TownModel> _town{this};
  Inject<Camera> _camera{this};
  Child<Node> _buttonsParent{this, "UpgradeButtons"};
  Children<TownItemButtonView> _buttons{this, "UpgradeButtons"};
  bool _hasData = false;
};

}  // namespace Kelvo::Lumora::Town
