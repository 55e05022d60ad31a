#pragma once

#include "board/presentation/blockers/blocker_view.h"

namespace Kelvo::Lumora::Game {

// Both cells of a glued pair have one, but only the right one draws; the left one passes everything on to it.
// The glue is grey only while both cells are covered.
class GlueBlockerView final : public BlockerView {
 public:
  void SetData(const CellModel& cell) override;
  void SetInactiveColor(bool animate, float duration) override { SetFree(false, animate, duration); }
  void SetDefaultColor(bool animate, float duration) override { SetFree(true, animate, duration); }
  void FadeOut() override { DrawingHalf().FadeTo(0, FadeOutDuration / 2); }
  void FadeIn() override { DrawingHalf().FadeTo(1, FadeInDuration); }
  void Select(int cellId) override;
  // Fades out for good.
  void Complete();
  void PrepareForReuse() override;

 private:
  static constexpr int NoCell = -1;

  // This one while the right half does not exist.
  GlueBlockerView& DrawingHalf();
  void SetFree(bool isFree, bool animate, float duration);

  int _leftCellId = NoCell;
  int _rightCellId = NoCell;
  bool _isFree = false;
};

}  // namespace Kelvo::Lumora::Game
