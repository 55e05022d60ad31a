/*
 * Stands in for the town's canvas view where particles fly to its buttons. Both button getters
 * return this same object, so a hit meant for Play or for Build reaches one OnParticleHit, while
 * showing, hiding and updating change nothing.
 */
#pragma once

#include <stdexcept>

#include "meta/town/i_town_canvas_view.h"

namespace Kelvo::Lumora {

// The town's buttons, as one target that counts what lands on it.
class FakeTown final : public Object, public Town::ITownCanvasView, public Ui::IParticleTarget {
 public:
  Ui::IParticleTarget& GetPlayButton() override { return *this; }
  Ui::IParticleTarget& GetBuildButton() override { return *this; }

  void Init(Weak<Town::ITownCanvasButtonListener>) override {}
  Task<> ShowBottomContainer() override { return {}; }
  Task<> HideBottomContainer() override { return {}; }
  Task<> HideBottomContainerForGame() override { return {}; }
  void HideBackButtonForLevelOpen() override {}
  void HideBackButton() override {}
  void UpdateView() override {}
  void UpdateBuildButtonHammerCountIndicator() override {}
  void SetInteraction(bool) override {}
  void WarmUpAnimations() override {}
  bool IsInBuildMode() const override { return false; }
  Vec2 GetBuildButtonTutorialScreenPos() const override { return GetParticlePosition(); }
  // No test lights the Build button.
  Node& GetBuildButtonNode() override { throw std::logic_error("The fake town has no Build button to light up."); }

  // A fixed point, so that a flight's end, and the tutorial position that is read from here, do
  // not depend on a layout.
  Vec2 GetParticlePosition() const override { return {-300, -780}; }
  void OnParticleHit() override { ++hits; }
  void CompleteParticleHit() override {}

  // Play and Build share this count: it tells how many particles landed, not on which button.
  int hits = 0;
};

}  // namespace Kelvo::Lumora
