#include "meta/car_race/view/car_way_point.h"

#include <cmath>

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarWayPoint> Registration;

}  // namespace

// Read from the marks each time: a scene's cars are placed before its nodes first wake.
float CarWayPoint::DistanceBetweenMinAndMax() const {
  return std::abs(_max->LocalPosition().x - _min->LocalPosition().x);
}

float CarWayPoint::DistanceBetweenMaxStepAndFinishLine() const {
  return std::abs(_finishLine->LocalPosition().x - _max->LocalPosition().x);
}

float CarWayPoint::DistanceForStep(int step, int totalStep) const {
  return CarRaceUtility::DistanceForStep(step, totalStep, DistanceBetweenMinAndMax());
}

float CarWayPoint::InitialPositionForStep(int step, int totalStep) const {
  return CarRaceUtility::InitialPositionForStep(step, totalStep, _min->LocalPosition().x, DistanceBetweenMinAndMax());
}

}  // namespace Kelvo::Lumora::CarRace
