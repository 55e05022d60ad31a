#pragma once

#include "board/presentation/views/base_blocker_view.h"
#include "board/presentation/views/base_cell_member_view.h"
#include "engine/input/hit_area.h"

namespace Kelvo::Lumora::Game {

class IInputAdapter;

// A place on the board or in the tray. It holds a member and a blocker, greys them while it is covered, and passes
// presses on. Its node is named "Cell_<id>", and its draw order is its node's.
class CellView final : public Component {
 public:
  void Init(BaseCellMemberView* member, BaseBlockerView* blocker, const CellModel& model);
  void SetCellModel(const CellModel* model) { _model = model; }
  const CellModel* GetCellModel() const { return _model; }
  BaseCellMemberView* GetMember() const { return _memberView.Get(); }
  BaseBlockerView* GetBlocker() const { return _blockerView.Get(); }
  int SortingOrder() const { return GetNode().SortingOrder().value_or(0); }
  bool TakesTaps() const { return _collider->IsEnabled(); }

  // The member stays where it is on the screen. The cell takes taps if it has one and is free.
  void SetMemberView(BaseCellMemberView* member);
  // The same for a cell that must not take taps.
  void SetPassiveMemberView(BaseCellMemberView* member);
  void SetBlockerView(BaseBlockerView* blocker);
  // These move no node.
  void SetMemberViewOnly(BaseCellMemberView* member) { _memberView = member; }
  void SetBlockerViewOnly(BaseBlockerView* blocker) { _blockerView = blocker; }

  // The free look, unless the cell is still covered; the covered look; and whichever the model asks for.
  void EnableView(bool animate);
  void DisableView(bool animate, float duration);
  void UpdateView(bool animate, float duration);
  void DisableCollider() { _collider->SetEnabled(false); }

  void PrepareForReuse();

 private:
  void OnAwake() override;
  void ShowFree(bool animate, float duration);
  void UpdateIcon();

  Inject<IInputAdapter> _inputAdapter{this};
  Child<HitArea> _collider{this};
  const CellModel* _model = nullptr;
  Ref<BaseCellMemberView> _memberView;
  Ref<BaseBlockerView> _blockerView;
};

}  // namespace Kelvo::Lumora::Game
