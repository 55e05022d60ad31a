/*
 * Swaps the still chain for its animated pieces and plays the matching clip on the tile.
 * `PlayWithTile` starts this for `Select` and `Break`, which then store in `_ending` the tween
 * that will finish it. `EndAnimation` takes back the pieces and the tile's clips, and also runs
 * before a new start and on a reset.
 */
#include "board/presentation/blockers/chain_blocker_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<ChainBlockerView> Registration;

constexpr float SelectDuration = 7 / 12.f;
constexpr float BreakDuration = 5 / 6.f;
// The pieces snap over every tile, the lifted ones too, and then fall among the particles.
constexpr float SnapTime = 0.15f;
constexpr float FallTime = 1 / 3.f;
constexpr int SnapOrder = TopSortingLayer + 2;

}  // namespace

void ChainBlockerView::Select(int cellId) {
  PlayWithTile(cellId, "Select");
  _ending = CallAfter(SelectDuration, [this] {
    EndAnimation();
    // Only a select brings the still chain back here; after a break it stays hidden until
    // `ResetAnimations`.
    _picture->SetActive(true);
  });
}

void ChainBlockerView::Break(int cellId) {
  PlayWithTile(cellId, "Break");
  const auto movePieces = [this](Node& parent, int order) {
    _pieces->GetNode().SetParent(parent);
    _pieces->GetNode().SetSortingOrder(order);
  };
  // The times count from the start: the pieces go on top at 0.15 s, down among the particles at
  // about 0.33 s and back to this view at about 0.83 s.
  _ending = Tweens::Sequence(*this)
                .InsertCallback(SnapTime, [this, movePieces] { movePieces(_grid->LevelParent(), SnapOrder); })
                .InsertCallback(FallTime, [this, movePieces] { movePieces(_grid->ParticleParent(), 0); })
                .InsertCallback(BreakDuration, [this] { EndAnimation(); })
                .SetUnscaled();
}

void ChainBlockerView::FadeOutBreakChain() {
  _ending.Complete();
  // `OnKill` rather than `OnComplete`, so that the picture is hidden also when the fade is cut
  // short.
  FadeTo(0, FadeOutDuration).OnKill([this] { _picture->SetActive(false); });
}

void ChainBlockerView::ResetAnimations() {
  BlockerView::ResetAnimations();
  EndAnimation();
}

void ChainBlockerView::PlayWithTile(int cellId, std::string_view clip) {
  // A break may begin while the chain still rattles. This gives the tile back and stops the old
  // tween, which would otherwise take the pieces away in mid-break.
  EndAnimation();
  if (auto* tile = dynamic_cast<TileView*>(_grid->GetCellView(cellId).GetMember())) {
    _tile = tile;
    tile->SetAnimationController(_tileClips->Clips());
    tile->GetAnimator().Play(clip);
  }
  _picture->SetActive(false);
  _pieces->SetActive(true);
  _pieces->Play(clip);
}

void ChainBlockerView::EndAnimation() {
  _ending.Kill();
  TakeBack(_pieces->GetNode());
  // A break cut short between the snap and the fall would otherwise leave the pieces with
  // `SnapOrder`.
  _pieces->GetNode().SetSortingOrder(0);
  if (_tile) std::exchange(_tile, nullptr)->ResetAnimation(_tileClips->Clips());
}

}  // namespace Kelvo::Lumora::Game
