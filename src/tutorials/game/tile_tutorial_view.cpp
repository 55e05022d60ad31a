#include "tutorials/game/tile_tutorial_view.h"

#include "board/presentation/views/cell_view.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

const ViewRegistration<TileTutorialView> Registration;

}  // namespace

void TileTutorialView::OnAwake() {
  _popup->OnButtonClicked().Subscribe(this, [this] { OnButtonClicked.Raise(); });
}

Task<> TileTutorialView::Show(TileTutorialData data) {
  FinishFadeOut();
  _data = std::move(data);
  _highlight.PutBack();
  for (const int id : _data.highlightedCells) {
    if (Node* cell = FindCell(id)) _highlight.Lift(*cell, OverlayOverSortingOrder);
  }
  _overlay->SetActive(_data.showOverlay);
  if (_data.showOverlay) {
    _icons->SortingGroup().SetSortingOrder(OverlayUnderSortingOrder);
    // A triple blasting in the tray is dimmed with the tray. A tapped tile still flies to it over the dim.
    _board->SetBlastOrder(OverlayUnderSortingOrder);
  }
  _popup->Show(_data.localizationKey, _data.showButton, static_cast<float>(_data.popupWidth));

  if (!_data.pointerAnimationCells.empty()) {
    _pointer->Init(_data.pointerAnimationCells);
    _pointer->StartTutorial();
  }
  return FadeIn();
}

void TileTutorialView::OnHidden() {
  _pointer->StopTutorial();
  _highlight.PutBack();
  _icons->SortingGroup().SetSortingOrder(_icons->DefaultSortingOrder());
  _board->SetBlastOrder(std::nullopt);
}

void TileTutorialView::PlacePopup() {
  const Node* cell = FindCell(_data.popupPositionReferenceCell);
  if (!cell) return;
  const float y = cell->WorldPosition().y;
  const auto offset = static_cast<float>(_data.popupOffset);
  // A bomb can lie anywhere, so a popup that has no room above its cell goes below it.
  const bool isBelow = _data.isAnchoredToTop || y + offset + _popup->GetNode().Size().y > GetNode().WorldRect().max.y;
  _popup->Place({0, isBelow ? y - offset : y + offset}, isBelow);
}

Node* TileTutorialView::FindCell(int id) const {
  return _grid->cellViews.contains(id) ? &_grid->GetCellView(id).GetNode() : nullptr;
}

}  // namespace Kelvo::Lumora::Tutorials
