/*
 * Animates a frog by moving its holder node, while the view node itself stays with its cell. A
 * jump first exchanges the views registered for the two cells, then flies the holder under the
 * level parent; landing hands both cells their views and takes the holder back. The list of jump
 * cells is filled for as long as a jump is open, which lets a new jump or an exit close the
 * previous one first. Resetting drops an open jump without landing it.
 */
#include "board/presentation/blockers/frog_blocker_view.h"

#include "board/presentation/animation/animation_base.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/random.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<FrogBlockerView> Registration;

constexpr Vec2 FrogCellOffset = Units(0, 0.119f);
constexpr int FrogJumpSortingOrder = 5000;

// Frogs that jump together do not start in step.
constexpr float MaxRandomWait = 0.2f;
// A jump beyond this distance is slower and higher.
constexpr float ShortJumpDistance = Units(4);
constexpr float SlowingDistance = Units(20);
constexpr float SlowestPace = 0.75f;
constexpr float TurningSlowdown = 0.1f;
constexpr float CrouchDuration = 1 / 6.f;
constexpr float TurnDuration = 7 / 30.f;
constexpr float FlightDuration = 1 / 3.f;
constexpr float PeakScale = 1.15f;
constexpr float SmallestFrogScale = 0.85f;

constexpr float MaxExitDelay = 0.6f;
constexpr float ExitTimeScale = 1.7f;
constexpr float ExitRise = Units(2);
constexpr float ExitRiseDuration = 1 / 3.f;
constexpr float ExitFall = Units(20);
constexpr float ExitFallDuration = 1.5f;
constexpr float ExitTurnDuration = 2;
constexpr float ExitScale = 1.25f;
constexpr float ExitScaleDuration = 0.2f;

}  // namespace

Tween FrogBlockerView::MoveToCell(int sourceCellId, int targetCellId) {
  // An open jump has to be closed first, because its cell ids are overwritten below and its cells
  // would not take in their views.
  Land();
  const Node& sky = _grid->LevelParent();
  const Node& targetCell = _grid->GetCellView(targetCellId).GetNode();
  const float distance = glm::distance(sky.ToLocal(_grid->GetCellView(sourceCellId).GetNode().WorldPosition()),
                                       sky.ToLocal(targetCell.WorldPosition()));
  _holder->SetParent(_grid->LevelParent());
  _holder->SetSortingOrder(FrogJumpSortingOrder);
  SwapBlockerViewsOnly(sourceCellId, targetCellId);
  _jumpCellIds = {sourceCellId, targetCellId};

  const Vec2 target = sky.ToLocal(targetCell.ToWorld(FrogCellOffset));
  // Up to Units(4) the pace is 1. Units(6) gives 1 - 2 / 20 = 0.9, and from Units(9) on it stays
  // at 0.75.
  const float pace = std::clamp(1 - (distance - ShortJumpDistance) / SlowingDistance, SlowestPace, 1.f);
  const float heading = Radians(_holder->Rotation());
  // The dot product with the frog's own forward direction: 1 for a target straight ahead, -1 for
  // one right behind it.
  const float facing =
      glm::dot(DirectionBetween(_holder->LocalPosition(), target), Vec2(-std::sin(heading), std::cos(heading)));
  // A long jump that starts backwards is slowed further: pace 0.9 with facing -1 gives 0.8. A
  // short one keeps its pace of 1 whichever way it goes.
  const float timeScale = facing < 0 && pace < 1 ? pace + facing * TurningSlowdown : pace;
  return _movement = Jump(target, timeScale, pace).OnComplete([this] { Land(); });
}

