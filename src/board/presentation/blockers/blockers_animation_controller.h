#pragma once

#include "board/core/board_presentation.h"
#include "board/presentation/blockers/glue_blocker_animation_controller.h"

namespace Kelvo::Lumora::Game {

// Plays what the rules decide about blockers on the blockers' views. A request for a cell whose view is missing, or of
// another kind, does nothing.
class BlockersAnimationController final : public AnimationBase, public IBlockersAnimationController {
 public:
  // For breaking chains, bombs that are defused or explode, and jumping frogs.
  Task<> AwaitAnims() override;

  void BlockerSelect(int cellId) override;
  void FadeOutBlocker(int cellId) override;
  void BreakIceStage(int cellId) override;

  void BreakChain(int cellId) override;
  void FadeOutBreakChain(int cellId) override;

  void GlueSelect(int cellId) override { _glue->GlueSelect(cellId); }
  void Unselect() override { _glue->GlueUnselect(); }
  void GlueComplete(int cellId) override;
  Task<> BreakGlue(int cellId, int leftMemberId, int rightMemberId) override {
    return _glue->BreakGlue(cellId, leftMemberId, rightMemberId);
  }

  void UpdateBombCounter(int cellId) override;
  void DefuseBomb(int cellId) override;
  void ExplodeBomb(int cellId) override;
  void RespawnTileForBomb(int cellId) override;

  void GrassUpdateStage(int cellId) override;
  void GrassCompleteStage(int stage, int cellId) override;
  void FadeOutCompleteGrass(int cellId) override;

  Task<> FrogJump(int sourceCellId, int targetCellId) override;
  void FrogExit(int cellId) override;
  void FadeOutCompleteFrog(int cellId) override;

 private:
  template <class View>
  View* ViewOf(int cellId) const;
  template <class Model>
  const Model* ModelOf(int cellId) const;
  TileView* TileOf(int cellId) const;

  // These make `AwaitAnims` wait.
  Tween Track(Tween animation);
  void StayBusyFor(float seconds);

  Inject<GlueBlockerAnimationController> _glue{this};
  std::vector<Tween> _inProgress;
};

}  // namespace Kelvo::Lumora::Game
