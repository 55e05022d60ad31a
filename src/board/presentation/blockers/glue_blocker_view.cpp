/*
 * Lets two views act as one piece of glue: the cell ids tell both halves where the pair lies, and
 * fades, tints and shakes are sent to the half that draws.
 */
#include "board/presentation/blockers/glue_blocker_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<GlueBlockerView> Registration;

}  // namespace

void GlueBlockerView::SetData(const CellModel& cell) {
  BlockerView::SetData(cell);
  const auto* glue = cell.Blocker<GlueBlockerModel>();
  if (!glue) return;
  _leftCellId = glue->leftCellId;
  _rightCellId = glue->rightCellId;
  // Both halves receive the same pair of ids, so comparing with the cell's own id leaves one
  // picture visible.
  _picture->SetActive(cell.id == _rightCellId);
}

void GlueBlockerView::Select(int /*cellId*/) {
  DrawingHalf().Refuse([this, glue = Ref(&DrawingHalf())](Vec2 offset) {
    for (const int cellId : {_leftCellId, _rightCellId}) {
      const CellView& cell = _grid->GetCellView(cellId);
      // What has been lifted in the meantime is left alone.
      for (Component* part : std::initializer_list<Component*>{cell.GetMember(), glue.Get()}) {
        // A tile or glue that hangs under another node has its own movement, which this offset
        // would overwrite.
        if (part && part->GetNode().Parent() == &cell.GetNode()) part->GetNode().SetLocalPosition(offset);
      }
    }
  });
}

void GlueBlockerView::Complete() {
  FadeOut();
  CallAfter(FadeOutDuration, [glue = Ref(&DrawingHalf())] { glue->_picture->SetActive(false); });
}

void GlueBlockerView::PrepareForReuse() {
  // Without this, a reused view would look up the cells of its former pair.
  _leftCellId = _rightCellId = NoCell;
  BlockerView::PrepareForReuse();
}

GlueBlockerView& GlueBlockerView::DrawingHalf() {
  auto* right = FindBlockerView<GlueBlockerView>(*_grid, _rightCellId);
  return right ? *right : *this;
}

void GlueBlockerView::SetFree(bool isFree, bool animate, float duration) {
  _isFree = isFree;
  GlueBlockerView& right = DrawingHalf();
  const auto* left = FindBlockerView<GlueBlockerView>(*_grid, _leftCellId);
  // Both halves keep their own flag and settle the colour anew on a change: with the left one free
  // and the right one covered, the glue is still bright.
  const bool isAnyFree = right._isFree || (left && left->_isFree);
  right.TintTo(isAnyFree ? DefaultTileColor : InactiveTileColor, animate, duration);
}

}  // namespace Kelvo::Lumora::Game
