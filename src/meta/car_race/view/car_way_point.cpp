#include "meta/car_race/view/car_way_point.h"

#include <cmath>

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarWayPoint> Registration;

}  // namespace

void CarWayPoint::OnAwake() {
  _distanceBetweenMinAndMax = std::abs(_max->LocalPosition().x - _min->LocalPosition().x);
  _distanceBetweenMaxAndFinish = std::abs(_finishLine->LocalPosition().x - _max->LocalPosition().x);
}

float CarWayPoint::DistanceForStep(int step, int totalStep) const {
  return CarRaceUtility::DistanceForStep(step, totalStep, _distanceBetweenMinAndMax);
}

float CarWayPoint::InitialPositionForStep(int step, int totalStep) const {
  return CarRaceUtility::InitialPositionForStep(step, totalStep, _min->LocalPosition().x, _distanceBetweenMinAndMax);
}

}  // namespace Kelvo::Lumora::CarRace