Tween FrogBlockerView::Jump(Vec2 target, float timeScale, float frogScale) {
  // The turn is a difference from the present rotation. From 170 degrees to a wanted -170 the raw
  // difference is -340, which becomes a turn of 20.
  const Vec2 way = target - _holder->LocalPosition();
  // The frog looks up at a rotation of zero, and turns the shorter way round.
  const float turn = std::remainder(Degrees(std::atan2(way.y, way.x)) - 90 - _holder->Rotation(), 360.f);
  // A slower frog swells more, as if it rose higher: 1.15 at pace 1, and about 1.35 at 0.75, where
  // the divisor is held at 0.85.
  const float peak = PeakScale / std::max(frogScale, SmallestFrogScale);
  // The wait is multiplied by the time scale at which the sequence is then played, so a slow jump
  // still waits between 0 and 0.2 seconds.
  return Tweens::Sequence(*this)
      .AppendInterval(GetRandom().Range(0.f, MaxRandomWait) * timeScale)
      .AppendCallback([this, timeScale] {
        // The clip runs at the pace of the tweens, to stay in step with the flight. Landing sets
        // it back to 1.
        _picture->SetSpeed(timeScale);
        _picture->Play("ShortJump");
        _picture->Queue("Idle");
      })
      .AppendInterval(CrouchDuration)
      .Append(Tweens::Rotate(_holder, _holder->Rotation() + turn, TurnDuration))
      .Join(Tweens::LocalMove(_holder, target, FlightDuration).SetEase(Ease::Linear))
      .Join(Tweens::Scale(_holder, peak, FlightDuration / 2).SetEase(Ease::OutSine))
      .Join(Tweens::Scale(_holder, 1.f, FlightDuration / 2).SetEase(Ease::InSine).SetDelay(FlightDuration / 2))
      .SetTimeScale(timeScale);
}

void FrogBlockerView::SwapBlockerViewsOnly(int sourceCellId, int targetCellId) {
  // Looked up before the cells are overwritten; afterwards the target would yield this frog.
  BaseBlockerView* other = FindBlockerView<BaseBlockerView>(*_grid, targetCellId);
  _grid->GetCellView(sourceCellId).SetBlockerViewOnly(other);
  _grid->GetCellView(targetCellId).SetBlockerViewOnly(this);
  if (other) {
    _grid->blockerViews[sourceCellId] = other;
  } else {
    _grid->blockerViews.erase(sourceCellId);
  }
  _grid->blockerViews[targetCellId] = this;
}

void FrogBlockerView::Land() {
  if (_jumpCellIds.empty()) return;
  // An undo can bring a frog back from a cell that has been covered again. The cells grey what has to be grey.
  SetDefaultColor(false, 0);
  // The list is emptied before the cells are touched, so a further call during the loop returns at
  // once.
  for (const int cellId : std::exchange(_jumpCellIds, {})) {
    CellView& cell = _grid->GetCellView(cellId);
    cell.SetBlockerView(cell.GetBlocker());
  }
  _holder->SetParent(GetNode());
  _holder->SetSortingOrder(0);
  _picture->SetSpeed(1);
  _movement.Kill();
}

void FrogBlockerView::Exit() {
  // Read before landing, which kills the movement. A frog in the air leaves at once; a resting one
  // waits up to 0.6 / 1.7, about 0.35 seconds.
  const float delay = _movement.IsActive() ? 0 : GetRandom().Range(0.f, MaxExitDelay);
  Land();
  _holder->SetParent(_grid->ParticleParent());
  // Taken after the change of parent, because the rise and the fall are both given in the new
  // parent's space.
  const float startY = _holder->LocalPosition().y;
  _movement = Tweens::Sequence(*this)
                  .AppendInterval(delay)
                  .AppendCallback([this] {
                    _picture->Play("OutOfScreen_start");
                    _picture->Queue("OutOfScreen_ending_loop");
                  })
                  .Append(Tweens::LocalMoveY(_holder, startY + ExitRise, ExitRiseDuration).SetEase(Ease::OutSine))
                  .Join(Tweens::Rotate(_holder, _holder->Rotation() + std::remainder(-180 - _holder->Rotation(), 360.f),
                                       ExitTurnDuration))
                  .Join(Tweens::Scale(_holder, ExitScale, ExitScaleDuration).SetEase(Ease::OutSine))
                  .Join(Tweens::LocalMoveY(_holder, startY - ExitFall, ExitFallDuration)
                            .SetEase(Ease::InCubic)
                            .SetDelay(ExitRiseDuration))
                  .SetTimeScale(ExitTimeScale)
                  .OnComplete([this] { _holder->SetActive(false); });
}

void FrogBlockerView::FadeOutComplete() {
  // Tied to the end of the tween by kill, so a fade that is cut short hides the holder too.
  FadeTo(0, FadeOutDuration).OnKill([this] { _holder->SetActive(false); });
}

void FrogBlockerView::ResetAnimations() {
  // Cleared without landing: the cells of a dropped jump are not given their views again.
  _jumpCellIds.clear();
  _movement.Kill();
  AttachAtOrigin(*_holder, GetNode());
  _holder->SetLocalPosition(FrogCellOffset);
  _holder->SetSortingOrder(0);
  _holder->SetActive(true);
  _picture->SetSpeed(1);
  BlockerView::ResetAnimations();
}

}  // namespace Kelvo::Lumora::Game
