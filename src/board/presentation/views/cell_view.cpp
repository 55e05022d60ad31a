/*
 * Ties a cell model to the member and blocker views shown on it. `Init` stores the model and sets
 * both views; later updates read the model again to choose between the free and the covered look.
 * The collider is switched along with the look, so a covered cell sends no presses to the input
 * adapter.
 */
#include "board/presentation/views/cell_view.h"

#include "board/presentation/views/input_adapters.h"
#include "board/presentation/views/tile_view.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<CellView> Registration;

}  // namespace

void CellView::OnAwake() {
  _collider->Pressed.Subscribe(this, [this] { _inputAdapter->OnPointerDown(_model->id); });
  // The model can be gone by the time the pointer is lifted, if the cell was cleared during the
  // press; that counts as a release elsewhere.
  _collider->Released.Subscribe(
      this, [this](bool isOver) { _inputAdapter->OnPointerUp(isOver && _model ? _model->id : IInputAdapter::NoCell); });
}

void CellView::Init(BaseCellMemberView* member, BaseBlockerView* blocker, const CellModel& model) {
  // The model must be set first, since the setters below read it to see whether the cell is
  // covered.
  _model = &model;
  GetNode().SetName("Cell_" + std::to_string(model.id));
  SetBlockerView(blocker);
  SetMemberView(member);
  UpdateIcon();
}

void CellView::SetBlockerView(BaseBlockerView* blocker) {
  _blockerView = blocker;
  if (!blocker) return;
  AttachAtOrigin(blocker->GetNode(), GetNode());
  if (_model->HasParent()) blocker->SetInactiveColor(false, CoverFadeDuration);
}

void CellView::SetMemberView(BaseCellMemberView* member) {
  // This turns the collider off, so a null member leaves the cell without taps.
  SetPassiveMemberView(member);
  if (!member) return;
  GetNode().SetSize(member->Background().GetNode().Size());
  if (_model->HasParent()) member->SetInactiveColor(false, CoverFadeDuration);
  _collider->SetEnabled(!_model->HasParent());
}

void CellView::SetPassiveMemberView(BaseCellMemberView* member) {
  _memberView = member;
  if (member) member->GetNode().SetParent(GetNode());
  DisableCollider();
}

void CellView::EnableView(bool animate) {
  if (!_model->HasParent()) ShowFree(animate, CoverFadeDuration);
}

void CellView::ShowFree(bool animate, float duration) {
  if (_blockerView) _blockerView->SetDefaultColor(animate, duration);
  // Without a member the collider stays as it was, which keeps an empty cell from being switched
  // on.
  if (!_memberView) return;
  // A used-up maker is not seen, and must not shield what lies under it.
  const TileMakerModel* maker = _model->TileMaker();
  _collider->SetEnabled(!maker || !maker->IsCompleted());
  UpdateIcon();
  _memberView->SetDefaultColor(animate, duration);
}

void CellView::DisableView(bool animate, float duration) {
  DisableCollider();
  if (_blockerView) _blockerView->SetInactiveColor(animate, duration);
  if (!_memberView) return;
  _memberView->SetInactiveColor(animate, duration);
  UpdateIcon();
}

void CellView::UpdateView(bool animate, float duration) {
  if (_model->HasParent()) {
    DisableView(animate, duration);
  } else {
    ShowFree(animate, duration);
  }
}

void CellView::UpdateIcon() {
  // Only the bottom group hides the icons of covered tiles; elsewhere they are merely greyed.
  const bool isFaceDown = _model->group == CellGroupParent::Bottom && _model->HasParent();
  if (const Ref<TileView> tile = _memberView.As<TileView>()) tile->SetIconStatus(!isFaceDown);
}

void CellView::PrepareForReuse() {
  // With null views the setters return before they read the model, so a cell that has no model yet
  // can be cleared too.
  SetBlockerView(nullptr);
  SetMemberView(nullptr);
  _model = nullptr;
}

}  // namespace Kelvo::Lumora::Game
