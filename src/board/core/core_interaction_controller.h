/*
 * Declares the keeper of the reasons that block input, and a variant that records them without
 * touching the input.
 */
#pragma once

#include "board/core/i_interaction_controller.h"
#include "engine/runtime/inject.h"

namespace Kelvo::Lumora::Game {

class GameInputListener;

class CoreInteractionController : public Object, public IInteractionController {
 public:
  void AddBlocker(GameInteractionBlocker blocker) override;
  void RemoveBlocker(GameInteractionBlocker blocker) override;
  // Returns a copy, so the caller can go through it while reasons are added or removed.
  std::set<GameInteractionBlocker> GetBlockers() const override { return _blockers; }

 protected:
  // Called when the first reason arrives and whenever a removal leaves none, so an override must
  // accept repeated `true`.
  virtual void SetInteraction(bool isInteractable);

 private:
  void Log(std::string_view operation, GameInteractionBlocker blocker) const;

  Inject<GameInputListener> _inputListener{this};
  std::set<GameInteractionBlocker> _blockers;
};

// For a board that somebody else plays: it keeps the reasons and switches nothing.
class DummyInteractionController final : public CoreInteractionController {
 protected:
  void SetInteraction(bool /*isInteractable*/) override {}
};

}  // namespace Kelvo::Lumora::Game
