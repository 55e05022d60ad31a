#pragma once

#include "engine/view.h"

namespace Kelvo::Lumora::CarRace {

// One lane of the race track: where a car stands for a step. Its children are the marks "Min" (the start line), "Max"
// (a car whose step is the finish score) and "FinishLine" beyond it, and optionally the lane's "Cup", which a car that
// drives on past the finish line reaches. Only x counts; a car's height is its own.
class CarWayPoint final : public Component {
 public:
  // An equal share of the way from `Min` to `Max` for each step; 0 when there are no steps.
  float DistanceForStep(int step, int totalStep) const;
  float InitialPositionForStep(int step, int totalStep) const;
  float DistanceBetweenMaxStepAndFinishLine() const;
  float DistanceBetweenMinAndMax() const;
  // The cup at the lane's end, when it stands there.
  Node* Cup() const { return _cup && _cup->IsActive() ? _cup.Get() : nullptr; }

 private:
  Child<Node> _min{this, "Min"};
  Child<Node> _max{this, "Max"};
  Child<Node> _finishLine{this, "FinishLine"};
  Child<Node> _cup{this, "Cup", Presence::Optional};
};

// The lane's arithmetic for a given start and length.
struct CarRaceUtility {
  static float DistanceForStep(int step, int totalStep, float distance) {
    return totalStep == 0 ? 0.f : distance / static_cast<float>(totalStep) * static_cast<float>(step);
  }
  static float InitialPositionForStep(int step, int totalStep, float startLocalPosX, float distance) {
    return startLocalPosX + DistanceForStep(step, totalStep, distance);
  }
};

}  // namespace Kelvo::Lumora::CarRace
