/*
 * Fits the tray to the level's slot limit and plays the change to an extra slot. `Init` clears
 * each cell, gives it its model, undoes any extra slot and then sets the width, so the tray can be
 * used again for the next level.
 */
#include "board/presentation/views/collectable_area_view.h"

#include "board/model/collectable_area_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<CollectableAreaView> Registration;

constexpr float TileSizeX = Units(1.36f);
constexpr float HalfHeight = Units(0.915f);

}  // namespace

void CollectableAreaView::Init() {
  for (const CellModel& model : _logicModel->cellModels) {
    GetCell(model.id).PrepareForReuse();
    // Clearing the cell drops its model, so the new one is set afterwards.
    GetCell(model.id).SetCellModel(&model);
  }
  // The widening has to stop before `UpdateView` sets the frame's width.
  HideExtraSlot();
  UpdateView();
}

void CollectableAreaView::UpdateView() {
  const int slotCount = std::min(_logicModel->GameOverLimit(), _wells.Count());
  const float missingWidth = TileSizeX * (_wells.Count() - slotCount);
  _frame->SetWidth(DefaultWidth - missingWidth);
  // Two missing wells narrow the frame by two tile widths and shift the slots by one, half of the
  // loss, so that the slots in use stay centred.
  _slots->SetLocalPosition({missingWidth / 2, 0});
  for (int slot = 0; slot < _wells.Count(); ++slot) _wells[slot].SetActive(slot < slotCount);
}

void CollectableAreaView::ShowSprites(bool isOn) {
  _frame->SetActive(isOn);
  _wellsParent->SetActive(isOn);
}

void CollectableAreaView::ShowExtraSlot(float scale) {
  constexpr float ShrinkDelay = 0.08f, ShrinkSeconds = 0.16f;
  _hasExtraSlot = true;
  _animator->Play("Widen");
  _shrink = Tweens::Scale(*this, scale, ShrinkSeconds).SetDelay(ShrinkDelay);
}

void CollectableAreaView::HideExtraSlot() {
  // Without an extra slot on show, the animator and the scale are left alone.
  if (!std::exchange(_hasExtraSlot, false)) return;
  _animator->Stop();
  _shrink.Kill();
  GetNode().SetScale(1);
}

Vec2 CollectableAreaView::GetCellViewPosition(int slot) const {
  return slot >= 0 && slot < CellCount() ? GetCell(slot).GetNode().WorldPosition() : Vec2(0, 0);
}

float CollectableAreaView::OffscreenYPos() const {
  // The tray's centre goes half its height below the screen's lower edge. Dividing by the parent's
  // scale makes this a local height: at scale 2 the number is halved.
  return (-ScreenHeight / 2 - HalfHeight) / GetNode().Parent()->Scale().x;
}

void CollectableAreaView::SetScreenOffPosition() {
  GetNode().SetLocalPosition({GetNode().LocalPosition().x, OffscreenYPos()});
}

std::string CollectableAreaView::CellsToString() const {
  std::string text;
  for (const Ref<CellView>& cell : _cells) {
    if (!text.empty()) text += ',';
    text += cell->GetMember() ? cell->GetMember()->GetNode().Name() : "null";
  }
  return text;
}

}  // namespace Kelvo::Lumora::Game
